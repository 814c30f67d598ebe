#include "simulator/windows/size_switch.h"

#include "simulator/run/run_controller.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/main_window.h"

#include <QAction>

namespace zanto {

namespace {

void connectSizeItem(QWidget &window, SizeSwitch *sizes)
{
    if (auto *item = window.findChild<QAction *>(QStringLiteral("R_size")))
        QObject::connect(item, &QAction::triggered, sizes, &SizeSwitch::Sizeswitch);
    else
        qWarning("SizeSwitch: no action R_size in %s", qPrintable(window.objectName()));
}

void bringToFront(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

// Timer1 of a window left behind stops after its reset; the window shown again picks its own
// run mode up where it was (setting the mode it is in only wakes Timer1 in automatic mode).
void standStill(RunController &run)
{
    run.standStill();
}
void goOn(RunController &run)
{
    run.setStepmode(run.stepmode());
}

} // namespace

SizeSwitch::SizeSwitch(MainWindow &full, ProgramStore &store, MessageSink &messages,
                       std::function<void(CompactWindow &)> created)
    : QObject(&full), m_full(full), m_store(store), m_messages(messages),
      m_created(std::move(created))
{
    setObjectName(QStringLiteral("SizeSwitch"));
    connectSizeItem(full, this);
}

SizeSwitch::~SizeSwitch()
{
    delete m_compact.data();
}

CompactWindow &SizeSwitch::ensureCompact()
{
    if (!m_compact) {
        m_compact = new CompactWindow(m_store, m_messages);
        connectSizeItem(*m_compact, this);
        if (m_created)
            m_created(*m_compact);
    }
    return *m_compact;
}

void SizeSwitch::Sizeswitch()
{
    if (m_full.isVisible()) {
        m_full.hide();
        CompactWindow &compact = ensureCompact();
        bringToFront(compact);
        // The window left behind stops first, so that no phase of it is still in progress when
        // the other one goes on.
        m_full.Machreset();
        standStill(m_full.run());
        goOn(compact.run());
    } else {
        bringToFront(m_full);
        if (m_compact) {
            m_compact->hide();
            m_compact->Machreset();
            standStill(m_compact->run());
        }
        goOn(m_full.run());
    }
}

} // namespace zanto
