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
#include <nlohmann/json.hpp>

#include <algorithm>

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

// The text of the page's data element <script type="application/json" id="ID">.
std::string scriptData(const std::string &html, const std::string &id)
{
    const std::string open = "<script type=\"application/json\" id=\"" + id + "\">";
    const std::size_t data = html.find(open);
    if (data == std::string::npos) {
        ADD_FAILURE() << "no data element " << id;
        return "null";
    }
    const std::size_t end = html.find("</script>", data);
    return html.substr(data + open.size(), end - data - open.size());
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
    // The rows and what they unfold to are JSON in which no "<" can end its element early.
    for (const char *id : {"rows", "details"}) {
        const std::string json = scriptData(html, id);
        EXPECT_EQ(json.find('<'), std::string::npos) << json;
    }
    const std::string details = scriptData(html, "details");
    EXPECT_THAT(details, HasSubstr(R"("\"found\" \u0026 'more'")"));
    EXPECT_THAT(details, HasSubstr(R"("outputs \u003c1H\u003e")"));
    EXPECT_THAT(scriptData(html, "rows"), HasSubstr(R"("link to \u003ci\u003ex\u003c/i\u003e")"));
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
    // The rows as the script lays them out: file, note, score, max, score class, failed tests.
    EXPECT_EQ(nlohmann::json::parse(scriptData(html, "rows")),
              nlohmann::json::parse(R"([["a.asm","","2","3","","second","0"],
                                        ["b.asm","","3","3","full","","0"]])"));
    // What they unfold to, each text in the table once: the second submission's second test
    // holds the one picture.
    const nlohmann::json details = nlohmann::json::parse(scriptData(html, "details"));
    const nlohmann::json &texts = details["texts"];
    const auto tests = [&](std::size_t s) {
        nlohmann::json shown = nlohmann::json::array();
        for (const nlohmann::json &test : details["entries"][s][2])
            shown.push_back({texts[test[0].get<std::size_t>()], test[1], test[2], test[3],
                             texts[test[4].get<std::size_t>()], texts[test[5].get<std::size_t>()],
                             test[6]});
        return shown;
    };
    EXPECT_EQ(tests(0), nlohmann::json::parse(R"([["first, with a comma",2,2,1,"","",null],
                                                  ["second",0,1,0,"","",null]])"));
    EXPECT_EQ(tests(1), nlohmann::json::parse(R"([["first, with a comma",2,2,1,"","",null],
                                                  ["second",1,1,1,"","",")" +
                                              base64("PNG") + R"("]])"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "second"), 1);
    for (std::size_t s = 0; s < 2; ++s) {
        EXPECT_EQ(texts[details["entries"][s][0].get<std::size_t>()], "") << "no error";
        EXPECT_EQ(texts[details["entries"][s][1].get<std::size_t>()], "") << "no plot left out";
    }
}

// Up to kWholeTableRows the page holds the table also as plain rows for a browser without
// scripting; one more and it says that its table needs scripting. The script's data holds
// every row either way.
TEST(ClassReport, PlainTableUpToItsLimit)
{
    for (const std::size_t count : {kWholeTableRows, kWholeTableRows + 1}) {
        const std::vector<SubmissionResult> results(count, result("s.asm", {true, false}));
        const std::string html = classReportHtml(twoTests(), results, {"today", {}});
        const std::size_t from = html.find("<noscript>");
        const std::size_t to = html.find("</noscript>");
        ASSERT_LT(from, to);
        const std::string plain = html.substr(from, to - from);
        std::size_t rows = 0;
        for (std::size_t at = plain.find("<tr class=\"r\">"); at != std::string::npos;
             at = plain.find("<tr class=\"r\">", at + 1))
            ++rows;
        EXPECT_EQ(rows, count <= kWholeTableRows ? count : 0u) << count;
        EXPECT_EQ(plain.find("needs scripting") != std::string::npos, count > kWholeTableRows)
            << count;
        EXPECT_EQ(nlohmann::json::parse(scriptData(html, "rows")).size(), count);
        // Nothing else of the rows is built before the script runs.
        EXPECT_EQ(html.find("<tr class=\"r\"", to), std::string::npos) << count;
    }
}
