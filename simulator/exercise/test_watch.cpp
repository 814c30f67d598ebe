#include "simulator/exercise/test_watch.h"

#include "core/machine/program_store.h"
#include "simulator/run/run_controller.h"

#include <QMainWindow>

namespace zanto {

QString deviceProgram(const ExerciseTest &test)
{
    if (test.plant)
        return QStringLiteral("Kesmo");
    return {};
}

TestWatch::TestWatch(const MainWindowHandle &target, ProgramStore &store, const ExerciseTest &test,
                     long long maxPhases, const MachineCodeImage &words,
                     std::optional<long long> firstDifference, QObject *parent)
    : QObject(parent), m_target(target), m_run(target.run), m_store(store),
      m_watched(test, maxPhases, words, firstDifference)
{
    const RunSetup &setup = m_watched.setup();
    const bool plant = m_watched.externalIo();
    RunController &run = *m_target.run;
    // Step mode first: every action below catches up with the time passed, and an automatic
    // run left going would run its next phase on the words being replaced.
    run.setStepmode(true);
    if (plant != externalIoOn(m_target))
        chooseExternalIo(m_target, plant);
    m_target.machreset();
    m_store.Mem = setup.mem;
    setInputPort(m_target, setup.input);
    run.setInputFeed(m_watched.inputFeed());
    run.setStepmode(true);

    connect(&run, &RunController::phaseStarted, this,
            [this] { m_watched.phaseStarting(*m_target.machine); });
    connect(&run, &RunController::phaseEnded, this, [this] {
        apply(m_watched.phaseEnded(*m_target.machine, m_store.Mem));
        emit changed();
    });
    connect(&run, &RunController::steppedBack, this, [this] {
        m_watched.steppedBack(*m_target.machine);
        emit changed();
    });
    connect(&run, &RunController::machineWasReset, this, &TestWatch::ended);
    connect(&run, &RunController::inportFed, this,
            [this](std::uint8_t value) { setInputPort(m_target, value); });
    connect(&run, &QObject::destroyed, this, &TestWatch::ended);

    if (m_watched.fastForwarding()) {
        m_ckperiod = run.ckperiod();
        run.setCkperiod(0);
        run.setStepmode(false);
    }
}

void TestWatch::apply(WatchedTest::Stop stop)
{
    if (!m_run)
        return;
    if (stop.stepmode)
        m_run->setStepmode(true);
    // Unless the student chose another speed meanwhile.
    if (stop.restoreClock && m_run->ckperiod() == 0)
        m_run->setCkperiod(m_ckperiod);
}

TestWatch::~TestWatch()
{
    if (m_run)
        m_run->setInputFeed(std::nullopt);
}

void TestWatch::ended()
{
    if (m_watched.state() == State::Ended)
        return;
    apply(m_watched.ended());
    if (m_run) {
        m_run->setInputFeed(std::nullopt);
        disconnect(m_run, nullptr, this, nullptr);
    }
    emit changed();
}

} // namespace zanto
