#pragma once

#include "simulator/monkey/memory_trend.h"
#include "simulator/monkey/programs.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <random>

class QWidget;
class QWindow;

namespace zanto::monkey {

class Scratch;
class Watchdog;

// Drives one program with random input as a student who tries everything would: clicks (left,
// right, double, drags) at its named controls and menus, the keys F1–F7, Tab, Return, Escape,
// digits and letters, typed text and pauses, answering message boxes as they come up. Input
// goes through the window system's path (Qt Test on the windows), so modal boxes and popup menus
// behave as on the desktop. A closed program is built anew.
//
// The file windows are kept inside the scratch folder: a folder list that has moved out of it is
// put back there after each event, and the drive lists hold only the scratch folder and one
// folder in it. Typed text holds no "/", so no typed name leads elsewhere either.
class Monkey {
public:
    struct Options {
        std::uint64_t seed = 0;
        long events = 3000;
        int answerMs = 1000;    // the longest the program may leave an event unanswered
        int sampleEvery = 50;   // events between two memory readings
        bool trace = false;     // prints each event as it is sent
        bool keepPixmapCache = false; // reads memory with Qt's pixmap cache as it stands
    };

    struct Report {
        long events = 0;
        int restarts = 0;
        int boxesAnswered = 0;
        int folderReturns = 0; // folder lists put back into the scratch folder
        int nestedLoopsLeft = 0; // menus and drags that held an event in a loop of their own
        long longestAnswerMs = 0; // the longest the event loop stood still
        long phases = 0;          // simulator phases run
        MemoryTrend resident;
        MemoryTrend heap;
    };

    Monkey(const ProgramKind &kind, ProgramEnvironment &environment, const Scratch &scratch,
           Options options);
    ~Monkey();

    Report run();

private:
    struct Target {
        QWidget *window = nullptr;
        QPoint at; // in window coordinates
        QString name;
    };

    void step(long index);
    void leaveNestedLoop();
    bool answerPopup();
    bool answerBox();
    void act(QWidget *window);
    void click(const Target &target, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
               bool twice);
    void drag(QWidget *window);
    void pressKey(QWidget *window);
    void typeText(QWidget *window);
    void openMenu(QWidget *window);
    void confineFileWindows();
    void sampleMemory(long events);

    QList<QWidget *> visibleWindows() const;
    Target controlTarget(QWidget *window);
    QPoint pointIn(const QRect &rect);
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    void describe(const QString &what);

    const ProgramKind &m_kind;
    ProgramEnvironment &m_environment;
    const Scratch &m_scratch;
    Options m_options;
    std::mt19937_64 m_random;
    std::unique_ptr<Program> m_program;
    Report m_report;
    long m_index = 0;
    bool m_acting = false;
    bool m_leaving = false;
    QElapsedTimer m_actionClock;
};

} // namespace zanto::monkey
