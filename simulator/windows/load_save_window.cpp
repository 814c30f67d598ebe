#include "simulator/windows/load_save_window.h"

#include "common/ui/file_lists.h"
#include "common/ui/message_sink.h"
#include "simulator/windows/memory_map_window.h"
#include "simulator/windows/hex_file.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zanto {

namespace {

// Client area 4410 x 4095 twips at 15 twips a pixel.
constexpr int kWidth = 294;
constexpr int kHeight = 273;

const char *const kNoName = QT_TRANSLATE_NOOP("Simulator", "ファイル名が入力されていません．");

} // namespace

LoadSaveWindow::LoadSaveWindow(ProgramStore &store, MessageSink &messages, std::function<MemoryMapWindow &()> memoryMap,
             QWidget *parent)
    : QWidget(parent, Qt::Window), m_store(store), m_messages(messages),
      m_memoryMap(std::move(memoryMap))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QCoreApplication::translate("Simulator", "機械語の読込・保存"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kWidth, kHeight);
    build();
}

void LoadSaveWindow::build()
{
    m_lists = new FileLists(this, m_messages,
                            QCoreApplication::translate("Simulator", "ドライブエラー !!"),
                            QStringLiteral("*.HEX"));
    m_lists->driveList()->setGeometry(8, 8, 134, 24);
    m_lists->folderList()->setGeometry(8, 38, 134, 150);
    m_lists->fileList()->setGeometry(150, 8, 136, 180);
    // A file written meanwhile, by the assembler for instance, is listed when the window is
    // looked at again.
    m_lists->rereadOnActivation();

    auto *label = new QLabel(QCoreApplication::translate("Simulator", "ファイル名（.HEX）"), this);
    label->setObjectName(QStringLiteral("Label7"));
    label->setGeometry(8, 198, 134, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text4"));
    m_name->setGeometry(150, 198, 136, 24);
    connect(m_lists, &FileLists::fileClicked, m_name, &QLineEdit::setText);
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (m_name->text().isEmpty())
            hide();
    });

    auto *load = new QPushButton(QCoreApplication::translate("Simulator", "読込"), this);
    load->setObjectName(QStringLiteral("Command1"));
    load->setGeometry(8, 235, 86, 30);
    connect(load, &QPushButton::clicked, this, &LoadSaveWindow::Hexload);

    auto *save = new QPushButton(QCoreApplication::translate("Simulator", "保存"), this);
    save->setObjectName(QStringLiteral("Command5"));
    save->setGeometry(104, 235, 86, 30);
    connect(save, &QPushButton::clicked, this, &LoadSaveWindow::Hexsave);

    auto *cancel = new QPushButton(QCoreApplication::translate("Simulator", "キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Command3"));
    cancel->setGeometry(200, 235, 86, 30);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
}

QString LoadSaveWindow::fullName() const
{
    return fullFileName(m_lists->folder(), m_name->text());
}

bool LoadSaveWindow::nameMissing()
{
    if (!m_name->text().isEmpty())
        return false;
    m_messages.message(this, QCoreApplication::translate("Simulator", kNoName));
    return true;
}

void LoadSaveWindow::Hexsave()
{
    if (nameMissing())
        return;
    const QString error = writeHexFile(fullName(), m_store);
    if (!error.isEmpty()) {
        // The window stays, so another name or folder can be tried.
        m_messages.message(this, error);
        return;
    }
    hide();
}

void LoadSaveWindow::Hexload()
{
    if (nameMissing())
        return;
    const HexFileRead file = readHexFile(fullName());
    if (!file.image) {
        m_messages.message(this, file.error);
        return;
    }
    m_memoryMap().load(*file.image);
    hide();
}

} // namespace zanto
