#pragma once

#include "grading/recorded_test.h"
#include "simulator/exercise/main_window_handle.h"

#include <QObject>

namespace zanto {

// Follows the runs of one main window from its last reset, for "この実行をテストにする": the
// values each executed LD 1EH read and each ST 1FH wrote; a step back takes its phase's value
// off. A run longer than kMostValues values is marked too long rather than held whole.
class RunRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kMostValues = 10000;

    RunRecorder(const MainWindowHandle &window, QObject *parent = nullptr);

    // The run so far, its end state the machine's now.
    RecordedRun run() const;
    long long phases() const { return m_phases; }
    bool tooLong() const { return m_tooLong; }

private:
    void phaseStarted();
    void phaseEnded();
    void steppedBack();
    void reset();

    MainWindowHandle m_window;
    std::vector<std::uint8_t> m_inputs;
    std::vector<std::uint8_t> m_outputs;
    long long m_phases = 0;
    bool m_storing = false;
    bool m_tooLong = false;
};

} // namespace zanto
