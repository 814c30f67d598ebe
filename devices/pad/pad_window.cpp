#include "devices/pad/pad_window.h"

#include "core/workbench/timers.h"
#include "devices/link/link_label.h"
#include "devices/pad/pad_model.h"
#include "devices/pad/segment_bar.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <utility>

namespace zanto {

namespace {

// Layout in pixels of the fixed-size window.
constexpr const char *kKeyCodeProperty = "keyCode";
constexpr int kMargin = 12;
constexpr int kKeyWidth = 44;
constexpr int kKeyHeight = 40;
constexpr int kKeyGap = 4;
constexpr int kRightColumn = 216;
constexpr int kRightWidth = 120;
constexpr QSize kWindowSize{348, 362};
// While the simulator is there, the count of its reads is looked at this often.
constexpr int kLinkCheckMs = 500;

// Where each digit sits in the calculator block: column, row.
constexpr std::array<QPoint, kPadDigitKeys> kDigitCells = {
    QPoint{0, 5}, QPoint{0, 4}, QPoint{1, 4}, QPoint{2, 4}, QPoint{0, 3}, QPoint{1, 3},
    QPoint{2, 3}, QPoint{0, 2}, QPoint{1, 2}, QPoint{2, 2}, QPoint{0, 1}, QPoint{1, 1},
    QPoint{2, 1}, QPoint{0, 0}, QPoint{1, 0}, QPoint{2, 0}};

// Function keys: column, row, columns wide, rows high. ENTER is two wide, "+" two high.
constexpr std::array<QRect, kPadFunctionKeys> kFunctionCells = {
    QRect{1, 5, 2, 1}, QRect{3, 4, 1, 2}, QRect{3, 3, 1, 1},
    QRect{3, 2, 1, 1}, QRect{3, 1, 1, 1}, QRect{3, 0, 1, 1}};

QRect keyRect(int column, int row, int columns = 1, int rows = 1)
{
    return {kMargin + column * (kKeyWidth + kKeyGap), kMargin + row * (kKeyHeight + kKeyGap),
            columns * kKeyWidth + (columns - 1) * kKeyGap,
            rows * kKeyHeight + (rows - 1) * kKeyGap};
}

// Bars of one digit by segment number: 0 lower right, 1 lower left, 2 upper right,
// 3 upper left, 4 bottom, 5 middle, 6 top.
std::array<QRect, kSegments> segmentRects(QPoint origin)
{
    constexpr int t = 6;  // thickness
    constexpr int h = 32; // horizontal bar length
    constexpr int v = 34; // vertical bar length
    const int x = origin.x();
    const int y = origin.y();
    return {QRect{x + t + h, y + 2 * t + v, t, v},
            QRect{x, y + 2 * t + v, t, v},
            QRect{x + t + h, y + t, t, v},
            QRect{x, y + t, t, v},
            QRect{x + t, y + 2 * t + 2 * v, h, t},
            QRect{x + t, y + t + v, h, t},
            QRect{x + t, y, h, t}};
}

const QColor kLit{255, 0, 0};
const QColor kUnlit{192, 192, 192};

QLineEdit *box(QWidget *parent, const char *name, QRect geometry, const QString &text = {})
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setReadOnly(true);
    // Shown, not typed into: no box takes the focus when the window opens.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, QPoint at)
{
    auto *caption = new QLabel(text, parent);
    caption->setObjectName(QLatin1String(name));
    caption->move(at);
    caption->adjustSize();
    return caption;
}

void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

PadWindow::PadWindow(std::unique_ptr<ClipboardPort> clipboard,
                     std::unique_ptr<ClipboardWatch> watch, QWidget *parent)
    : QWidget(parent), m_clipboard(std::move(clipboard)), m_watch(std::move(watch)),
      m_clock(steadyMs), m_link(steadyMs()), m_self(std::make_shared<PadWindow *>(this)),
      m_timer1(this), m_linkTimer(this)
{
    setWindowTitle(QCoreApplication::translate("Pad", "I/O パッド"));
    setFixedSize(kWindowSize);
    buildKeys();
    buildDigits();
    buildBoxes();
    refresh();

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setTimerType(Qt::PreciseTimer);
    m_timer1.setInterval(static_cast<int>(kPadTickMs));
    connect(&m_timer1, &QTimer::timeout, this, [this] {
        Timer1_Timer();
        // With the exchange stopped a tick only shows the held key, and nothing changes that
        // but a key: each key asks for one tick, and the timer rests in between.
        if (m_stop->isChecked())
            m_timer1.stop();
    });
    // Unticked: the exchange goes on at once. Ticked: the running timer stops after its next tick.
    connect(m_stop, &QCheckBox::toggled, this, [this](bool stopped) {
        if (!stopped) {
            restartLink();
            tickSoon();
        }
        showLink();
    });
    if (m_watch) {
        connect(m_watch.get(), &ClipboardWatch::changed, this, [this] { clipboardChanged(); });
    }

    m_linkTimer.setObjectName(QStringLiteral("LinkTimer"));
    m_linkTimer.setInterval(kLinkCheckMs);
    connect(&m_linkTimer, &QTimer::timeout, this, [this] { LinkTimer_Timer(); });
    m_timer1.start();
    restartLink();
    showLink();
}

void PadWindow::setClock(std::function<long long()> clock)
{
    m_clock = std::move(clock);
    restartLink();
    showLink();
}

void PadWindow::restartLink()
{
    const long long now = m_clock();
    m_link.restart(now);
    // The reads are counted from here on.
    if (const auto reads = m_clipboard->readsByOthers())
        m_link.othersRead(*reads, now);
}

void PadWindow::tickSoon()
{
    if (m_timer1.isActive()) {
        m_changed = true;
        return;
    }
    m_timer1.start();
    // A resting pad answers the change now; the timer keeps the ticks at least 10 ms apart.
    if (m_watch)
        Timer1_Timer();
}

void PadWindow::clipboardChanged()
{
    if (m_stop->isChecked())
        return;
    // The port may hear that another program took the clipboard a moment after this notice, and
    // answer the first read from the text it held: a second tick 10 ms on reads again.
    m_ticksOwed = 2;
    tickSoon();
}

void PadWindow::keyChanged()
{
    // While the exchange runs on a timer, its 10 ms ticks show and send the key; with it stopped,
    // or resting until something changes, the key asks for the tick itself.
    if (m_stop->isChecked() || m_watch)
        tickSoon();
}

PadWindow::~PadWindow() = default;

void PadWindow::buildKeys()
{
    QFont keyFont = font();
    keyFont.setBold(true);
    keyFont.setPointSize(11);
    auto key = [&](const QString &name, const QString &caption, QRect geometry, std::uint8_t code) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(geometry);
        button->setFont(keyFont);
        button->setFocusPolicy(Qt::NoFocus);
        // The code follows the mouse button itself: a button's own pressed/released signals also
        // fire when the pointer slides off the key and back with the button still held.
        button->setProperty(kKeyCodeProperty, code);
        button->installEventFilter(this);
    };
    for (int digit = 0; digit < kPadDigitKeys; ++digit) {
        const QPoint cell = kDigitCells[digit];
        key(QStringLiteral("Command1_%1").arg(digit), QString::number(digit, 16).toUpper(),
            keyRect(cell.x(), cell.y()), digitKeyCode(digit));
    }
    for (int index = 0; index < kPadFunctionKeys; ++index) {
        const QRect cell = kFunctionCells[index];
        const std::string_view caption = kPadFunctionCaptions[index];
        key(QStringLiteral("Command2_%1").arg(index),
            QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())),
            keyRect(cell.x(), cell.y(), cell.width(), cell.height()), functionKeyCode(index));
    }
}

