#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

namespace zanto {

class FileLists;
class MessageSink;

// A small window that picks a file for a program to be started with: drive and folder lists on the
// left, the file list and the name box on the right, the start button and "キャンセル" along the
// bottom. Its buttons only hide it, so drive, folder and name stay for the next showing; its close
// box deletes it. The file list is read again each time the window becomes active.
class ChooserWindow : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString objectName; // SourceChooser, DeviceChooser
        QString title;
        QString pattern;    // of the file list
        QString label;      // Label7, beside the name box
        QString button;     // Command1
        // Pixels added to the file list and the name box, for a window of names longer than a
        // program's (the exercise chooser); the described choosers keep their sizes.
        int widerBy = 0;
    };

    // choose gets the folder of the file list, "/" and the typed name; the window is hidden when it
    // returns true (the program was started) and stays otherwise.
    ChooserWindow(MessageSink &messages, const Texts &texts,
                  std::function<bool(const QString &path)> choose, QWidget *parent = nullptr);

    // The folder of the file list, "/" and the typed name. The "/" is always put in: a doubled one
    // in the root folder ("//a.asm") names the same file.
    QString chosenPath() const;
    // Command1: nothing but a box when the name box is empty.
    void Command1_Click();

    FileLists *lists() const { return m_lists; }
    QLineEdit *nameBox() const { return m_name; }

protected:
    MessageSink &messages() const { return m_messages; }

private:
    MessageSink &m_messages;
    std::function<bool(const QString &)> m_choose;
    FileLists *m_lists = nullptr;
    QLineEdit *m_name = nullptr;
};

} // namespace zanto
