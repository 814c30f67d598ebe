#pragma once

#include "simulator/machine/display.h"
#include "simulator/machine/engine.h"
#include "simulator/machine/machine.h"
#include "simulator/run/history.h"
#include "simulator/run/text_pool.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QStatusBar;

namespace zanto {

class HexBox;
class Lamp;
class MessageSink;
class RunController;
struct ProgramStore;

// The compact main window "ZANTOs": the same machine, engine, run control and menu bar as the
// full window, shown only as hex boxes and four lamps. It holds a machine and run settings of its
// own; Mem and Progcomment are shared. As the engine's display it draws no paths and no trace:
// each display step is a redraw with a clock pulse, and only the forced stop writes
// "[強制停止]", into the stop-text box Text3. Its input port is typed into Text16.
class CompactWindow : public QMainWindow, public Display, public ShownDisplay {
    Q_OBJECT
public:
    // Creating the window clears Mem[0..29], as the full window's start does. The clipboard is
    // emptied by the port controller attached to it.
    CompactWindow(ProgramStore &store, MessageSink &messages, QWidget *parent = nullptr);
    ~CompactWindow() override;

    static constexpr QSize kClientSize{443, 152}; // 6645 x 2280 twips

    MachineState &machine() { return m_machine; }
    ProgramStore &store() { return m_store; }
    Engine &engine() { return m_engine; }
    RunController &run() { return *m_run; }

    // Reset: drops a phase in progress, clears the registers (not Inport, not memory), redraws
    // without a clock pulse and empties the mnemonic box and the stop-text box.
    void Machreset();

    // For the port tick. With external I/O on, Text16 shows Inport; with it off Text16 is the
    // source: typedInport() is the Hexvalue of its text, or nullopt for a value above FFH, which
    // leaves Inport at the last value that fitted.
    void showInport();
    std::optional<std::uint8_t> typedInport() const;
    // O_en greys Text16 out, O_disen frees it again; both before the reset.
    void extioChosen(bool on);
    // A text in Text16 above FFH is refused in sight: a red frame, a tool tip that says why, and
    // this sign at each change that leaves it above (a beep; tests count instead).
    void setRefusedSign(std::function<void()> sign) { m_refusedSign = std::move(sign); }

    // Display
    void setTrace(std::string_view text) override;
    std::string trace() const override { return m_traceText; }
    void mnemshow(std::string_view text) override;
    void lightPath(Path) override {}
    void darkenPath(Path) override {}
    void darkenPaths() override {}
    void regrefresh() override;
    void lightStopLamp() override;

    // Regrefresh without a clock pulse: the redraw, then all four lamps off.
    void regrefreshWithoutPulse();

    // As in the full window: what the window shows is held apart from its controls, which take
    // it at once, or with the next picture while Timer1 runs phases at the fastest clock.
    // present() brings them up to date now.
    void present();

    // ShownDisplay: the trace of a record is the stop-text box's text.
    ShownRecord shown() const override;
    void reshow(const ShownRecord &record) override;

    Lamp *lamp(int i) const { return m_lamps[i]; }

signals:
    // The text of Text16 changed: with external I/O off the port tick has a new input to read.
    void inportTyped();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build(QWidget *client);
    void setClockLamp(bool on);
    void draw(const MachineState &s);
    void changed();
    void checkTyped();
    // An automatic run stopped before the fetch from a marked address: the status line names it
    // and the PC box, which shows it, stands in a red frame, until the next phase, a reset or a
    // step back.
    void showBreakpointStop(int address);
    void clearBreakpointStop();

    ProgramStore &m_store;
    MessageSink &m_messages;
    MachineState m_machine;
    Engine m_engine;
    RunController *m_run = nullptr;
    // What the engine wrote last; the engine reads it back, the window shows none of it.
    std::string m_traceText;
    // What the window shows (see present()): the registers as drawn, the lamps, the texts.
    std::string m_mnemonicText;
    std::string m_stopText;
    MachineState m_drawn;
    std::uint8_t m_lampsLit = 0; // bit i: Shape10 element i
    bool m_atBreakpoint = false;
    std::string m_presentedMnemonic;
    std::string m_presentedStop;
    QTimer m_picture; // while it runs, the controls lag behind
    // The texts of the boxes by number, for the history.
    mutable TextPool m_texts;

    std::array<Lamp *, 4> m_lamps{}; // Shape10: forced stop, fetch, execute, clock
    HexBox *m_pcBox = nullptr;
    HexBox *m_opcodeBox = nullptr;
    HexBox *m_addressBox = nullptr;
    HexBox *m_accBox = nullptr;
    HexBox *m_outBox = nullptr;
    HexBox *m_carryBox = nullptr;
    HexBox *m_zeroBox = nullptr;
    QLineEdit *m_inBox = nullptr;
    QLineEdit *m_mnemonicBox = nullptr;
    QLineEdit *m_stopBox = nullptr;
    QStatusBar *m_statusLine = nullptr;
    std::function<void()> m_refusedSign;
    bool m_inputRefused = false;
};

} // namespace zanto
