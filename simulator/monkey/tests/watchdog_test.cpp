// The monkey's watchdog against event loops nested in the current one: the loop's own timer
// keeps beating inside them, so only the monkey's loop coming round tells that one holds it.
// Each case runs in a process of its own, which the watchdog ends with status 3.

#include "simulator/monkey/watchdog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using zanto::monkey::Watchdog;

namespace {

constexpr int kAnswerMs = 300;
constexpr int kRoundLimitMs = 1500;
// A case still running after this has not been failed by the watchdog: it ends with status 0.
constexpr int kGiveUpMs = 8000;

void giveUpLater()
{
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kGiveUpMs));
        std::_Exit(0);
    }).detach();
}

// Rounds of the monkey's loop for `ms`: an event's worth of the program's own events each time.
// With nestedBetweenEvents, the first round's events open an event loop that nobody ends, from a
// timer, as a program would open one between two events.
void monkeyLoop(int ms, bool nestedBetweenEvents)
{
    int argc = 1;
    char name[] = "watchdog_test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    Watchdog watchdog(kAnswerMs, kRoundLimitMs);
    giveUpLater();
    if (nestedBetweenEvents)
        QTimer::singleShot(0, [] {
            QEventLoop loop; // nobody ends it
            loop.exec();
        });
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(); // what step() does after an event
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        watchdog.beat();
        watchdog.roundEnded();
    }
    std::_Exit(0);
}

} // namespace

TEST(WatchdogDeathTest, FailsOnANestedLoopOpenedBetweenTwoEvents)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(monkeyLoop(kGiveUpMs, true), testing::ExitedWithCode(3),
                "HANG: held [0-9]+ ms in an event loop nested in the current one");
}

// The main thread held outside its event loop: no beat at all.
void stuckMainThread()
{
    int argc = 1;
    char name[] = "watchdog_test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    Watchdog watchdog(kAnswerMs, kRoundLimitMs);
    giveUpLater();
    std::this_thread::sleep_for(std::chrono::milliseconds(kGiveUpMs));
}

TEST(WatchdogDeathTest, FailsOnAMainThreadThatStopsAnswering)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(stuckMainThread(), testing::ExitedWithCode(3), "HANG: no answer for");
}

// Rounds that come back, for longer than the round limit in all: no failure.
TEST(WatchdogDeathTest, LetsALoopThatComesRoundRun)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(monkeyLoop(2 * kRoundLimitMs, false), testing::ExitedWithCode(0), "");
}
