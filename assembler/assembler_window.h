#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zanto {

class FileLists;
class MessageSink;

// The assembler's one window: pick a source with the drive, folder and file lists, see the two
// output names, translate. A successful translation closes the window; a failed one leaves it
// open for another try.
class AssemblerWindow : public QWidget {
    Q_OBJECT
public:
    // The lists start on startFolder (the working directory, for the program).
    AssemblerWindow(MessageSink &messages, const QString &startFolder,
                    QWidget *parent = nullptr);

    FileLists &fileLists() const { return *m_lists; }
    QString sourcePath() const { return m_sourcePath; }
    QString hexPath() const { return m_hexPath; }
    QString logPath() const { return m_logPath; }

private:
    void File1_Click(const QString &name);
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();

    void layOut();

    MessageSink &m_messages;
    FileLists *m_lists;
    QLabel *m_label1;
    QLineEdit *m_text1;
    QLabel *m_label2;
    QLineEdit *m_text2;
    QLabel *m_label3;
    QLineEdit *m_text3;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QLabel *m_label4;
    QPlainTextEdit *m_text4;
    QLineEdit *m_text5;

    QString m_sourcePath;
    QString m_hexPath;
    QString m_logPath;
};

} // namespace zanto
