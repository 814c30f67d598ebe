#include "simulator/windows/compact_window.h"

#include "common/translate.h"

#include "common/hextext.h"
#include "common/ui/hex_box.h"
#include "common/ui/lamp.h"
#include "common/ui/look.h"
#include "core/diagram/compact_diagram.h"
#include "core/machine/program_store.h"
#include "core/workbench/port_rule.h"
#include "simulator/run/run_controller.h"
#include "simulator/run/run_controls.h"
#include "simulator/windows/main_menu_bar.h"
#include "simulator/windows/main_window_style.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QToolTip>

namespace zanto {

namespace {

using namespace compact_diagram;

QRect qRect(const Rect &r)
{
    return QRect(r.x, r.y, r.width, r.height);
}

// The breakpoint stop's note, under the flags: the PC box it speaks of is framed in red at the
// stop. Three lines at 10 pixels hold its text in this width.
constexpr QRect kStopNote{170, 104, 86, 46};
constexpr int kStopNotePixels = 10;
// The counter of phases and instructions, under the flags too, on two lines.
constexpr QRect kRunCounter{170, 76, 86, 26};

// The six menu captions of the full window, at the style's spacing, need some 550 pixels; this
// window has 443 and a menu bar does not wrap (it hides the last menus behind an extension
// button). So this menu bar draws its captions closer together: the blanks that end each
// caption and the spacing between items give way to a narrow padding. The captions themselves
// stay the full window's.
class NarrowMenuBarStyle : public QProxyStyle {
public:
    static constexpr int kPadding = 3; // each side of a caption

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (type != CT_MenuBarItem || !item)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const QSize text =
            itemTextRect(item->fontMetrics, QRect(), Qt::TextShowMnemonic, true, caption(*item))
                .size();
        const QSize styled = QProxyStyle::sizeFromContents(type, option, size, widget);
        return {text.width() + 2 * kPadding, styled.height()};
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element != CE_MenuBarItem || !item) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem trimmed = *item;
        trimmed.text = caption(*item);
        QProxyStyle::drawControl(element, &trimmed, painter, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_MenuBarItemSpacing || metric == PM_MenuBarHMargin)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // The width of the bar's captions in one row at a font, as sizeFromContents gives them.
    static int rowWidth(const QMenuBar &bar, const QFont &font)
    {
        const QFontMetrics metrics(font);
        int width = 0;
        for (const QAction *action : bar.actions())
            width +=
                metrics.size(Qt::TextShowMnemonic, trimmed(action->text())).width() + 2 * kPadding;
        return width;
    }

private:
    static QString caption(const QStyleOptionMenuItem &item) { return trimmed(item.text); }
    static QString trimmed(QString text)
    {
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    }
};

// Even drawn close together, the seven menu captions need a few pixels more than the window has
// at the window's font (how many depends on the font): the bar's font gives way a pixel at a time
// until they fit in one row.
void fitCaptions(QMenuBar &bar, int width)
{
    QFont font = bar.font();
    while (font.pixelSize() > 9 && NarrowMenuBarStyle::rowWidth(bar, font) > width)
        font.setPixelSize(font.pixelSize() - 1);
    bar.setFont(font);
}

} // namespace

CompactWindow::CompactWindow(ProgramStore &store, MessageSink &messages, QWidget *parent)
    : QMainWindow(parent), m_store(store), m_messages(messages),
      m_bench(store, PanelVariant::Compact)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("ZANTOs"));
    setFont(diagramFont(12));
    applyMainWindowPalette(*this);
    m_store.clearProgramArea();

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(kClientSize);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    // The port tick rests until a port controller attaches, which trades through the clipboard.
    m_bench.setPortPaused(true);
    m_run = new RunController(m_bench, m_messages, this, {}, this);
    paceFastestClock(*this, *m_run);
    connect(m_run, &RunController::advanced, this, [this] {
        if (m_dirty)
            present();
    });
    build(client);
    buildMainMenuBar(
        *this, *m_run, [this] { Machreset(); }, MenuBarVariant::Compact);
    auto *narrow = new NarrowMenuBarStyle;
    narrow->setParent(menuBar());
    menuBar()->setStyle(narrow);
    fitCaptions(*menuBar(), kClientSize.width());
    m_stopNote = addStopNote(*client, kStopNote, kStopNotePixels);
    m_runCounter = addRunCounter(*client, kRunCounter, kStopNotePixels);
    m_runCounter->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFixedSize(kClientSize.width(), menuBar()->sizeHint().height() + kClientSize.height());
    m_bench.panel().setChanged([this](Panel::Part part) { changed(part); });
}

CompactWindow::~CompactWindow()
{
    // Nothing of the workbench may call back into a half-destroyed window.
    m_bench.panel().setChanged({});
    m_run->shutDown();
    delete m_run;
}

