#include "trainers/frame/trainer_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zanto::trainer;

namespace {

const Control kControls[] = {
    {"Command1", Kind::Button, "クロック", {0, 0, 10, 10}},
    {"Command2", Kind::Button, "押す", {0, 0, 10, 10}},
    {"Shape1", Kind::Lamp, nullptr, {0, 0, 10, 10}},
};
const Layout kLayout{"試験", {10, 10}, kControls, {}, {}, {}, {}};

// A clock that blinks Shape1 with two waits of 100 ms, a free-running timer of 50 ms, and a
// button that notes when its handler ran.
class BlinkPanel : public TrainerPanel {
public:
    BlinkPanel() : TrainerPanel(kLayout) {}
    const Layout &layout() const override { return kLayout; }
    std::string closeButton() const override { return "Command9"; }
    Steps click(const std::string &name) override
    {
        log.push_back(name);
        if (name == "Command1")
            freerun = !freerun;
        return {{}};
    }
    Steps tick(const std::string &, bool) override { return {}; }
    int timerMs() const override { return 50; }
    bool timerRunning() const override { return freerun; }
    Steps timerTick() override
    {
        log.push_back("tick");
        return {{[this] { m_scene.lamps["Shape1"] = true; }, 100},
                {[this] { m_scene.lamps["Shape1"] = false; }, 100}};
    }

    bool freerun = false;
    std::vector<std::string> log;

private:
    void saveModel(TrainerState &state) const override { state.put("freerun", freerun); }
    void restoreModel(const TrainerState &state) override { state.take("freerun", freerun); }
};

struct Fixture {
    BlinkPanel *panel = new BlinkPanel;
    TrainerRunner runner{std::unique_ptr<TrainerPanel>(panel)};
};

TEST(TrainerRunner, aWindowLeftAloneNeedsNoTime)
{
    Fixture f;
    EXPECT_EQ(f.runner.untilNext(), -1);
    f.runner.click("Command2");
    EXPECT_EQ(f.runner.untilNext(), -1);
    EXPECT_EQ(f.runner.advance(10000), -1);
    EXPECT_EQ(f.panel->log, (std::vector<std::string>{"Command2"}));
}

TEST(TrainerRunner, theClockWaitsAndTicksThatFellDueComeOnceAfter)
{
    Fixture f;
    f.runner.click("Command1");
    EXPECT_EQ(f.runner.untilNext(), 50);
    f.runner.advance(50);
    EXPECT_TRUE(f.runner.waiting());
    EXPECT_TRUE(f.runner.scene().lamps.at("Shape1"));
    // During the 200 ms of the blink the timer falls due four times: one tick follows.
    f.runner.advance(100);
    EXPECT_FALSE(f.runner.scene().lamps.at("Shape1"));
    f.runner.advance(100);
    EXPECT_EQ(f.panel->log, (std::vector<std::string>{"Command1", "tick", "tick"}));
    EXPECT_TRUE(f.runner.scene().lamps.at("Shape1")) << "the second blink has begun";
}

TEST(TrainerRunner, clicksDuringAWaitRunAfterItInOrderBeforeTheTimer)
{
    Fixture f;
    f.runner.click("Command1");
    f.runner.advance(60); // in the first blink
    f.runner.click("Command2");
    f.runner.click("Command1"); // the clock off, before the tick that fell due
    EXPECT_EQ(f.panel->log.size(), 2u) << "nothing runs inside the wait";
    f.runner.advance(200);
    EXPECT_EQ(f.panel->log,
              (std::vector<std::string>{"Command1", "tick", "Command2", "Command1"}));
    EXPECT_FALSE(f.runner.waiting());
    EXPECT_EQ(f.runner.untilNext(), -1) << "the clock is off: no tick comes after";
}

} // namespace
