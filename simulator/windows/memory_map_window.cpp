#include "simulator/windows/memory_map_window.h"

#include "common/hextext.h"
#include "common/machinecode.h"
#include "common/text/decode.h"
#include "core/machine/program_store.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace zanto {

namespace {

// Client area 6735 x 3795 twips at 15 twips a pixel.
constexpr int kWidth = 449;
constexpr int kHeight = 253;

constexpr int kRows = 8;
constexpr int kTop = 34; // first row, below the heading
constexpr int kRowStep = 27;
constexpr int kColumnStep = 76;
constexpr int kLeft = 8;
constexpr int kLabelWidth = 22;
constexpr int kWordWidth = 40;
constexpr int kPortWidth = 76;
constexpr int kBoxHeight = 23;

QString twoDigitAddress(int address)
{
    return QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0')).toUpper();
}

QString twoDigitWord(std::uint8_t word)
{
    QString text = QString::fromStdString(hexText(word));
    if (text.size() == 1)
        text.prepend(QLatin1Char('0'));
    return text;
}

} // namespace

MemoryMapWindow::MemoryMapWindow(ProgramStore &store, QWidget *parent)
    : QWidget(parent, Qt::Window), m_store(store)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QCoreApplication::translate("Simulator", "メモリマップ"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kWidth, kHeight);
    build();
    Mapfill();
}

void MemoryMapWindow::build()
{
    auto *heading = new QLabel(QCoreApplication::translate("Simulator", "アドレス：データ"), this);
    heading->setObjectName(QStringLiteral("Label2_0"));
    heading->setGeometry(kLeft, 8, 150, 20);

    auto *commentLabel = new QLabel(QCoreApplication::translate("Simulator", "コメント"), this);
    commentLabel->setObjectName(QStringLiteral("Label2_1"));
    commentLabel->setGeometry(200, 8, 56, 20);

    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("Text2"));
    m_comment->setGeometry(258, 6, kWidth - 258 - 8, kBoxHeight);
    connect(m_comment, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_store.Progcomment = text.toStdString(); });

    for (int i = 0; i < kBoxes; ++i) {
        const int x = kLeft + (i / kRows) * kColumnStep;
        const int y = kTop + (i % kRows) * kRowStep;

        auto *label = new QLabel(twoDigitAddress(i), this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setGeometry(x, y, kLabelWidth, kBoxHeight);

        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        const bool port = i >= kWordBoxes;
        box->setGeometry(x + kLabelWidth, y, port ? kPortWidth : kWordWidth, kBoxHeight);
        if (port) {
            box->setText(i == kWordBoxes ? QCoreApplication::translate("Simulator", "入力ポート")
                                         : QCoreApplication::translate("Simulator", "出力ポート"));
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
        } else {
            box->setText(QStringLiteral("0"));
            connect(box, &QLineEdit::textChanged, this, [this, i] { Wordedit(i); });
        }
        box->installEventFilter(this); // the breakpoint marks
        m_boxes[i] = box;
    }

    auto *file = new QPushButton(QCoreApplication::translate("Simulator", "ファイル"), this);
    file->setObjectName(QStringLiteral("Command2"));
    file->setGeometry(kWidth - 8 - 84, kTop + 4 * kRowStep, 84, 30);
    connect(file, &QPushButton::clicked, this, &MemoryMapWindow::fileRequested);

    auto *close = new QPushButton(QCoreApplication::translate("Simulator", "閉じる"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setGeometry(kWidth - 8 - 84, kTop + 6 * kRowStep, 84, 30);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void MemoryMapWindow::setBoxText(QLineEdit *box, const QString &text)
{
    box->setText(text);
    // setText leaves the cursor at the end, which scrolls a long comment to its last words; a
    // program's comment reads from its start. A word box keeps the cursor at its end, where the
    // next key goes on from its two digits.
    if (box == m_comment)
        box->setCursorPosition(0);
    box->repaint();
}

void MemoryMapWindow::Mapfill()
{
    setBoxText(m_comment, textFromUtf8(m_store.Progcomment));
    for (int i = 0; i < kWordBoxes; ++i) {
        setBoxText(m_boxes[i], twoDigitWord(m_store.Mem[i]));
        m_shownWords[i] = m_store.Mem[i];
    }
}

void MemoryMapWindow::Wordedit(int i)
{
    const std::uint32_t value = Hexvalue(m_boxes[i]->text().toStdString());
    if (value <= 0xFF)
        m_store.Mem[i] = static_cast<std::uint8_t>(value);
    // A text above FFH is left as typed; the word is still the last one that fitted.
    m_shownWords[i] = m_store.Mem[i];
}

void MemoryMapWindow::showMemory()
{
    for (int i = 0; i < kWordBoxes; ++i) {
        if (m_shownWords[i] != m_store.Mem[i]) {
            m_boxes[i]->setText(twoDigitWord(m_store.Mem[i]));
            m_shownWords[i] = m_store.Mem[i];
        }
    }
}

void MemoryMapWindow::toggleBreakpoint(int i)
{
    m_store.breakpoints.flip(i);
    showBreakpoints();
    emit breakpointToggled(i);
}

void MemoryMapWindow::showBreakpoints()
{
    update();
}

// A right click toggles the mark at once; the context menu key opens a word box's own menu, which
// then holds the same toggle as its last item. A port box has nothing to edit: any request for
// its menu toggles the mark.
bool MemoryMapWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        for (int i = 0; i < kBoxes; ++i) {
            if (watched != m_boxes[i])
                continue;
            auto *menuEvent = static_cast<QContextMenuEvent *>(event);
            if (menuEvent->reason() == QContextMenuEvent::Mouse || i >= kWordBoxes)
                toggleBreakpoint(i);
            else
                showBoxMenu(i, menuEvent->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MemoryMapWindow::showBoxMenu(int i, const QPoint &globalPos)
{
    QMenu *menu = m_boxes[i]->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("BoxMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    QAction *mark = menu->addAction(QCoreApplication::translate("Simulator", "ブレークポイント"));
    mark->setObjectName(QStringLiteral("Breakpoint"));
    mark->setCheckable(true);
    mark->setChecked(m_store.breakpoints.test(i));
    connect(mark, &QAction::triggered, this, [this, i] { toggleBreakpoint(i); });
    menu->popup(globalPos);
}

// The frames stand just outside the boxes, in the gaps between them, so that a marked box itself
// looks as any other.
void MemoryMapWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_store.breakpoints.none())
        return;
    QPainter painter(this);
    for (int i = 0; i < kBoxes; ++i)
        if (m_store.breakpoints.test(i))
            painter.fillRect(m_boxes[i]->geometry().adjusted(-kFrameWidth, -kFrameWidth,
                                                             kFrameWidth, kFrameWidth),
                             QColor(255, 0, 0));
}

void MemoryMapWindow::load(const MachineCodeImage &image)
{
    m_store.Progcomment = image.comment;
    setBoxText(m_comment, textFromUtf8(image.comment));
    const int count = std::min<int>(static_cast<int>(image.words.size()), kWordBoxes);
    for (int i = 0; i < count; ++i) {
        m_store.Mem[i] = image.words[i];
        setBoxText(m_boxes[i], QString::fromStdString(hexText(image.words[i])));
        m_shownWords[i] = image.words[i];
    }
    emit loaded();
}

} // namespace zanto
