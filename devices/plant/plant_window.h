#pragma once

#include "common/ui/clipboard_port.h"
#include "common/ui/clipboard_trace.h"
#include "devices/plant/plant_model.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class QLineEdit;
class QRadioButton;

namespace zanto {

class FilledShape;
class GraphView;
class LineShape;

// The oil-temperature plant "油温コントロール": a heated vessel of oil whose temperature the
// machine reads at its input port and whose heater it sets with its output port, or whose heater
// the student sets by hand; the temperature is drawn over time. Every 200 ms: the exchange
// (with "使用する"), the plant step, the display.
class PlantWindow : public QWidget {
public:
    explicit PlantWindow(std::unique_ptr<ClipboardPort> clipboard = createClipboardPort(),
                         QWidget *parent = nullptr);
    ~PlantWindow() override;

    const PlantModel &model() const { return m_model; }
    QTimer &Timer1() { return m_timer1; }
    GraphView &Picture1() { return *m_graph; }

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

    std::unique_ptr<ClipboardPort> m_clipboard;
    PlantModel m_model;
    bool m_reading = false;
    // Set by the student's typing in Text3, cleared whenever the box is formatted.
    bool m_powerEdited = false;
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
    QTimer m_timer1;
    ClipboardTrace m_trace;
};

} // namespace zanto
