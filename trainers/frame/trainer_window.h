#pragma once

// The frame every trainer window stands on.
//
// A trainer builds its window in three parts:
//  1. A geometry table (trainer_layout.h, `Layout`): the caption, the fixed client size, each
//     control by its control name (`Control`: "Command5", "Text2_1", with kind, text and
//     rectangle), control arrays as rows (`ControlRow`: prefix "Shape3", elements first..last,
//     origin and step), the named line segments of the diagram (`Line`, optionally with an
//     arrowhead) and outlines.
//  2. A name table (`Layout::groups`): each named path = the names of its lines, e.g.
//     {"write", lineArray("Line11", 8, 15) + QStringList{"Line4", "Line22"}}.
//  3. The controls' behaviour: the trainer's window class derives from TrainerWindow (or holds
//     one), passes its Layout and waitScale to the constructor, then finds its widgets by name
//     (button("Command5"), checkBox("Check6_3"), textBox("Text1_0"), lamp("Shape2")) and connects
//     them: onSwitches() for a row of bit switches, closeOn() for "閉じる", flash() for a button
//     that flashes, setSelected() for mode and toggle buttons, showBits() for a lamp row,
//     setGroupLit() / setLineLit() for paths, Waitsec() for the blocking clock wait.
//
// Widgets carry their control names as object names, so window tests find them with
// findChild<QPushButton *>("Command5"); lines are entries of the PathCanvas named "Diagram"
// (canvas()->isLit("Line22")).
//
// waitScale multiplies every Waitsec: 1 in the programs; window tests pass a small factor so
// that a clock takes milliseconds, while every step still runs in the same order.

#include "common/ui/look.h"

#include "trainers/frame/trainer_layout.h"
#include "trainers/frame/trainer_panel.h"

#include <QColor>
#include <QHash>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QGroupBox;
class QPushButton;
class QTimer;

namespace zanto {
class HexBox;
class Lamp;
class PathCanvas;
} // namespace zanto

namespace zanto::trainer {

// "Shape3_5": the control name of element index of a control array.
QString element(const char *prefix, int index);

inline const QColor kSelectedColour = kLitColour;
inline const QColor kIdleColour = kIdleGrey;

class TrainerWindow : public QWidget {
    Q_OBJECT
public:
    explicit TrainerWindow(const Layout &layout, double waitScale = 1.0, QWidget *parent = nullptr);

    // Controls by control name; nullptr when there is none of that name and kind.
    QWidget *control(const QString &name) const { return m_controls.value(name); }
    QPushButton *button(const QString &name) const;
    QCheckBox *checkBox(const QString &name) const;
    QLineEdit *textBox(const QString &name) const; // text boxes and hex boxes
    HexBox *hexBox(const QString &name) const;
    Lamp *lamp(const QString &name) const;
    PathCanvas *canvas() const { return m_canvas; }

    void setLamp(const QString &name, bool lit);
    // Lamp prefix_(first + i) shows bit i of value, for i = 0 .. bits - 1.
    void showBits(const char *prefix, int first, int bits, unsigned value);

    // A line together with its arrowhead; unknown names are ignored.
    void setLineLit(const QString &name, bool lit);
    bool isLineLit(const QString &name) const;
    void setGroupLit(const QString &group, bool lit);
    QStringList groupLines(const QString &group) const { return m_groups.value(group); }

    // Mode and toggle buttons: green when selected or on, light grey when not.
    static void setSelected(QPushButton *button, bool selected);
    static bool isSelected(const QPushButton *button);

    // The button flash: green and repainted at once, the action, Waitsec(seconds), light grey
    // again and repainted.
    void flash(QPushButton *button, double seconds, const std::function<void()> &action);

    // Paints what has changed so far, so that it shows, then blocks for
    // seconds × waitScale. No events are serviced meanwhile: clicks, keys and timer ticks that
    // arrive wait in the queue, and each timer fires at most once afterwards.
    void Waitsec(double seconds);
    double waitScale() const { return m_waitScale; }

    // A click that the trainer's rules ignore changes nothing, but the student should know it
    // was taken and refused: a short beep. Tests count the signs instead.
    void signalIgnored();
    void setIgnoredSign(std::function<void()> sign) { m_ignoredSign = std::move(sign); }

    // Runs the window from a trainer's panel: the buttons' clicks and the switches' ticks go to
    // it, each answer's steps are painted and waited for, and Timer1 runs while the panel's
    // clock does. The panel's close button closes the window.
    void drive(TrainerPanel *panel);
    void run(const Steps &steps);
    // Shows the scene: lamps, boxes, lines, selected buttons and ticked switches.
    void paint(const Scene &scene);
    QTimer *timer1() const { return m_timer1; }
    // Shows the panel's message box; closed() runs when the student closes it. Windows with a
    // message sink of their own show it there.
    virtual void showMessage(const QString &text, std::function<void()> closed);

    // Clicking the button closes the window; the program ends with its last window.
    void closeOn(QPushButton *button);

    // Calls handler(index, ticked) whenever switch prefix_index of first..last changes, by the
    // student or by the program (setChecked to the state it already has calls nothing).
    void onSwitches(const char *prefix, int first, int last,
                    const std::function<void(int index, bool ticked)> &handler);

private:
    void build(const PlacedControl &control);

    PathCanvas *m_canvas = nullptr;
    QHash<QString, QWidget *> m_controls;
    QHash<QString, QStringList> m_groups;
    QHash<QString, QStringList> m_heads; // shaft name -> its arrowhead strokes
    double m_waitScale;
    TrainerPanel *m_panel = nullptr;
    QGroupBox *m_group = nullptr; // the group the next options stand in
    QHash<QString, QString> m_refusedShown;
    unsigned m_ignoredShown = 0;
    bool m_painting = false;
    bool m_messageUp = false;
    QTimer *m_timer1 = nullptr;
    std::function<void()> m_ignoredSign;
};

} // namespace zanto::trainer
