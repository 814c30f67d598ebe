#include "simulator/ports/port_controller.h"

#include "common/hextext.h"
#include "simulator/run/run_controller.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QWidget>

namespace zanto {

PortController::PortController(QWidget &window, MachineState &machine,
                               std::function<void()> Machreset, std::function<void()> showInport,
                               std::unique_ptr<ClipboardPort> clipboard)
    : QObject(&window), m_clipboard(std::move(clipboard)), m_machine(machine),
      m_Machreset(std::move(Machreset)), m_tick(machine, *m_clipboard, std::move(showInport))
{
    setObjectName(QStringLiteral("PortController"));
    for (int bit = 0; bit < 8; ++bit) {
        auto *box = window.findChild<QCheckBox *>(QStringLiteral("Check1_%1").arg(bit));
        if (!box)
            continue;
        m_tick.setSwitch(bit, box->isChecked());
        connect(box, &QCheckBox::toggled, this, [this, bit](bool on) {
            m_tick.setSwitch(bit, on);
            tickSoon();
        });
    }

    m_en = window.findChild<QAction *>(QStringLiteral("O_en"));
    m_disen = window.findChild<QAction *>(QStringLiteral("O_disen"));
    if (m_en)
        connect(m_en, &QAction::triggered, this, [this] { chooseExtio(true); });
    if (m_disen)
        connect(m_disen, &QAction::triggered, this, [this] { chooseExtio(false); });

    if (m_trace.enabled())
        m_tick.onOutcome = [this](PortTick::Outcome outcome) { trace(outcome); };

    m_tick.emptyClipboard();
    // The window's workbench keeps the time of the ticks.
    m_run = window.findChild<RunController *>();
    if (m_run) {
        m_run->workbench().setPortLink(this);
        m_run->workbench().noteExtio(m_tick.Extio());
    }
    // The first tick shows the switches' value, as it would for any later change of them.
    tickSoon();
    window.installEventFilter(this);
}

bool PortController::ticking() const
{
    return m_run && m_run->workbench().portTicking();
}

void PortController::tickSoon()
{
    if (m_run)
        m_run->act([this] { m_run->workbench().setPortPaused(m_hidden); });
}

void PortController::portTick()
{
    ++m_ticks;
    m_tick.Timer2_Timer();
}

bool PortController::eventFilter(QObject *watched, QEvent *event)
{
    // Only hide() and show() of the program; the window system's own (minimising) are spontaneous.
    if (!event->spontaneous()) {
        if (event->type() == QEvent::Hide) {
            m_hidden = true;
            if (m_run)
                m_run->act([this] { m_run->workbench().setPortPaused(true); });
        } else if (event->type() == QEvent::Show) {
            m_hidden = false;
            tickSoon();
        }
    }
    return QObject::eventFilter(watched, event);
}

// Closing with its window, the workbench is gone already (the window's members end before its
// children) and m_run is null; a controller removed before its window unhooks itself.
PortController::~PortController()
{
    if (m_run)
        m_run->workbench().setPortLink(nullptr);
}

void PortController::chooseExtio(bool on)
{
    // Triggering a checkable item toggles it; the chosen one always ends up checked.
    if (m_en)
        m_en->setChecked(on);
    if (m_disen)
        m_disen->setChecked(!on);
    m_tick.setExtio(on);
    if (m_run)
        m_run->workbench().noteExtio(on);
    if (m_extioChosen)
        m_extioChosen(on);
    if (m_Machreset)
        m_Machreset();
    // On: the exchange starts. Off: one more tick puts Inport back to the switches alone.
    tickSoon();
}

void PortController::trace(PortTick::Outcome outcome)
{
    m_trace.line(std::string("ZANTO ") + outcomeName(outcome) + " in=" + hexText(m_machine.inport) +
                 " out=" + hexText(m_machine.outport));
}

} // namespace zanto
