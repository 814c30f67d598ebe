// The plain libraries' texts: the face's lookup answers, a text it lacks stays Japanese, and
// fill and translateLines put a translated text together as each language needs.
#include "common/translate.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char *fakeCatalogue(const char *context, const char *source)
{
    if (std::strcmp(context, "Test") != 0)
        return nullptr;
    if (std::strcmp(source, "アドレス%1（%2行目）") == 0)
        return "Address %1 (line %2)";
    if (std::strcmp(source, "%1行目の%2") == 0)
        return "%2 of line %1";
    if (std::strcmp(source, "[強制停止]") == 0)
        return "[Halt]";
    return nullptr;
}

struct WithLookup : ::testing::Test {
    void SetUp() override { zanto::setTextLookup(&fakeCatalogue); }
    void TearDown() override { zanto::setTextLookup(nullptr); }
};

TEST(Translate, JapaneseWithoutALookup)
{
    EXPECT_EQ(zanto::translate("Test", "[強制停止]"), "[強制停止]");
    EXPECT_EQ(zanto::translateLines("Test", "[強制停止]\r\nPC <- 0\r\n"),
              "[強制停止]\r\nPC <- 0\r\n");
}

TEST_F(WithLookup, EntryAndMissingEntry)
{
    EXPECT_EQ(zanto::translate("Test", "[強制停止]"), "[Halt]");
    EXPECT_EQ(zanto::translate("Other", "[強制停止]"), "[強制停止]");
    EXPECT_EQ(zanto::translate("Test", "ない文"), "ない文");
}

TEST_F(WithLookup, FillPutsArgumentsWhereTheLanguageWantsThem)
{
    EXPECT_EQ(zanto::fill(zanto::translate("Test", "アドレス%1（%2行目）"), {"3", "4"}),
              "Address 3 (line 4)");
    EXPECT_EQ(zanto::fill(zanto::translate("Test", "%1行目の%2"), {"7", "x"}), "x of line 7");
    // An argument holding %1 is not filled again; a place without an argument stays.
    EXPECT_EQ(zanto::fill("%1 %2 %3 100%", {"%2", "b"}), "%2 b %3 100%");
}

TEST_F(WithLookup, LinesLookedUpOneByOne)
{
    EXPECT_EQ(zanto::translateLines("Test", "[強制停止]\r\nPC <- 0\r\n"), "[Halt]\r\nPC <- 0\r\n");
    EXPECT_EQ(zanto::translateLines("Test", "a\n[強制停止]"), "a\n[Halt]");
    EXPECT_EQ(zanto::translateLines("Test", ""), "");
}

} // namespace