void CompactWindow::build(QWidget *client)
{
    for (const Caption &c : captions()) {
        QLabel *label = captionBox(QCoreApplication::translate("Simulator", c.text), client,
                                   c.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        label->setObjectName(QLatin1String(c.name));
        label->setGeometry(qRect(c.rect));
        if (c.centred)
            label->setIndent(0);
    }

    for (const Box &b : hexBoxes()) {
        auto *box = new HexBox(client);
        box->setObjectName(QLatin1String(b.name));
        box->setGeometry(qRect(b.rect));
        // Only the input box is for typing; the focus should find it and nothing else.
        box->setFocusPolicy(Qt::NoFocus);
    }
    auto hexBox = [client](const char *name) {
        return client->findChild<HexBox *>(QLatin1String(name));
    };
    m_pcBox = hexBox("Text20");
    m_opcodeBox = hexBox("Text22");
    m_addressBox = hexBox("Text23");
    m_accBox = hexBox("Text18");
    m_outBox = hexBox("Text19");
    m_carryBox = hexBox("Text2");
    m_zeroBox = hexBox("Text5");

    m_inBox = new QLineEdit(QStringLiteral("0"), client);
    m_inBox->setObjectName(QStringLiteral("Text16"));
    m_inBox->setGeometry(qRect(kInputBox));
    m_inBox->setAlignment(Qt::AlignCenter);
    m_inBox->setTextMargins(0, 0, 0, 0);
    connect(m_inBox, &QLineEdit::textChanged, this, &CompactWindow::checkTyped);
    connect(m_inBox, &QLineEdit::textChanged, this, &CompactWindow::inportTyped);

    m_stopBox = new QLineEdit(client);
    m_stopBox->setObjectName(QStringLiteral("Text3"));
    m_stopBox->setGeometry(qRect(kStopBox));
    m_stopBox->setReadOnly(true);
    m_stopBox->setFocusPolicy(Qt::NoFocus);
    m_stopBox->setAlignment(Qt::AlignCenter);
    QPalette grey = m_stopBox->palette();
    grey.setColor(QPalette::Base, kMainWindowBackground);
    m_stopBox->setPalette(grey);

    m_mnemonicBox = new QLineEdit(client);
    m_mnemonicBox->setObjectName(QStringLiteral("Text8"));
    m_mnemonicBox->setGeometry(qRect(kMnemonicBox));
    m_mnemonicBox->setReadOnly(true);
    m_mnemonicBox->setFocusPolicy(Qt::NoFocus);

    auto *memory =
        new QPushButton(QCoreApplication::translate("Simulator", "メインメモリ"), client);
    memory->setObjectName(QStringLiteral("Command1"));
    memory->setGeometry(qRect(kMemoryButton));
    useFlatFace(memory);

    for (int i = 0; i < 4; ++i) {
        m_lamps[i] = new Lamp(client);
        m_lamps[i]->setObjectName(QStringLiteral("Shape10_%1").arg(i));
        m_lamps[i]->setGeometry(kLamps[i].x, kLamps[i].y, kLampSize, kLampSize);
    }

    const RunButtons buttons = createRunButtons(client);
    for (QPushButton *button : {buttons.step, buttons.automatic, buttons.phase, buttons.reset})
        for (const Box &place : runButtons())
            if (button->objectName() == QLatin1String(place.name))
                button->setGeometry(qRect(place.rect));
    connectRunButtons(buttons, *m_run, [this] { Machreset(); });
}

void CompactWindow::changed(Panel::Part part)
{
    if (!paintsNow(m_run, m_dirty))
        return;
    present();
    // The compact window's trace is its stop-text box.
    repaintAtOnce(m_run, part, {m_stopBox, m_mnemonicBox, m_lamps[3]});
}

void CompactWindow::present()
{
    m_dirty = false;
    const Panel &panel = m_bench.panel();
    const MachineState &s = panel.drawn();
    for (int i = 0; i < 4; ++i)
        m_lamps[i]->setLit((panel.statusLamps() >> i) & 1U);
    m_outBox->setValue(s.outport);
    m_accBox->setValue(s.acc);
    m_pcBox->setValue(s.pc);
    m_addressBox->setValue(s.irAddress);
    m_opcodeBox->setValue(s.irOpcode);
    m_carryBox->setValue(s.carry ? 1 : 0);
    m_zeroBox->setValue(s.z ? 1 : 0);
    // At a breakpoint stop the PC box shows the marked address, in a red frame.
    setMarked(m_pcBox, panel.breakpointStop() >= 0);
    if (panel.mnemonic() != m_presentedMnemonic) {
        m_presentedMnemonic = panel.mnemonic();
        m_mnemonicBox->setText(QString::fromStdString(m_presentedMnemonic));
    }
    if (panel.stopText() != m_presentedStop) {
        m_presentedStop = panel.stopText();
        m_stopBox->setText(QString::fromStdString(translateLines("Trace", m_presentedStop)));
    }
    showStopNote(*m_stopNote, m_presentedStatus, panel.statusText());
    showRunCounts(*m_runCounter, m_run->workbench().counts());
}

void CompactWindow::Machreset()
{
    m_run->Machreset();
}

void CompactWindow::showInport()
{
    m_bench.panel().showInport(m_bench.machine().inport);
    const QString text = QString::fromStdString(hexText(m_bench.machine().inport));
    if (text != m_inBox->text())
        m_inBox->setText(text);
}

std::optional<std::uint8_t> CompactWindow::typedInport() const
{
    return zanto::typedInport(m_inBox->text().toStdString());
}

void CompactWindow::checkTyped()
{
    const bool refused = !typedInport();
    if (refused != m_inputRefused) {
        m_inputRefused = refused;
        setMarked(m_inBox, refused);
        m_inBox->setToolTip(refused ? QCoreApplication::translate("Simulator", kTypedInportRefused)
                                    : QString());
        if (!refused)
            QToolTip::hideText();
    }
    if (!refused)
        return;
    // Said at once, where the student types, and not only to a pointer resting on the box.
    QToolTip::showText(m_inBox->mapToGlobal(QPoint(0, m_inBox->height())), m_inBox->toolTip(),
                       m_inBox);
    if (m_refusedSign)
        m_refusedSign();
    else
        QApplication::beep();
}

void CompactWindow::extioChosen(bool on)
{
    m_inBox->setEnabled(!on);
}

void CompactWindow::closeEvent(QCloseEvent *event)
{
    m_run->shutDown();
    closeEveryOtherWindow(*this);
    event->accept();
}

} // namespace zanto
