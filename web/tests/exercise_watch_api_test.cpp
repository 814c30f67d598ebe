// The exercise watch through the module's C interface, as the page calls it: a watch in the
// window shown follows its phases, is ended by a reset of that window (the size switch resets
// the window it leaves), by a new grading and by a fresh start, and refuses to load over words
// edited since the grading.
#include "web/zanto_exercise.h"
#include "web/zanto_web.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <string>

namespace {

using nlohmann::json;

void put(const std::string &text)
{
    char *at = zanto_input(static_cast<int32_t>(text.size()));
    std::memcpy(at, text.data(), text.size());
}

json answer(const char *text)
{
    return json::parse(std::string(text, static_cast<std::size_t>(zanto_output_length())));
}

const std::string kExercise = R"({"max_phases": 2000, "tests": [
    {"name": "from 5", "expect": {"halted": true, "outputs": [5, 4, 3, 2, 1, 0]}},
    {"name": "from 3", "memory": {"06": 3}, "expect": {"halted": true, "outputs": [3, 2, 1, 0]}}]})";
// countdown: counts COUNT (06H, 5) down to 0 on the output port and stops.
const std::string kCountdown = "countdown\r\n86\r\nBF\r\n27\r\nE1\r\nBF\r\nFF\r\n5\r\n1\r\n";

class ExerciseWatchApi : public testing::Test {
protected:
    void SetUp() override
    {
        zanto_start();
        zanto_clock(0); // the fastest clock: a phase runs through at once
        const std::string name = "countdown-exercise.json";
        put(name + kExercise);
        ASSERT_TRUE(answer(zanto_exercise_open(static_cast<int32_t>(name.size())))["ok"]);
        put("countdown.hex" + kCountdown);
        ASSERT_TRUE(answer(zanto_load_hex(13))["ok"]);
        zanto_exercise_grading();
    }
    static json state() { return answer(zanto_exercise_watch_state()); }
    static void phase()
    {
        zanto_runphase();
        zanto_advance(10);
    }
    static json view() { return answer(zanto_view()); }
};

TEST_F(ExerciseWatchApi, AWatchSetsTheMachineUpAndFollowsItsPhasesToTheEnd)
{
    EXPECT_TRUE(state().is_null());
    const json watched = answer(zanto_exercise_watch(1, -1));
    ASSERT_TRUE(watched["ok"]);
    EXPECT_EQ(watched["plant"], false);
    EXPECT_EQ(watched["watch"]["test"], 1);
    EXPECT_EQ(watched["watch"]["note"], "実行中 (0 フェーズ)");
    EXPECT_EQ(view()["machine"]["mem"][6], 3);
    phase();
    EXPECT_EQ(state()["note"], "実行中 (1 フェーズ)");
    EXPECT_EQ(state()["line"], "この実行: 実行中 (1 フェーズ)");
    for (int i = 0; i < 100 && state()["state"] == "running"; ++i)
        phase();
    EXPECT_EQ(state()["state"], "met");
    EXPECT_EQ(state()["note"], "この実行は期待どおりです (23 フェーズ)");
}

TEST_F(ExerciseWatchApi, AResetTheSizeSwitchAGradingAndAFreshStartEndIt)
{
    ASSERT_TRUE(answer(zanto_exercise_watch(0, -1))["ok"]);
    zanto_reset();
    EXPECT_EQ(state()["state"], "ended");
    EXPECT_EQ(state()["note"], "リセットで見るのを終えました");

    ASSERT_TRUE(answer(zanto_exercise_watch(0, -1))["ok"]);
    zanto_size_switch(); // the compact window: the full one is reset as it is left
    EXPECT_EQ(state()["state"], "ended");
    // Watched in the compact window (at its own clock, set to the fastest), its phases count;
    // the full window's would not.
    zanto_clock(0);
    ASSERT_TRUE(answer(zanto_exercise_watch(0, -1))["ok"]);
    phase();
    EXPECT_EQ(state()["phases"], 1);
    zanto_size_switch();
    EXPECT_EQ(state()["state"], "ended");
    phase();
    EXPECT_EQ(state()["phases"], 1);

    ASSERT_TRUE(answer(zanto_exercise_watch(0, -1))["ok"]);
    zanto_step_mode(0);
    zanto_exercise_grading();
    EXPECT_TRUE(state().is_null());
    EXPECT_EQ(view()["run"]["stepmode"], true) << "a grading stops the watched run";

    // Another exercise opened: the watch is gone and its input values are no longer fed.
    const std::string name = "echo.json";
    put(name + R"({"tests": [{"name": "echo", "inputs": ["12"], "expect": {"outputs": ["12"]}}]})");
    ASSERT_TRUE(answer(zanto_exercise_open(static_cast<int32_t>(name.size())))["ok"]);
    put("echo.hex\r\n9E\r\nBF\r\nFF\r\n"); // LD 1EH, ST 1FH, FF
    ASSERT_TRUE(answer(zanto_load_hex(8))["ok"]);
    zanto_exercise_grading();
    ASSERT_TRUE(answer(zanto_exercise_watch(0, -1))["ok"]);
    phase();
    phase();
    EXPECT_EQ(view()["machine"]["inport"], 0x12) << "the test's input fed";
    put(name + R"({"tests": [{"name": "none", "expect": {"halted": true}}]})");
    ASSERT_TRUE(answer(zanto_exercise_open(static_cast<int32_t>(name.size())))["ok"]);
    EXPECT_TRUE(state().is_null());
    // The switches, which the feed set as a student would, put back to 0 and read afresh.
    zanto_reset();
    for (int bit = 0; bit < 8; ++bit)
        zanto_switch(bit, 0);
    zanto_advance(20);
    phase();
    phase();
    EXPECT_EQ(view()["machine"]["inport"], 0) << "the switches' value, no longer the feed's";

    ASSERT_TRUE(answer(zanto_exercise_watch(0, -1))["ok"]);
    zanto_start();
    EXPECT_TRUE(state().is_null());
}

TEST_F(ExerciseWatchApi, WordsEditedSinceTheGradingAreNotThrownAway)
{
    put("7");
    ASSERT_EQ(zanto_word_edit(10), 7);
    const json refused = answer(zanto_exercise_watch(0, -1));
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(refused["message"], "メモリの語が「採点」のあとで変わっています．\n"
                                  "もう一度「採点」(F8) してから，テストを見てください．");
    EXPECT_EQ(view()["machine"]["mem"][10], 7);
    // Graded again, the words stand as graded; a run changes nothing of them but the port, so
    // the next watch is taken after it.
    zanto_exercise_grading();
    ASSERT_TRUE(answer(zanto_exercise_watch(0, -1))["ok"]);
    for (int i = 0; i < 100 && !view()["machine"]["halted"].get<bool>(); ++i)
        phase();
    EXPECT_TRUE(answer(zanto_exercise_watch(1, -1))["ok"]);
}

TEST_F(ExerciseWatchApi, AFirstDifferenceIsRunToAtOnceAndTheClockPutBack)
{
    zanto_clock(1); // 0.5 s
    zanto_exercise_grading();
    ASSERT_TRUE(answer(zanto_exercise_watch(0, 7))["ok"]);
    EXPECT_EQ(view()["run"]["stepmode"], false);
    for (int i = 0; i < 100 && state()["phases"] < 7; ++i)
        zanto_advance(10);
    EXPECT_EQ(state()["note"],
              "フェーズ 6 まで実行して止めました．次のフェーズ 7 (F3) が最初の違いです");
    EXPECT_EQ(view()["run"]["stepmode"], true);
    EXPECT_EQ(view()["run"]["clock"], 1);
}

} // namespace
