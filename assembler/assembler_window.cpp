#include "assembler/assembler_window.h"

#include "assembler/assembly_files.h"
#include "common/ui/file_lists.h"
#include "common/ui/message_sink.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zanto {

namespace {

template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

AssemblerWindow::AssemblerWindow(MessageSink &messages, const QString &startFolder, QWidget *parent)
    : QWidget(parent), m_messages(messages),
      m_lists(new FileLists(this, messages,
                            QCoreApplication::translate("Assembler", "ドライブエラー !!"),
                            QStringLiteral("*.asm"))),
      m_label1(named(new QLabel(QCoreApplication::translate("Assembler", "ファイル名"), this),
                     "Label1")),
      m_text1(named(new QLineEdit(this), "Text1")),
      m_label2(named(new QLabel(QCoreApplication::translate("Assembler", "機械語ファイル名"), this),
                     "Label2")),
      m_text2(named(new QLineEdit(this), "Text2")),
      m_label3(named(new QLabel(QCoreApplication::translate("Assembler", "ログファイル名"), this),
                     "Label3")),
      m_text3(named(new QLineEdit(this), "Text3")),
      m_command1(
          named(new QPushButton(QCoreApplication::translate("Assembler", "アセンブル"), this),
                "Command1")),
      m_command2(
          named(new QPushButton(QCoreApplication::translate("Assembler", "キャンセル"), this),
                "Command2")),
      m_label4(named(new QLabel(QStringLiteral("Error Log"), this), "Label4")),
      m_text4(named(new QPlainTextEdit(this), "Text4")),
      m_text5(named(new QLineEdit(this), "Text5"))
{
    setWindowTitle(QCoreApplication::translate("Assembler", "ZANTO アセンブラ"));
    // The lists start on the process's folder; another start folder that cannot be listed
    // leaves them there.
    if (!startFolder.isEmpty())
        m_lists->setFolder(startFolder);
    // A source saved in the editor meanwhile shows up when the student comes back.
    m_lists->rereadOnActivation();

    // The output names follow from the source name and the paths from the lists; boxes that
    // could be typed into but changed nothing would mislead, so these only show.
    m_text2->setReadOnly(true);
    m_text3->setReadOnly(true);
    m_text5->setReadOnly(true);
    m_text4->setReadOnly(true);
    m_text4->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_label1->setBuddy(m_text1);
    m_label2->setBuddy(m_text2);
    m_label3->setBuddy(m_text3);
    m_label4->setBuddy(m_text4);

    connect(m_lists, &FileLists::fileClicked, this, &AssemblerWindow::File1_Click);
    connect(m_text1, &QLineEdit::textChanged, this, &AssemblerWindow::Text1_Change);
    connect(m_command1, &QPushButton::clicked, this, &AssemblerWindow::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &AssemblerWindow::Command2_Click);

    layOut();
}

// Fixed positions in logical pixels: the lists on the left, the names and buttons on the right,
// the listing across the bottom, the source path under it.
void AssemblerWindow::layOut()
{
    constexpr int margin = 8;
    constexpr int listsWidth = 180;
    constexpr int filesWidth = 160;
    constexpr int namesWidth = 200;
    constexpr int boxHeight = 24;
    constexpr int listsHeight = 200;

    m_lists->driveList()->setGeometry(margin, margin, listsWidth, boxHeight);
    m_lists->folderList()->setGeometry(margin, margin + boxHeight + 6, listsWidth,
                                       listsHeight - boxHeight - 6);
    const int filesX = margin + listsWidth + margin;
    m_lists->fileList()->setGeometry(filesX, margin, filesWidth, listsHeight);

    const int namesX = filesX + filesWidth + margin;
    int y = margin;
    for (auto [label, box] : {std::pair{m_label1, m_text1}, std::pair{m_label2, m_text2},
                              std::pair{m_label3, m_text3}}) {
        label->setGeometry(namesX, y, namesWidth, 18);
        box->setGeometry(namesX, y + 18, namesWidth, boxHeight);
        y += 18 + boxHeight + 10;
    }
    const int buttonWidth = (namesWidth - 8) / 2;
    const int buttonsY = margin + listsHeight - 30;
    m_command1->setGeometry(namesX, buttonsY, buttonWidth, 30);
    m_command2->setGeometry(namesX + buttonWidth + 8, buttonsY, buttonWidth, 30);

    const int width = namesX + namesWidth + margin;
    const int logY = margin + listsHeight + 10;
    m_label4->setGeometry(margin, logY, width - 2 * margin, 18);
    m_text4->setGeometry(margin, logY + 18, width - 2 * margin, 170);
    m_text5->setGeometry(margin, logY + 18 + 170 + 8, width - 2 * margin, boxHeight);

    setFixedSize(width, logY + 18 + 170 + 8 + boxHeight + margin);
}

void AssemblerWindow::File1_Click(const QString &name)
{
    // The output paths follow the file list's folder even when the same name is clicked again
    // in another folder, where setting an unchanged text would not notify.
    if (m_text1->text() == name)
        Text1_Change();
    else
        m_text1->setText(name);
    if (!name.isEmpty()) {
        m_sourcePath = fullFileName(m_lists->folder(), name);
        m_text5->setText(m_sourcePath);
    }
}

void AssemblerWindow::Text1_Change()
{
    if (const auto names = outputNames(m_text1->text())) {
        m_text2->setText(names->hexName);
        m_text3->setText(names->logName);
        m_hexPath = fullFileName(m_lists->folder(), names->hexName);
        m_logPath = fullFileName(m_lists->folder(), names->logName);
    } else {
        // Too short to lose three characters: no output names, and "アセンブル" says so.
        m_text2->clear();
        m_text3->clear();
        m_hexPath.clear();
        m_logPath.clear();
    }
}

void AssemblerWindow::Command1_Click()
{
    const AssemblyRun run = assembleFile(m_sourcePath, m_hexPath, m_logPath);
    // A translation leaves its listing in the log file and the box empty; a refused source
    // leaves the box as it was. When a file could not be written the listing stays in the box,
    // where it may be the only account of the source's errors.
    if (run.outcome == AssemblyOutcome::WriteFailed)
        m_text4->setPlainText(QString::fromStdString(run.translation.listing));
    else if (run.outcome != AssemblyOutcome::Refused)
        m_text4->clear();
    if (run.outcome == AssemblyOutcome::Written)
        m_messages.message(this,
                           run.warning.isEmpty() ? run.message
                                                 : run.message + QLatin1Char('\n') + run.warning,
                           {}, [this] { close(); });
    else if (run.outcome == AssemblyOutcome::SourceErrors)
        // The errors themselves, so that the student need not open the log to find them.
        m_messages.message(this, run.message + QStringLiteral("\n\n") +
                                     QString::fromStdString(run.translation.errorSummary()));
    else
        m_messages.message(this, run.message);
}

void AssemblerWindow::Command2_Click()
{
    close();
}

} // namespace zanto
