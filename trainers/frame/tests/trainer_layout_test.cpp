#include "trainers/frame/trainer_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace zanto::trainer;

namespace {

// A small window: a captioned button, a box named by the caption beside it, a switch row named
// bit by bit, a lamp row whose two elements share one name, a single switch standing for a fixed
// bit, and a lamp nobody named.
const Control kControls[] = {
    {"Label1", Kind::Label, "データ", {10, 10, 60, 18}},
    {"Text1", Kind::TextBox, "0", {80, 10, 40, 20}},
    {"Command1", Kind::Button, "クロック", {10, 100, 80, 28}},
    {"Command2", Kind::Block, "デコーダ", {200, 40, 80, 40}},
    {"Check9", Kind::Switch, nullptr, {300, 12, 16, 16}},
    {"Shape1", Kind::Lamp, nullptr, {300, 100, 12, 12}},
};
const ControlRow kRows[] = {
    {"Check2", Kind::Switch, 0, 3, {190, 12}, {-20, 0}, {16, 16}},
    {"Shape2", Kind::Lamp, 0, 1, {190, 34}, {-20, 0}, {12, 12}},
    {"Shape2", Kind::Lamp, 2, 3, {250, 34}, {-20, 0}, {12, 12}},
};
const AccessibleName kNames[] = {
    {"Text1", "データ"},
    {"Check2", "データ"},
    {"Shape2_2", "下位", kNoBit},
    {"Shape2", "上位"},
    {"Check9", "フラグ", 6},
};
const Layout kLayout{"窓", {400, 200}, kControls, kRows, {}, {}, {}, kNames};

std::map<std::string, std::pair<std::string, int>> names()
{
    std::map<std::string, std::pair<std::string, int>> out;
    for (const PlacedControl &c : placedControls(kLayout))
        out[c.name] = {c.label ? c.label : "(none)", c.bit};
    return out;
}

} // namespace

TEST(AccessibleNameTest, EachControlIsNamedByItsCaptionOrTheTable)
{
    const auto named = names();
    const std::map<std::string, std::pair<std::string, int>> expected{
        {"Label1", {"(none)", -1}},   {"Text1", {"データ", -1}},    {"Command1", {"クロック", -1}},
        {"Command2", {"デコーダ", -1}}, {"Check9", {"フラグ", 6}},     {"Shape1", {"(none)", -1}},
        {"Check2_0", {"データ", 0}},  {"Check2_3", {"データ", 3}},   {"Shape2_0", {"上位", 0}},
        {"Shape2_1", {"上位", 1}},    {"Shape2_2", {"下位", -1}},    {"Shape2_3", {"下位", -1}},
    };
    for (const auto &[control, name] : expected) {
        ASSERT_TRUE(named.count(control)) << control;
        EXPECT_EQ(named.at(control), name) << control;
    }
}

TEST(ReadingOrderTest, LineByLineFromTheTopAndLeftToRightWithinALine)
{
    // Check2's elements stand right to left in the table, bit 0 at the right; the box sits two
    // pixels lower than the switches yet on their line; the button is a line of its own.
    const std::vector<std::string> expected{"Text1",    "Check2_3", "Check2_2", "Check2_1",
                                            "Check2_0", "Check9",   "Command1"};
    EXPECT_EQ(readingOrder(placedControls(kLayout)), expected);
}
