#include "grading/class_report.h"

#include "common/translate.h"

#include "grading/class_report_page.h"
#include "grading/class_statistics.h"
#include "grading/display_text.h"
#include "grading/grade_report.h"
#include "grading/identical_submissions.h"
#include "grading/json_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace zanto {

namespace {

// A name (file, test, title) as one line of text: control characters written out.
std::string nameHtml(std::string_view text)
{
    return htmlEscaped(visibleText(validUtf8(text)));
}

std::string number(double value, const char *format = "%.10g")
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string percent(double share)
{
    return number(std::round(share * 100), "%.0f") + "\u00A0%";
}

void histogramSvg(std::string &html, const std::vector<ScoreBin> &bins)
{
    constexpr double kWidth = 420, kHeight = 190, kLeft = 8, kBottom = 34, kTop = 16;
    const double barSpace = (kWidth - 2 * kLeft) / double(bins.size());
    std::size_t most = 1;
    for (const ScoreBin &bin : bins)
        most = std::max(most, bin.count);
    html += "<svg class=\"hist\" viewBox=\"0 0 " + number(kWidth) + " " + number(kHeight) +
            "\" role=\"img\" aria-label=\"Histogram of scores\">";
    const double base = kHeight - kBottom;
    for (std::size_t b = 0; b < bins.size(); ++b) {
        const ScoreBin &bin = bins[b];
        const double h = (base - kTop) * double(bin.count) / double(most);
        const double x = kLeft + barSpace * double(b);
        const double w = std::max(1.0, barSpace - 2);
        html += "<g class=\"bin\" data-lo=\"" + number(bin.lo) + "\" data-hi=\"" + number(bin.hi) +
                "\" data-count=\"" + std::to_string(bin.count) + "\">";
        html += "<title>score " + htmlEscaped(bin.label) + ": " + std::to_string(bin.count) +
                (bin.count == 1 ? " submission" : " submissions") + "</title>";
        html += "<rect x=\"" + number(x + 1, "%.2f") + "\" y=\"" + number(base - h, "%.2f") +
                "\" width=\"" + number(w, "%.2f") + "\" height=\"" + number(h, "%.2f") + "\"/>";
        const std::string middle = number(x + barSpace / 2, "%.2f");
        if (bin.count > 0)
            html += "<text x=\"" + middle + "\" y=\"" + number(base - h - 3, "%.2f") +
                    "\" text-anchor=\"middle\">" + std::to_string(bin.count) + "</text>";
        // Labels of narrow bins would run into each other: every other one then.
        if (barSpace >= 26 || b % 2 == 0 || b + 1 == bins.size())
            html += "<text x=\"" + middle + "\" y=\"" + number(base + 14) +
                    "\" text-anchor=\"middle\">" + htmlEscaped(bin.label) + "</text>";
        html += "</g>";
    }
    html += "<line x1=\"" + number(kLeft) + "\" y1=\"" + number(base) + "\" x2=\"" +
            number(kWidth - kLeft) + "\" y2=\"" + number(base) + "\"/>";
    html += "<text x=\"" + number(kWidth / 2) + "\" y=\"" + number(kHeight - 4) +
            "\" text-anchor=\"middle\">score</text></svg>";
}

void testBars(std::string &html, const std::vector<TestShare> &shares)
{
    constexpr double kBarWidth = 200;
    html += "<ol class=\"bars\">";
    for (const TestShare &share : shares) {
        // A hidden test is marked, so that the teacher tells it from what students saw.
        html += "<li class=\"test-bar\" data-passed=\"" + std::to_string(share.passed) +
                "\" data-total=\"" + std::to_string(share.total) + "\" data-share=\"" +
                number(share.share(), "%.4f") + "\"" + (share.hidden ? " data-hidden=\"1\"" : "") +
                "><span class=\"name\">" + nameHtml(share.name) +
                (share.hidden ? " <span class=\"hidden-test\">(hidden)</span>" : "") +
                "</span><svg class=\"bar\" viewBox=\"0 0 " + number(kBarWidth) +
                " 12\" preserveAspectRatio=\"none\" aria-hidden=\"true\"><rect class=\"track\" "
                "width=\"" +
                number(kBarWidth) + "\" height=\"12\"/><rect class=\"fill\" width=\"" +
                number(kBarWidth * share.share(), "%.2f") +
                "\" height=\"12\"/></svg><span class=\"pct\">" + percent(share.share()) + " (" +
                std::to_string(share.passed) + "/" + std::to_string(share.total) + ")</span>" +
                (share.medianPhases ? "<span class=\"phases\">median " +
                                          scoreText(*share.medianPhases) + " phases</span>"
                                    : "") +
                "</li>";
    }
    html += "</ol>";
}

const char *scoreClass(const SubmissionResult &result)
{
    return !result.error.empty() ? "err" : result.fullMarks() ? "full" : "";
}

// The failed tests' names, or the error that kept the submission from running.
std::string failedPlain(const SubmissionResult &result)
{
    if (!result.error.empty())
        return "error: " + visibleText(validUtf8(errorSummary(result.error)));
    std::string failed;
    for (const TestResult &test : result.tests)
        if (!test.passed)
            failed += (failed.empty() ? "" : ", ") + visibleText(validUtf8(test.name));
    return failed;
}

std::string failedText(const SubmissionResult &result)
{
    if (!result.error.empty())
        return "<span class=\"err\">error: " + nameHtml(errorSummary(result.error)) + "</span>";
    std::string failed;
    for (const TestResult &test : result.tests)
        if (!test.passed)
            failed += (failed.empty() ? "" : ", ") + nameHtml(test.name);
    return failed;
}

// JSON inside a script element: "<" written as \u003c, so that no text from a submission can
// end the element or start another one; "&" and ">" alike for good measure.
std::string scriptJson(std::string_view text)
{
    const std::string json = jsonString(validUtf8(text));
    std::string safe;
    safe.reserve(json.size());
    for (char c : json) {
        if (c == '<')
            safe += "\\u003c";
        else if (c == '>')
            safe += "\\u003e";
        else if (c == '&')
            safe += "\\u0026";
        else
            safe += c;
    }
    return safe;
}

// Texts that many submissions share (a test's name and expected text, the same found text of
// the same mistake) stand once in a table, and the entries give their places in it: a class of
// 100,000 would otherwise carry "stops at FFH; outputs 5H 4H ..." 100,000 times for the
// browser to read before the page is ready.
class TextTable {
public:
    std::string indexOf(const std::string &text)
    {
        const auto [at, added] = m_places.try_emplace(text, m_places.size());
        if (added)
            m_json += std::string(m_places.size() > 1 ? "," : "") + scriptJson(text);
        return std::to_string(at->second);
    }
    const std::string &json() const { return m_json; }

private:
    std::unordered_map<std::string, std::size_t> m_places;
    std::string m_json;
};

// What a row unfolds to: {"texts": [...], "entries": [...]}, one entry per submission in the
// table's first order, [error, plots left out, tests], each test [name, points, max, passed,
// expected, found, plot], every text as its place in "texts" and a plot as base64 or null. The
// page reads it at the first unfolding and builds that row's details.
void detailsJson(std::string &html, const std::vector<SubmissionResult> &results,
                 const ClassReportExtras &extras)
{
    TextTable texts;
    std::string entries;
    const std::string leftOut = texts.indexOf(
        "The plant plots of this submission are left out: the report holds those of its first " +
        std::to_string(kMostPlottedSubmissions) +
        " submissions. zanto-cli grade --plot DIR draws them all.");
    const std::string none = texts.indexOf("");
    for (std::size_t s = 0; s < results.size(); ++s) {
        const SubmissionResult &result = results[s];
        const std::vector<std::string> *plots =
            s < extras.plots.size() ? &extras.plots[s] : nullptr;
        entries += std::string(s ? ",\n" : "\n") + "[" + texts.indexOf(result.error) + "," +
                   (s >= kMostPlottedSubmissions && plots && plots->empty() ? leftOut : none) +
                   ",[";
        for (std::size_t t = 0; t < result.tests.size(); ++t) {
            const TestResult &test = result.tests[t];
            entries += std::string(t ? "," : "") + "[" + texts.indexOf(visibleText(test.name)) +
                       "," + scoreText(test.points) + "," + scoreText(test.maxPoints) + "," +
                       (test.passed ? "1" : "0") + "," + texts.indexOf(test.expected) + "," +
                       texts.indexOf(test.error.empty() ? test.found : "not run: " + test.error) +
                       ",";
            if (plots && t < plots->size() && !(*plots)[t].empty())
                entries += "\"" + base64((*plots)[t]) + "\"";
            else
                entries += "null";
            entries += "]";
        }
        entries += "]]";
    }
    html += "<script type=\"application/json\" id=\"details\">{\"texts\":[" + texts.json() +
            "],\n\"entries\":[" + entries + "\n]}</script>\n";
}

// Phases summed over the tests, as the Phases column shows them; empty for a submission that
// could not run.
std::string phasesText(const SubmissionResult &result)
{
    const std::optional<long long> phases = submissionPhases(result);
    return phases ? std::to_string(*phases) : "";
}

// The rows as the script lays them out, one entry per submission in the first order:
// [file, note, score, max, score class, failed tests or error, phases], all as the table shows
// them.
void rowsJson(std::string &html, const std::vector<SubmissionResult> &results)
{
    html += "<script type=\"application/json\" id=\"rows\">[";
    for (std::size_t s = 0; s < results.size(); ++s) {
        const SubmissionResult &result = results[s];
        html += std::string(s ? ",\n" : "\n") + "[" + scriptJson(visibleText(result.file)) + "," +
                scriptJson(visibleText(result.note)) + ",\"" + scoreText(result.score) + "\",\"" +
                scoreText(result.max) + "\",\"" + scoreClass(result) + "\"," +
                scriptJson(failedPlain(result)) + ",\"" + phasesText(result) + "\"]";
    }
    html += "\n]</script>\n";
}

constexpr std::size_t kMostNamedInAGroup = 100;

// The groups of submissions that look copied, for the teacher to open side by side.
void identicalSection(std::string &html, const std::vector<SubmissionResult> &results)
{
    const std::vector<IdenticalGroup> groups = identicalGroups(results);
    if (groups.empty())
        return;
    // Folded under its heading, so that it stands under the table in one line until opened;
    // a group names its first members only, since a class that handed in one program is one
    // group of every name.
    html += "<section id=\"identical\"><details><summary><h2>" +
            fill(translate("Exercise", "同一の提出 %1 組"), {std::to_string(groups.size())}) +
            "</h2></summary><ol>";
    for (const IdenticalGroup &group : groups) {
        html += "<li>";
        const std::size_t named = std::min(group.members.size(), kMostNamedInAGroup);
        for (std::size_t m = 0; m < named; ++m)
            html += (m ? ", " : "") + std::string("<span class=\"f\">") +
                    nameHtml(results[group.members[m]].file) + "</span>";
        if (named < group.members.size())
            html += " and " + std::to_string(group.members.size() - named) + " more";
        html += std::string(" <span class=\"why\">(") +
                (group.sameWords && group.sameRuns ? "same words, same runs"
                 : group.sameWords                 ? "same words"
                 : group.sameRuns                  ? "same runs"
                                                   : "same words or same runs") +
                ")</span></li>";
    }
    html += "</ol></details></section>\n";
}

// The same rows as a plain table, for a browser without scripting; the script's rows are the
// same elements with the same classes.
void submissionRows(std::string &html, const std::vector<SubmissionResult> &results)
{
    for (std::size_t s = 0; s < results.size(); ++s) {
        const SubmissionResult &result = results[s];
        const std::string score = scoreText(result.score);
        html += "<tr class=\"r\"><td class=\"f\">" + nameHtml(result.file);
        if (!result.note.empty())
            html += "<span class=\"note\">" + nameHtml(result.note) + "</span>";
        const std::string kind = scoreClass(result);
        html += "</td><td class=\"n" + (kind.empty() ? "" : " " + kind) + "\">" + score +
                "</td><td class=\"n\">" + scoreText(result.max) + "</td><td class=\"n\">" +
                phasesText(result) + "</td><td>" + failedText(result) + "</td></tr>\n";
    }
}

} // namespace

