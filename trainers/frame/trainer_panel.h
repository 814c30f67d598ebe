#pragma once

#include "trainers/frame/trainer_layout.h"
#include "trainers/frame/trainer_state.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// What a trainer window shows and how its handlers run, as plain data and rules that both faces
// use: the desktop's TrainerWindow paints the scene into its widgets and blocks for each wait;
// the page draws the same scene through the module and pauses only that window.
namespace zanto::trainer {

// One piece of a handler: it changes the scene, then the window waits waitMs without serving
// any event (the trainers' Waitsec).
struct Step {
    std::function<void()> apply;
    int waitMs = 0;
};
using Steps = std::vector<Step>;

// Every lamp, box, line, selected button and ticked switch of a trainer window. Lines are named
// as in the layout; an arrowhead lights with its shaft.
struct Scene {
    explicit Scene(const Layout &layout);

    std::map<std::string, bool> lamps;
    std::map<std::string, std::string> boxes; // hex boxes and text boxes
    std::map<std::string, bool> lines;
    std::map<std::string, bool> selected; // buttons shown green
    std::map<std::string, bool> ticked;   // switches, check boxes and option buttons
    std::map<std::string, bool> disabled; // controls the student cannot use
    std::map<std::string, bool> litLabels; // captions shown green
    std::map<std::string, bool> alarm;     // buttons shown red
    std::map<std::string, bool> readOnly;      // text boxes that only show
    std::map<std::string, std::string> refused; // text boxes whose text is refused: why
    // A message box the window shows, modal, until the student closes it; empty when none.
    std::string message;
    // Counts the clicks the rules took and refused, which the window signals (a beep).
    unsigned ignored = 0;

    // Lamp prefix_(first + i) shows bit i of value, for i = 0 .. bits - 1.
    void showBits(const char *prefix, int first, int bits, unsigned value);
    void setGroupLit(const std::string &group, bool lit);
    // A flashing button's two states: green and lit, then grey again.
    Step flashOn(const std::string &button, std::function<void()> action, int waitMs);

    // Everything shown, under "scene." names; restoring takes only the names of the window's
    // own controls and lines.
    void saveTo(TrainerState &state) const;
    void restoreFrom(const TrainerState &state);

private:
    const Layout *m_layout;
};

// A trainer's rules behind its window: the student's actions by control name, each answered by
// the steps the window runs, and the free-running clock's timer.
class TrainerPanel {
public:
    virtual ~TrainerPanel() = default;

    virtual const Layout &layout() const = 0;
    const Scene &scene() const { return m_scene; }

    // A button clicked; a switch or check box ticked or cleared; a text box typed into.
    virtual Steps click(const std::string &name) = 0;
    virtual Steps tick(const std::string &name, bool ticked) = 0;
    virtual Steps type(const std::string &, const std::string &) { return {}; }
    // The scene's message closed by the student.
    virtual Steps messageClosed() { return {}; }
    // The button that closes the window.
    virtual std::string closeButton() const = 0;

    // The timer of the free-running clock: its period, whether it runs, and its tick.
    virtual int timerMs() const { return 0; }
    virtual bool timerRunning() const { return false; }
    virtual Steps timerTick() { return {}; }

    // The window's values (its model and its scene), and the same given back to a window just
    // opened, as if the student had never left it.
    TrainerState save() const;
    void restore(const TrainerState &state);

protected:
    explicit TrainerPanel(const Layout &layout) : m_scene(layout) {}
    // The model's part of save() and restore().
    virtual void saveModel(TrainerState &state) const = 0;
    virtual void restoreModel(const TrainerState &state) = 0;
    Scene m_scene;
};

} // namespace zanto::trainer
