#pragma once

#include "common/ui/clipboard_port.h"
#include "common/ui/clipboard_trace.h"
#include "devices/link/link_watch.h"
#include "devices/plant/plant_model.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QRadioButton;

namespace zanto {

class FilledShape;
class GraphView;
class LineShape;
class LinkLabel;

// The oil-temperature plant "油温コントロール": a heated vessel of oil whose temperature the
// machine reads at its input port and whose heater it sets with its output port, or whose heater
// the student sets by hand; the temperature is drawn over time. Every 200 ms: the exchange
// (with "使用する"), the plant step, the display. With "使用する" the power box is the plant's
// display of the heater byte: it cannot be typed into.
//
// By hand, once a step leaves the temperature as it was, nothing changes but the graph's flat
// line until the student does something: Timer1 then rests and RestTimer makes the steps owed
// once a second, five at a time, so that the plant wakes rarely; any entry, button or option
// makes the owed steps at once and starts Timer1 again.
//
// Where the clipboard tells who reads it, a line beside "外部入出力" says when the plant is on
// its own (LinkWatch).
class PlantWindow : public QWidget {
public:
    explicit PlantWindow(std::unique_ptr<ClipboardPort> clipboard = createClipboardPort(),
                         QWidget *parent = nullptr);
    ~PlantWindow() override;

    const PlantModel &model() const { return m_model; }
    QTimer &Timer1() { return m_timer1; }
    QTimer &RestTimer() { return m_restTimer; }
    GraphView &Picture1() { return *m_graph; }
    // Milliseconds on a steady clock, for the link; tests set their own.
    void setClock(std::function<long long()> clock);

    void Timer1_Timer();

private:
    void buildVessel();
    void buildBoxes();
    void buildGraph();
    void stepAndShow();
    void display();
    void showPower();
    void drawGraph();
    void clearGraph();
    void timer1Tick();
    // The steps owed since the plant came to rest, each drawn on the graph.
    void restSteps();
    void leaveRest();
    bool linkKnown() const;
    void restartLink();
    void showLink();

    std::unique_ptr<ClipboardPort> m_clipboard;
    PlantModel m_model;
    bool m_reading = false;
    // Set by the student's typing in Text3, cleared whenever the box is formatted.
    bool m_powerEdited = false;
    // The last step changed T: the plant is not at rest.
    bool m_stepChanged = true;
    QElapsedTimer m_restSince;
    int m_restStepsDone = 0;
    std::function<long long()> m_clock;
    LinkWatch m_link;
    // Callbacks of reads still out hold a weak reference and do nothing once the window is gone.
    std::shared_ptr<PlantWindow *> m_self;

    QLineEdit *m_temperatureBox = nullptr; // Text2
    QLineEdit *m_powerBox = nullptr;       // Text3
    QLineEdit *m_ambientBox = nullptr;     // Text1
    QLineEdit *m_sensorBox = nullptr;      // Text4
    QLineEdit *m_heaterBox = nullptr;      // Text5
    QRadioButton *m_use = nullptr;         // Option1
    QRadioButton *m_noUse = nullptr;       // Option2
    FilledShape *m_oil = nullptr;          // Shape3
    std::array<LineShape *, 12> m_coil{};  // Line1
    GraphView *m_graph = nullptr;          // Picture1
    LinkLabel *m_linkLabel = nullptr;
    QTimer m_timer1;
    QTimer m_restTimer;
    ClipboardTrace m_trace;
};

} // namespace zanto
