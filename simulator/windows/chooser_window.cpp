#include "simulator/windows/chooser_window.h"

#include "common/ui/file_lists.h"
#include "common/ui/message_sink.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace zanto {

namespace {

// Client area 4410 x 4095 twips at 15 twips a pixel, as the load/save window.
constexpr int kWidth = 294;
constexpr int kHeight = 273;

} // namespace

ChooserWindow::ChooserWindow(MessageSink &messages, const Texts &texts,
                             std::function<bool(const QString &)> choose, QWidget *parent)
    : QWidget(parent, Qt::Window), m_messages(messages), m_choose(std::move(choose))
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.title);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    const int wider = std::max(texts.widerBy, 0);
    setFixedSize(kWidth + wider, kHeight);

    m_lists = new FileLists(this, m_messages, QStringLiteral("Drive Error !!"), texts.pattern);
    m_lists->driveList()->setGeometry(8, 8, 134, 24);
    m_lists->folderList()->setGeometry(8, 38, 134, 150);
    m_lists->fileList()->setGeometry(150, 8, 136 + wider, 180);
    if (wider > 0) {
        // Whole names: one longer still scrolls sideways rather than losing its end.
        m_lists->fileList()->setTextElideMode(Qt::ElideNone);
        m_lists->fileList()->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    // A file saved meanwhile, from the editor for instance, is listed when the window is looked
    // at again.
    m_lists->rereadOnActivation();

    auto *label = new QLabel(texts.label, this);
    label->setObjectName(QStringLiteral("Label7"));
    label->setGeometry(8, 198, 134, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Enter in the name box starts nothing: a QLineEdit outside a dialog presses no button.
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text4"));
    m_name->setGeometry(150, 198, 136 + wider, 24);
    connect(m_lists, &FileLists::fileClicked, m_name, &QLineEdit::setText);

    auto *start = new QPushButton(texts.button, this);
    start->setObjectName(QStringLiteral("Command1"));
    start->setGeometry(56 + wider / 2, 235, 86, 30);
    connect(start, &QPushButton::clicked, this, &ChooserWindow::Command1_Click);

    auto *cancel = new QPushButton(QCoreApplication::translate("Simulator", "キャンセル"), this);
    cancel->setObjectName(QStringLiteral("Command3"));
    cancel->setGeometry(152 + wider / 2, 235, 86, 30);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
}

QString ChooserWindow::chosenPath() const
{
    return m_lists->folder() + QLatin1Char('/') + m_name->text();
}

void ChooserWindow::Command1_Click()
{
    if (m_name->text().isEmpty()) {
        m_messages.message(this, QStringLiteral("No file name !"));
        return;
    }
    if (m_choose(chosenPath()))
        hide();
}

} // namespace zanto