void PadWindow::buildDigits()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("DigitPanel"));
    panel->setGeometry(kRightColumn, kMargin, kRightWidth, 100);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::black);
    panel->setPalette(palette);

    auto digit = [panel](const char *shape, QPoint origin, std::array<SegmentBar *, 7> &bars) {
        const auto rects = segmentRects(origin);
        for (int segment = 0; segment < kSegments; ++segment) {
            auto *bar = new SegmentBar(panel);
            bar->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(shape)).arg(segment));
            bar->setGeometry(rects[segment]);
            bars[segment] = bar;
        }
    };
    digit("Shape2", {12, 7}, m_left);
    digit("Shape1", {68, 7}, m_right);
}

void PadWindow::buildBoxes()
{
    label(this, "Label12", QCoreApplication::translate("Pad", "LED入力(16進数)"),
          {kRightColumn, 124});
    m_ledBox = box(this, "Text5", {kRightColumn, 142, kRightWidth, 24});
    label(this, "Label9", QCoreApplication::translate("Pad", "キー出力(16進数)"),
          {kRightColumn, 174});
    m_keyBox = box(this, "Text4", {kRightColumn, 192, kRightWidth, 24});

    auto *close = new QPushButton(QCoreApplication::translate("Pad", "閉じる"), this);
    close->setObjectName(QStringLiteral("Command3"));
    close->setGeometry(kRightColumn, 234, kRightWidth, 34);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    label(this, "Label1", QCoreApplication::translate("Pad", "クリップボードの文字列"),
          {kMargin, 286});
    m_clipboardBox = box(this, "Text6", {kMargin, 304, 188, 24}, QStringLiteral("0"));
    m_stop = new QCheckBox(QCoreApplication::translate("Pad", "外部入出力停止"), this);
    m_stop->setObjectName(QStringLiteral("Check1"));
    m_stop->move(kRightColumn, 306);
    m_stop->adjustSize();

    m_linkLabel = new LinkLabel(this);
    m_linkLabel->setGeometry(kMargin, 336, kWindowSize.width() - 2 * kMargin, 18);
}

