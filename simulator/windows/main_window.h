#pragma once

#include "core/machine/engine.h"
#include "core/machine/machine.h"
#include "core/panel/panel.h"
#include "core/workbench/workbench.h"

#include <QHash>
#include <QMainWindow>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextDocument;

namespace zanto {

class HexBox;
class Lamp;
class MessageSink;
class PathCanvas;
class RunController;
struct ProgramStore;

// The full main window: the block diagram of the machine with its lamps, boxes and data paths,
// the trace and mnemonic boxes, the run buttons and the whole menu bar. It holds this window's
// workbench (machine, engine, panel, history, run control; Mem is shared) and paints its panel.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(ProgramStore &store, MessageSink &messages, QWidget *parent = nullptr);
    ~MainWindow() override;

    Workbench &workbench() { return m_bench; }
    MachineState &machine() { return m_bench.machine(); }
    ProgramStore &store() { return m_store; }
    Engine &engine() { return m_bench.engine(); }
    Panel &panel() { return m_bench.panel(); }
    RunController &run() { return *m_run; }
    MessageSink &messages() { return m_messages; }
    PathCanvas &canvas() { return *m_canvas; }

    // Reset: drops a phase in progress, clears the registers (not Inport, not memory), redraws
    // without a clock pulse and empties the trace and mnemonic boxes.
    void Machreset();
    // The port tick changed Inport: the input lamps Shape6_7..0 and Text16 show it.
    void showInport();
    // The trace text the engine wrote last.
    std::string trace() const { return m_bench.panel().trace(); }

    // The controls paint the panel at once, except while the workbench runs what came due at a
    // wake (and no assistive technology listens): then they paint it once, after it. Whoever
    // reads the controls in the middle of a wake calls present() first.
    void present();

    Lamp *lamp(const QString &name) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDiagram();
    void buildMenus();
    void showRow(std::array<Lamp *, 8> &row, unsigned value, int bits = 8);
    // Something shown has changed: the controls take it now or after the wake.
    void changed(Panel::Part part);
    void showTrace(QString text);

    ProgramStore &m_store;
    MessageSink &m_messages;
    Workbench m_bench;
    RunController *m_run = nullptr;
    bool m_dirty = false;

    PathCanvas *m_canvas = nullptr;
    QPlainTextEdit *m_traceBox = nullptr;
    QLineEdit *m_mnemonicBox = nullptr;
    std::vector<char> m_linesLit; // by the canvas's line index
    std::array<std::vector<int>, kPathCount> m_pathLines{};
    // The texts the controls hold; they are only set anew when they differ.
    std::string m_presentedTrace;
    std::string m_presentedMnemonic;
    std::string m_presentedStatus;
    QHash<QString, QTextDocument *> m_traceDocuments; // children of the trace box

    // Lamp rows, element i at index i.
    std::array<Lamp *, 8> m_pcLamps{};
    std::array<Lamp *, 8> m_irLamps{};
    std::array<Lamp *, 8> m_accLamps{};
    std::array<Lamp *, 8> m_aluLamps{};
    std::array<Lamp *, 8> m_inLamps{};
    std::array<Lamp *, 8> m_outLamps{};
    std::array<Lamp *, 8> m_decoderLampRow{};
    std::array<Lamp *, 4> m_statusLampRow{};
    Lamp *m_carryLamp = nullptr;
    Lamp *m_zeroLamp = nullptr;

    HexBox *m_pcBox = nullptr;
    HexBox *m_opcodeBox = nullptr;
    HexBox *m_addressBox = nullptr;
    HexBox *m_accBox = nullptr;
    HexBox *m_aluBox = nullptr;
    HexBox *m_outBox = nullptr;
    HexBox *m_inBox = nullptr;
    HexBox *m_accessAddressBox = nullptr;
    HexBox *m_accessDataBox = nullptr;
    QLabel *m_stopNote = nullptr;
    QLabel *m_runCounter = nullptr;
};

} // namespace zanto
