// A trainer window's values kept and given back to a window opened afresh: the new window shows
// what the old one showed, and its model goes on as the old one's does.
#include "trainers/alu/alu_panel.h"
#include "trainers/frame/trainer_runner.h"
#include "web/core/trainer_json.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace zanto;
using namespace zanto::web;

namespace {

struct Action {
    enum Kind { Click, Tick, Type, Ok, Wait } kind;
    std::string name;
    std::string text; // Tick: "1" or "0"; Type: the text; Wait: milliseconds
};

struct Case {
    const char *program;
    std::vector<Action> before; // done in the first window, then kept
    std::vector<Action> after;  // done in both windows afterwards
};
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.program;
}

Action click(std::string name)
{
    return {Action::Click, std::move(name), {}};
}
Action tick(std::string name, bool on)
{
    return {Action::Tick, std::move(name), on ? "1" : "0"};
}
Action type(std::string name, std::string text)
{
    return {Action::Type, std::move(name), std::move(text)};
}
Action ok()
{
    return {Action::Ok, {}, {}};
}
Action wait(int ms)
{
    return {Action::Wait, {}, std::to_string(ms)};
}

void apply(trainer::TrainerRunner &r, const Action &a)
{
    switch (a.kind) {
    case Action::Click:
        r.click(a.name);
        break;
    case Action::Tick:
        r.tick(a.name, a.text == "1");
        break;
    case Action::Type:
        r.type(a.name, a.text);
        break;
    case Action::Ok:
        r.messageClosed();
        break;
    case Action::Wait:
        r.advance(std::stoi(a.text));
        return;
    }
    // The clock waits of the action run out before the next one.
    for (int i = 0; i < 100 && r.waiting(); ++i)
        r.advance(50);
}

std::unique_ptr<trainer::TrainerRunner> opened(const char *program)
{
    return std::make_unique<trainer::TrainerRunner>(makeTrainer(program));
}

std::string shown(const trainer::TrainerRunner &r)
{
    return trainerSceneJson(r.scene());
}

class KeptTrainer : public testing::TestWithParam<Case> {};

const Case kCases[] = {
    {"ALU",
     {tick("Check6_1", true), tick("Check6_3", true), tick("Check3_0", true),
      tick("Check5_0", true), click("Command6"), wait(250), click("Command6"),
      tick("Check3_2", true)},
     {click("Command6"), wait(250), click("Command6"), tick("Check5_1", true),
      tick("Check5_0", false), click("Command6"), wait(250), click("Command6"), click("Command3")}},
    {"CONTROL",
     {click("Command9"), click("Command9"), click("Command9"), tick("Check1_0", true),
      tick("Check1_2", true), tick("Check2", true)},
     {click("Command9"), click("Command9"), click("Command9"), tick("Check3", true),
      click("Command9"), click("Command13")}},
    {"MEMORY",
     {click("Command1_1"), type("Text2_0", "3c"), click("Command5"), type("Text1_3", "7"),
      click("Command6_1")},
     {type("Text2_1", "3"), click("Command1_1"), click("Command5"), click("Command6_0"),
      type("Text2_0", "1FF"), click("Command5"), click("Command3")}},
    {"GELBO",
     {tick("Check3_0", true), tick("Check3_5", true), click("Option3"), type("Text4", "3C")},
     {click("Command6"), type("Text4", "100"), click("Command6"), click("Option2"),
      tick("Check3_7", true), click("Command3")}},
    {"REG",
     {tick("Check3_1", true), tick("Check3_4", true), tick("Check4", true), click("Command6"),
      wait(120), tick("Check1", true), wait(120)},
     {ok(), wait(120), tick("Check2", false), wait(120), click("Command6"), wait(120),
      click("Command3"), wait(120)}},
    {"TRAVI",
     {click("Command3"), click("Command3"), tick("Check1_1", true), tick("Check1_4", true)},
     {click("Command4"), click("Command3"), tick("Check1_4", false), click("Command4")}},
};

} // namespace

TEST_P(KeptTrainer, aWindowOpenedWithTheKeptValuesShowsAndGoesOnAsTheOldOne)
{
    const Case &c = GetParam();
    auto first = opened(c.program);
    const std::string fresh = shown(*first);
    for (const Action &a : c.before)
        apply(*first, a);
    ASSERT_NE(shown(*first), fresh) << "the actions change what shows";

    // As the page keeps it: through its text.
    const std::string kept = trainerStateJson(first->panel().save());
    const auto read = readTrainerState(kept);
    ASSERT_TRUE(read.has_value());
    auto second = opened(c.program);
    second->restore(*read);
    EXPECT_EQ(shown(*second), shown(*first));
    EXPECT_EQ(trainerStateJson(second->panel().save()), kept);

    for (const Action &a : c.after) {
        apply(*first, a);
        apply(*second, a);
        EXPECT_EQ(shown(*second), shown(*first)) << "after " << a.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Trainers, KeptTrainer, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.program);
                         });

// The free-running clock left on goes on in the window opened again.
TEST(KeptTrainerClock, aRunningClockGoesOn)
{
    auto first = opened("ALU");
    first->tick("Check6_0", true);
    first->click("Command6");
    ASSERT_GE(first->untilNext(), 0);
    auto second = opened("ALU");
    ASSERT_EQ(second->untilNext(), -1);
    second->restore(*readTrainerState(trainerStateJson(first->panel().save())));
    EXPECT_GE(second->untilNext(), 0);
    const auto changes = second->changes();
    second->advance(300);
    EXPECT_GT(second->changes(), changes);
}

// A record spoilt in the browser's storage: what is not a record is refused, and values out of
// their range or names the window lacks are left out, the rest taken.
TEST(KeptTrainerRecord, spoiltRecordsChangeNothingTheRulesCannotReach)
{
    for (const char *text : {"", "null", "[1,2]", "{\"numbers\":", "7"})
        EXPECT_FALSE(readTrainerState(text).has_value()) << text;

    auto r = opened("ALU");
    const std::string fresh = shown(*r);
    const auto spoilt = readTrainerState(
        R"({"numbers":{"acc":300,"opsel":9,"freerun":2,"data":"5","scene.lamp.Nowhere":1,)"
        R"("scene.lamp.Shape1_0":5},"texts":{"scene.box.Nowhere":"x","acc":"7"}})");
    ASSERT_TRUE(spoilt.has_value());
    r->restore(*spoilt);
    EXPECT_EQ(shown(*r), fresh);
    EXPECT_EQ(r->untilNext(), -1);
    const auto &model = dynamic_cast<const alu::AluPanel &>(r->panel()).model();
    EXPECT_EQ(model.Accval(), 0);
    EXPECT_EQ(model.Opsel(), 0);
    EXPECT_FALSE(model.Freerun());

    // A sound record of the same window is taken whole.
    const auto sound = readTrainerState(R"({"numbers":{"acc":90,"scene.ticked.Check6_1":1}})");
    r->restore(*sound);
    EXPECT_EQ(model.Accval(), 90);
    EXPECT_TRUE(r->scene().ticked.at("Check6_1"));
}