bool PadWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QVariant code = watched->property(kKeyCodeProperty);
    if (code.isValid()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
            type == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                if (type == QEvent::MouseButtonRelease)
                    keyUp();
                else
                    keyDown(static_cast<std::uint8_t>(code.toUInt()));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PadWindow::keyDown(std::uint8_t code)
{
    m_keyByte = code;
    keyChanged();
    if (m_trace.enabled())
        m_trace.line("LUNIP key=" + hexH(code));
}

void PadWindow::keyUp()
{
    m_keyByte = 0;
    keyChanged();
    if (m_trace.enabled())
        m_trace.line("LUNIP key=0H");
}

void PadWindow::Timer1_Timer()
{
    m_changed = false;
    if (m_ticksOwed > 0)
        --m_ticksOwed;
    if (!m_stop->isChecked())
        exchange();
    refresh();
}

void PadWindow::exchange()
{
    if (m_reading) {
        // The last tick's read is still out: this tick's exchange is dropped.
        if (m_trace.enabled())
            m_trace.line("LUNIP busy");
        return;
    }
    m_reading = true;
    std::weak_ptr<PadWindow *> self = m_self;
    m_clipboard->readText([self](std::optional<ClipboardText> text) {
        const auto alive = self.lock();
        if (!alive)
            return;
        PadWindow &pad = **alive;
        pad.m_reading = false;
        if (text)
            pad.exchanged(*text);
        else if (pad.m_trace.enabled())
            pad.m_trace.line("LUNIP read-failed");
    });
}

void PadWindow::exchanged(const ClipboardText &text)
{
    const std::string read = text.cut ? std::string() : text.text.toStdString();
    const PadExchange result = padExchange(read, m_keyByte);
    m_displayByte = result.displayByte;
    const bool known = linkKnown();
    const long long now = m_clock();
    if (known)
        m_link.exchanged(read, m_keyByte, now);
    const QString reply = QString::fromStdString(result.text);
    bool takeBack = std::exchange(m_takeBack, false);
    // Waiting, and another program put the pad's own text there: perhaps a simulator come back,
    // which writes only what changes and reads its own text from then on. Take it, so that its
    // reads come to the pad.
    if (known && !takeBack && reply == text.text && !m_clipboard->holdsText() &&
        m_link.state(now) == Link::Waiting)
        takeBack = m_link.takeBackFromOther(now);
    if (!(takeBack ? m_clipboard->takeText(reply) : m_clipboard->writeText(reply)))
        return;
    if (m_trace.enabled())
        m_trace.line("LUNIP exchanged key=" + hexH(m_keyByte) + " display=" + hexH(m_displayByte));

    m_reading = true;
    std::weak_ptr<PadWindow *> self = m_self;
    m_clipboard->readText([self](std::optional<ClipboardText> back) {
        const auto alive = self.lock();
        if (!alive)
            return;
        PadWindow &pad = **alive;
        pad.m_reading = false;
        if (back)
            setTextIfChanged(pad.m_clipboardBox, back->text);
    });
    // A read answered later shows its byte now rather than at the next tick.
    refresh();
    if (known)
        showLink();
    // The clipboard holds what the pad would write, and nothing changed meanwhile: with a watch,
    // the next change of the clipboard or of a key wakes the pad; until then it sleeps.
    if (m_watch && !takeBack && !text.cut && reply == text.text && !m_changed && m_ticksOwed == 0) {
        m_timer1.stop();
        if (m_trace.enabled())
            m_trace.line("LUNIP rest");
    }
}

bool PadWindow::linkKnown() const
{
    return !m_stop->isChecked() && m_clipboard->readsByOthers().has_value();
}

void PadWindow::LinkTimer_Timer()
{
    const long long now = m_clock();
    if (const auto reads = m_clipboard->readsByOthers())
        m_link.othersRead(*reads, now);
    // Nobody reads our text: another program holds the clipboard, the simulator perhaps, reading
    // its own text. Put ours back, so that its next reads come to the pad.
    if (!m_clipboard->holdsText() && m_link.takeBack(now)) {
        m_takeBack = true;
        tickSoon();
    }
    showLink();
}

void PadWindow::readByOthers()
{
    if (!linkKnown())
        return;
    if (const auto reads = m_clipboard->readsByOthers())
        m_link.othersRead(*reads, m_clock());
    // One read may be anybody's; a check half a second later tells whether they come at the
    // simulator's rate.
    if (!m_linkTimer.isActive())
        m_linkTimer.start();
}

void PadWindow::showLink()
{
    std::optional<Link> link;
    if (linkKnown())
        link = m_link.state(m_clock());
    if (link != m_linkLabel->link() && m_trace.enabled())
        m_trace.line(std::string("LUNIP link state=") + linkName(link));
    m_linkLabel->showLink(link, {m_clipboardBox});
    if (link != Link::Waiting) {
        m_clipboard->callAtNextReadByOthers(nullptr);
        if (!link)
            m_linkTimer.stop();
        else if (!m_linkTimer.isActive())
            m_linkTimer.start();
        return;
    }
    // Waiting changes by nothing but a sign of the simulator: the clipboard changing hands, or
    // a read of the pad's text. Until then the pad sleeps.
    m_linkTimer.stop();
    std::weak_ptr<PadWindow *> self = m_self;
    m_clipboard->callAtNextReadByOthers([self] {
        if (const auto alive = self.lock())
            (*alive)->readByOthers();
    });
}

void PadWindow::refresh()
{
    setTextIfChanged(m_keyBox, QString::fromStdString(hexH(m_keyByte)));
    setTextIfChanged(m_ledBox, QString::fromStdString(hexH(m_displayByte)));
    for (int segment = 0; segment < kSegments; ++segment) {
        m_right[segment]->setFillColor(segmentLit(m_displayByte & 0x0F, segment) ? kLit : kUnlit);
        m_left[segment]->setFillColor(segmentLit(m_displayByte >> 4, segment) ? kLit : kUnlit);
    }
}

} // namespace zanto
