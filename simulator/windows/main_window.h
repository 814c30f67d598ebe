#pragma once

#include "simulator/machine/display.h"
#include "simulator/machine/engine.h"
#include "simulator/machine/machine.h"
#include "simulator/run/history.h"
#include "simulator/run/text_pool.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTextDocument;

namespace zanto {

class HexBox;
class Lamp;
class MessageSink;
class PathCanvas;
class RunController;
struct ProgramStore;

// The full main window: the block diagram of the machine with its lamps, boxes and data paths,
// the trace and mnemonic boxes, the run buttons and the whole menu bar. It is the engine's
// display and holds this window's machine (registers, flags) and run control; Mem is shared.
// As a ShownDisplay it says what it shows between phases, for the history to show again.
class MainWindow : public QMainWindow, public Display, public ShownDisplay {
    Q_OBJECT
public:
    MainWindow(ProgramStore &store, MessageSink &messages, QWidget *parent = nullptr);
    ~MainWindow() override;

    MachineState &machine() { return m_machine; }
    ProgramStore &store() { return m_store; }
    Engine &engine() { return m_engine; }
    RunController &run() { return *m_run; }
    MessageSink &messages() { return m_messages; }
    PathCanvas &canvas() { return *m_canvas; }

    // Reset: drops a phase in progress, clears the registers (not Inport, not memory), redraws
    // without a clock pulse and empties the trace and mnemonic boxes.
    void Machreset();
    // Redraws the input lamps Shape6_7..0 and Text16 from machine().inport.
    void showInport();

    // Display
    void setTrace(std::string_view text) override;
    std::string trace() const override { return m_traceText; }
    void mnemshow(std::string_view text) override;
    void lightPath(Path path) override;
    void darkenPath(Path path) override;
    void darkenPaths() override;
    void regrefresh() override;
    void lightStopLamp() override;

    // Regrefresh without a clock pulse: the redraw, then all status and decoder lamps off.
    void regrefreshWithoutPulse();

    // What the window shows is held apart from its controls: the registers as drawn, the lamps,
    // the lit lines and the texts. The controls take it at once, except while Timer1 runs phases
    // at the fastest clock (and no assistive technology listens): then they take it with the
    // next picture, kFastestClockPaintMs later at the most, and when the run stops. Whoever reads
    // the controls in the middle of such a run and wants the current phase calls present() first.
    void present();

    // ShownDisplay
    ShownRecord shown() const override;
    void reshow(const ShownRecord &record) override;

    Lamp *lamp(const QString &name) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildDiagram();
    void buildMenus();
    void showRow(std::array<Lamp *, 8> &row, unsigned value, int bits = 8);
    void draw(const MachineState &s, std::uint8_t accessWord);
    void setClockLamp(bool on);
    void setPathLit(Path path, bool lit);
    // An automatic run stopped before the fetch from a marked address: the status line names it,
    // the memory access boxes show it, the address box in a red frame. Until the next phase, a
    // reset or a step back.
    void showBreakpointStop(int address);
    void clearBreakpointStop();
    // Something shown has changed: the controls take it now or with the next picture.
    void changed();
    void showTrace(QString text);

    ProgramStore &m_store;
    MessageSink &m_messages;
    MachineState m_machine;
    Engine m_engine;
    RunController *m_run = nullptr;

    PathCanvas *m_canvas = nullptr;
    QPlainTextEdit *m_traceBox = nullptr;
    QLineEdit *m_mnemonicBox = nullptr;
    // What the window shows (see present()).
    std::string m_traceText;
    std::string m_mnemonicText;
    MachineState m_drawn;
    std::uint8_t m_accessWord = 0;
    std::uint8_t m_statusLamps = 0;  // bit i: Shape10 element i
    std::uint8_t m_decoderLamps = 0; // bit i: Shape7 element i
    std::vector<char> m_linesLit;    // by the canvas's line index
    int m_breakpointStop = -1;       // the address of a breakpoint stop shown, or -1
    std::array<std::vector<int>, kPathCount> m_pathLines{};
    // The texts the controls hold; they are only set anew when they differ.
    std::string m_presentedTrace;
    std::string m_presentedMnemonic;
    QTimer m_picture;                                 // while it runs, the controls lag behind
    QHash<QString, QTextDocument *> m_traceDocuments; // children of the trace box
    // The texts of the boxes by number, for the history.
    mutable TextPool m_texts;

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
    QStatusBar *m_statusLine = nullptr;
};

} // namespace zanto
