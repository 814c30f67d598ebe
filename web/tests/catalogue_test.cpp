// The page's catalogue in the module: entries as the page passes them answer translate(); an
// entry cut short is left out; an empty catalogue is Japanese again.
#include "common/translate.h"
#include "web/core/catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(PageCatalogue, EntriesAnswerUntilAnEmptyOne)
{
    zanto::web::useCatalogue("Simulator\x04入力ポート\0Input port\0"
                             "Trace\x04[強制停止]\0[Halt]\0"s);
    EXPECT_EQ(zanto::translate("Simulator", "入力ポート"), "Input port");
    EXPECT_EQ(zanto::translate("Trace", "[強制停止]"), "[Halt]");
    EXPECT_EQ(zanto::translate("Trace", "入力ポート"), "入力ポート");

    zanto::web::useCatalogue("");
    EXPECT_EQ(zanto::translate("Simulator", "入力ポート"), "入力ポート");
}

TEST(PageCatalogue, EntryCutShortIsLeftOut)
{
    zanto::web::useCatalogue("Simulator\x04ゼロ\0Zero\0Simulator\x04キャリー\0Car"s);
    EXPECT_EQ(zanto::translate("Simulator", "ゼロ"), "Zero");
    EXPECT_EQ(zanto::translate("Simulator", "キャリー"), "キャリー");
    zanto::web::useCatalogue("");
}

} // namespace