std::string htmlEscaped(std::string_view text)
{
    const std::string valid = validUtf8(text);
    std::string html;
    html.reserve(valid.size());
    for (char c : valid) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '\'':
            html += "&#39;";
            break;
        default:
            html += c;
        }
    }
    return html;
}

std::string base64(std::string_view bytes)
{
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (unsigned(static_cast<unsigned char>(bytes[i])) << 16) |
                           (unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                           unsigned(static_cast<unsigned char>(bytes[i + 2]));
        text += kDigits[(v >> 18) & 63];
        text += kDigits[(v >> 12) & 63];
        text += kDigits[(v >> 6) & 63];
        text += kDigits[v & 63];
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned v = (unsigned(static_cast<unsigned char>(bytes[i])) << 16) |
                           (two ? unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8 : 0u);
        text += kDigits[(v >> 18) & 63];
        text += kDigits[(v >> 12) & 63];
        text += two ? kDigits[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::string classReportHtml(const Exercise &exercise, const std::vector<SubmissionResult> &results,
                            const ClassReportExtras &extras)
{
    const std::string title =
        exercise.title.empty() ? std::string("(untitled exercise)") : exercise.title;
    const ClassSummary summary = classSummary(results);
    const double max = exercise.maxScore();

    std::string html;
    html.reserve(16384 + results.size() * (600 + 250 * exercise.tests.size()));
    html += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
            // Nothing is fetched: no script, style, font or picture from anywhere else.
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "img-src data:; style-src 'unsafe-inline'; script-src 'unsafe-inline'\">"
            "<title>" +
            nameHtml(title) + " \u2014 class report</title><style>" + kClassReportStyle +
            "</style></head>\n<body>\n<header><h1>" + nameHtml(title) +
            "</h1><p class=\"facts\">Graded <time>" + htmlEscaped(extras.date) +
            "</time> \u00B7 <span id=\"count\">" + std::to_string(summary.submissions) + "</span>" +
            (summary.submissions == 1 ? " submission" : " submissions") + " \u00B7 " +
            std::to_string(exercise.tests.size()) +
            (exercise.tests.size() == 1 ? " test, " : " tests, ") + scoreText(max) +
            (max == 1 ? " point" : " points");
    if (summary.submissions > 0)
        html += " \u00B7 mean " + number(summary.mean, "%.2f") + " \u00B7 median " +
                scoreText(summary.median) + " \u00B7 full marks " +
                std::to_string(summary.fullMarks);
    if (summary.couldNotRun > 0)
        html += " \u00B7 could not run " + std::to_string(summary.couldNotRun);
    html += "</p></header>\n<div class=\"charts\"><section id=\"scores\"><h2>Scores</h2>";
    histogramSvg(html, scoreHistogram(results, max));
    html += "</section><section id=\"tests\"><h2>Passed, per test</h2>";
    testBars(html, testShares(exercise, results));
    const std::string head = "<thead><tr><th data-type=\"text\">File</th>"
                             "<th data-type=\"number\">Score</th><th data-type=\"number\">Max</th>"
                             "<th data-type=\"number\">Phases</th>"
                             "<th data-type=\"text\">Failed tests</th></tr></thead>\n";
    html += "</section></div>\n<div id=\"tools\" hidden><input id=\"filter\" type=\"search\" "
            "placeholder=\"Filter by file or test\" aria-label=\"Filter the submissions\">"
            "<span id=\"shown\"></span></div>\n"
            "<table class=\"subs\" id=\"submissions\" hidden>" +
            head + "</table>\n<noscript>";
    // With scripting on, a browser skips what stands in noscript as plain text, and the page
    // opens without building a row it does not show.
    if (results.size() <= kWholeTableRows) {
        html += "<table class=\"subs\">" + head + "<tbody>\n";
        submissionRows(html, results);
        html += "</tbody></table>\n<p class=\"note\">With scripting on, a click on a row unfolds "
                "it to each test's expected and found text.</p>";
    } else {
        html += "<p class=\"note\">The table of these " + std::to_string(results.size()) +
                " submissions needs scripting: a page of more than " +
                std::to_string(kWholeTableRows) +
                " rows shows only those in view. zanto-cli grade --csv FILE writes every row for "
                "a spreadsheet.</p>";
    }
    html += "</noscript>\n";
    // Under the table, which a teacher reads first: a class that handed in one program is one
    // group of every name.
    identicalSection(html, results);
    rowsJson(html, results);
    detailsJson(html, results, extras);
    html += "<script>";
    html += kClassReportScript;
    html += "</script>\n</body></html>\n";
    return html;
}

} // namespace zanto
