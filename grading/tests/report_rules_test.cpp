// The rules of the reports, without files or Qt: what a name shows as on a terminal, in a CSV
// field and in HTML, and how the class report counts.
#include "grading/class_report.h"
#include "grading/class_statistics.h"
#include "grading/csv_report.h"
#include "grading/display_text.h"
#include "grading/grade_report.h"
#include "grading/json_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zanto;
using testing::HasSubstr;
using testing::Not;

TEST(DisplayText, NamesShowWithEveryControlCharacterWrittenOut)
{
    const struct {
        std::string text, visible;
        std::size_t width; // of the visible text
    } cases[] = {
        {"prog.asm", "prog.asm", 8},
        {"課題1.asm", "課題1.asm", 9}, // kanji take two columns
        {"ｐｒｏｇ", "ｐｒｏｇ", 8},   // full-width letters too
        {"ﾌﾟﾛｸﾞﾗﾑ", "ﾌﾟﾛｸﾞﾗﾑ", 7},     // half-width kana one
        {"か\u3099", "か\u3099", 2},   // a voiced mark written apart: none
        {"a\nb", "a\\nb", 4},
        {"tab\there\r", "tab\\there\\r", 11},
        {"\x1b[31mred", "\\x1b[31mred", 11},
        {"del\x7f", "del\\x7f", 7},
        {"c1\u0085", "c1\\u0085", 8},
        {"abc\u202Etxt.asm", "abc\\u202etxt.asm", 16}, // turns the writing direction
        {"\xff\xfe.asm", "\\xff\\xfe.asm", 12},        // not UTF-8
        {"\xc0\xaf", "\\xc0\\xaf", 8},                 // an overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80", 12},       // a surrogate
    };
    for (const auto &c : cases) {
        EXPECT_EQ(visibleText(c.text), c.visible) << c.visible;
        EXPECT_EQ(displayWidth(visibleText(c.text)), c.width) << c.visible;
    }
}

