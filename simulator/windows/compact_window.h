#pragma once

#include "core/machine/engine.h"
#include "core/machine/machine.h"
#include "core/panel/panel.h"
#include "core/workbench/workbench.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;

namespace zanto {

class HexBox;
class Lamp;
class MessageSink;
class RunController;
struct ProgramStore;

// The compact main window "ZANTOs": the same machine, engine, run control and menu bar as the
// full window, shown only as hex boxes and four lamps. It holds a machine and run settings of its
// own; Mem and Progcomment are shared. It paints the compact variant of the panel: no paths and
// no trace, each display step a redraw with a clock pulse, and only the forced stop writes
// "[強制停止]", into the stop-text box Text3. Its input port is typed into Text16.
class CompactWindow : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window clears Mem[0..29], as the full window's start does. The clipboard is
    // emptied by the port controller attached to it.
    CompactWindow(ProgramStore &store, MessageSink &messages, QWidget *parent = nullptr);
    ~CompactWindow() override;

    static constexpr QSize kClientSize{443, 152}; // compact_diagram::kClientSize

    Workbench &workbench() { return m_bench; }
    MachineState &machine() { return m_bench.machine(); }
    ProgramStore &store() { return m_store; }
    Engine &engine() { return m_bench.engine(); }
    Panel &panel() { return m_bench.panel(); }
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

    // The trace text the engine wrote last; the window shows none of it but the forced stop.
    std::string trace() const { return m_bench.panel().trace(); }

    // As in the full window: the controls paint the panel at once, or once after a wake.
    // present() brings them up to date now.
    void present();

    Lamp *lamp(int i) const { return m_lamps[i]; }

signals:
    // The text of Text16 changed: with external I/O off the port tick has a new input to read.
    void inportTyped();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build(QWidget *client);
    void changed(Panel::Part part);
    void checkTyped();

    ProgramStore &m_store;
    MessageSink &m_messages;
    Workbench m_bench;
    RunController *m_run = nullptr;
    bool m_dirty = false;
    std::string m_presentedMnemonic;
    std::string m_presentedStop;
    std::string m_presentedStatus;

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
    QLabel *m_stopNote = nullptr;
    QLabel *m_runCounter = nullptr;
    std::function<void()> m_refusedSign;
    bool m_inputRefused = false;
};

} // namespace zanto