TEST(DisplayText, ValidUtf8KeepsTextAndControlsAndEscapesOnlyForeignBytes)
{
    EXPECT_EQ(validUtf8("a\nb 課題"), "a\nb 課題");
    EXPECT_EQ(validUtf8("\x83\x76\x83\x8d.asm"), "\\x83v\\x83\\x8d.asm"); // Shift-JIS
    EXPECT_EQ(validUtf8("\xe8\xaa"), "\\xe8\\xaa");                       // cut short
    EXPECT_EQ(validUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(CsvReport, FieldsAreQuotedAsRfc4180AndFormulasStayText)
{
    const struct {
        std::string text, field;
    } cases[] = {
        {"plain.asm", "plain.asm"},
        {"a,b.asm", "\"a,b.asm\""},
        {"say \"hi\".asm", "\"say \"\"hi\"\".asm\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"課題.asm", "課題.asm"},
        {"=HYPERLINK(\"x\").asm", "\"'=HYPERLINK(\"\"x\"\").asm\""},
        {"+1.asm", "'+1.asm"},
        {"-1.asm", "'-1.asm"},
        {"@sum.asm", "'@sum.asm"},
        {"\xff.asm", "\\xff.asm"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(csvText(c.text), c.field) << c.text;
}

// JSON is always valid UTF-8 and carries no control a terminal acts on: a byte that is not UTF-8
// is written out as the reports write it, a C1 control as \u escape; other text passes as it is.
TEST(JsonString, BytesThatAreNotUtf8AndC1ControlsAreWrittenOut)
{
    EXPECT_EQ(jsonString("title \x9b[31m"), "\"title \\\\x9b[31m\"");
    EXPECT_EQ(jsonString("c1 \xc2\x9b"), "\"c1 \\u009b\"");
    EXPECT_EQ(jsonString("課題 \xc2\xa0"), "\"課題 \xc2\xa0\""); // kanji, no-break space
    EXPECT_EQ(jsonString("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
}

namespace {

Exercise twoTests()
{
    Exercise exercise;
    exercise.title = "t";
    exercise.tests.resize(2);
    exercise.tests[0].name = "first, with a comma";
    exercise.tests[0].points = 2;
    exercise.tests[1].name = "second";
    return exercise;
}

SubmissionResult result(const std::string &file, std::vector<bool> passed, double max = 3)
{
    SubmissionResult r;
    r.file = file;
    r.max = max;
    const double points[] = {2, 1};
    for (std::size_t t = 0; t < passed.size(); ++t) {
        TestResult test;
        test.name = t == 0 ? "first, with a comma" : "second";
        test.passed = passed[t];
        test.maxPoints = points[t];
        test.points = passed[t] ? points[t] : 0;
        r.score += test.points;
        r.tests.push_back(test);
    }
    return r;
}

} // namespace

TEST(CsvReport, OneRowPerSubmissionWithPointsPerTestInTheExercisesOrder)
{
    SubmissionResult broken = result("broken.asm", {false, false});
    broken.error = "アドレス1に文法エラーがあります．\nアドレス2に文法エラーがあります．";
    const std::string csv = csvReport(
        twoTests(), {result("a.asm", {true, false}), result("b.asm", {true, true}), broken});
    EXPECT_EQ(csv, "\xEF\xBB\xBF"
                   "file,score,max,\"first, with a comma\",second,error\r\n"
                   "a.asm,2,3,2,0,\r\n"
                   "b.asm,3,3,2,1,\r\n"
                   "broken.asm,0,3,0,0,\"アドレス1に文法エラーがあります．\n"
                   "アドレス2に文法エラーがあります．\"\r\n");
}

TEST(ClassStatistics, HistogramBinsAreWholePointsUpTo20AndTenBinsBeyond)
{
    std::vector<SubmissionResult> results;
    for (double score : {0.0, 2.5, 3.0, 6.0, 6.0}) {
        SubmissionResult r;
        r.score = score;
        results.push_back(r);
    }
    std::vector<std::size_t> counts;
    for (const ScoreBin &bin : scoreHistogram(results, 6))
        counts.push_back(bin.count);
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 0, 1, 1, 0, 0, 2})); // 2.5 counts with 2

    // 50 points: ten bins of 5; a full score falls in the last one.
    results[1].score = 4.99;
    results[2].score = 5;
    results[3].score = 50;
    const std::vector<ScoreBin> wide = scoreHistogram(results, 50);
    ASSERT_EQ(wide.size(), 10u);
    EXPECT_EQ(wide[0].count, 2u);
    EXPECT_EQ(wide[1].count, 2u); // 5 and 6
    EXPECT_EQ(wide[9].count, 1u); // 50, the full score
    EXPECT_EQ(wide[1].label, "5\u201310");
    EXPECT_EQ(scoreHistogram(results, 2.5).size(), 10u); // not a whole number
    EXPECT_EQ(scoreHistogram({}, 0).size(), 1u);
}

TEST(ClassStatistics, SharesPerTestAndTheSummary)
{
    SubmissionResult broken = result("c.asm", {false, false});
    broken.error = "cannot read";
    const std::vector<SubmissionResult> results = {result("a.asm", {true, false}),
                                                   result("b.asm", {true, true}), broken};
    const std::vector<TestShare> shares = testShares(twoTests(), results);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].passed, 2u);
    EXPECT_EQ(shares[1].passed, 1u);
    EXPECT_EQ(shares[1].total, 3u);
    EXPECT_DOUBLE_EQ(shares[0].share(), 2.0 / 3.0);
    const ClassSummary summary = classSummary(results);
    EXPECT_EQ(summary.fullMarks, 1u);
    EXPECT_EQ(summary.couldNotRun, 1u);
    EXPECT_DOUBLE_EQ(summary.mean, 5.0 / 3.0);
    EXPECT_DOUBLE_EQ(summary.median, 2.0);
}

TEST(ClassReport, Base64AsRfc4648Gives)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto &[bytes, text] : vectors)
        EXPECT_EQ(base64(bytes), text) << text;
}

TEST(ClassReport, EveryTextFromASubmissionIsEscaped)
{
    EXPECT_EQ(htmlEscaped("<a href='x'>&\"</a>"),
              "&lt;a href=&#39;x&#39;&gt;&amp;&quot;&lt;/a&gt;");
    Exercise exercise = twoTests();
    exercise.title = "</title><script>alert(1)</script>";
    exercise.tests[1].name = "<b>second</b>";
    SubmissionResult evil = result("<img src=x onerror=alert(1)>.asm", {true, false});
    evil.tests[1].name = "<b>second</b>";
    evil.tests[1].expected = "outputs <1H>";
    evil.tests[1].found = "\"found\" & 'more'";
    evil.note = "link to <i>x</i>";
    SubmissionResult longName = result(std::string(300, 'n') + "\n\xff.asm", {false, true});
    longName.error = "line 1 <holds> binary data\nline 2";
    const std::string html = classReportHtml(exercise, {evil, longName}, {"today", {}});
    for (const char *raw : {"<img", "<b>", "<i>", "<script>alert", "<1H>", "<holds>"})
        EXPECT_THAT(html, Not(HasSubstr(raw))) << raw;
    EXPECT_THAT(html, HasSubstr("&lt;img src=x onerror=alert(1)&gt;.asm"));
    EXPECT_THAT(html, HasSubstr("&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_THAT(html, HasSubstr(std::string(300, 'n') + "\\n\\xff.asm"));
    // What the rows unfold to is JSON in which no "<" can end its element early.
    const std::string open = "<script type=\"application/json\" id=\"details\">";
    const std::size_t data = html.find(open);
    ASSERT_NE(data, std::string::npos);
    const std::size_t dataEnd = html.find("</script>", data);
    const std::string json = html.substr(data + open.size(), dataEnd - data - open.size());
    EXPECT_EQ(json.find('<'), std::string::npos) << json;
    EXPECT_THAT(json, HasSubstr(R"("\"found\" \u0026 'more'")"));
    EXPECT_THAT(json, HasSubstr(R"("outputs \u003c1H\u003e")"));
    // The page's own script is the only one that runs, and nothing is fetched from anywhere.
    std::size_t scripts = 0;
    for (std::size_t at = html.find("<script>"); at != std::string::npos;
         at = html.find("<script>", at + 1))
        ++scripts;
    EXPECT_EQ(scripts, 1u);
    EXPECT_THAT(html, Not(HasSubstr("http:")));
    EXPECT_THAT(html, Not(HasSubstr("https:")));
    EXPECT_THAT(html, Not(HasSubstr(" src=\"/")));
}

TEST(ClassReport, RowsBarsAndPlotsOfTheClass)
{
    const std::vector<SubmissionResult> results = {result("a.asm", {true, false}),
                                                   result("b.asm", {true, true})};
    ClassReportExtras extras{"2024-05-01 14:03", {{"", ""}, {"", "PNG"}}};
    const std::string html = classReportHtml(twoTests(), results, extras);
    EXPECT_THAT(html, HasSubstr("<time>2024-05-01 14:03</time>"));
    EXPECT_THAT(html, HasSubstr("<span id=\"count\">2</span> submissions"));
    EXPECT_THAT(html, HasSubstr("data-passed=\"2\" data-total=\"2\" data-share=\"1.0000\""));
    EXPECT_THAT(html, HasSubstr("data-passed=\"1\" data-total=\"2\" data-share=\"0.5000\""));
    // One picture, kept for the unfolding: the second submission's second test.
    EXPECT_THAT(html, HasSubstr(R"({"error":"","tests":[["first, with a comma",2,2,1,"","",)"
                                R"(null],["second",1,1,1,"","",")" +
                                base64("PNG") + R"("]]})"));
    EXPECT_THAT(html, HasSubstr(R"(["second",0,1,0,"","",null])"));
}
