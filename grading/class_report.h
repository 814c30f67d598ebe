#pragma once

#include "grading/exercise.h"
#include "grading/grading.h"

#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// The report carries the plant plots of its first this many submissions: a plot of 600 s is
// some 30 kB, and a page of thousands of them would not open. --plot DIR draws every one.
inline constexpr std::size_t kMostPlottedSubmissions = 400;

// The page holds a class of up to this many submissions also as a plain table, which a browser
// shows whole with scripting off and prints whole; beyond it the table is the script's alone.
inline constexpr std::size_t kWholeTableRows = 10000;

struct ClassReportExtras {
    std::string date; // when the class was graded, as the page shows it
    // The plant plot of each submission's tests as PNG bytes (plots[s][t]), drawn as --plot
    // draws it; an empty or missing one shows no picture.
    std::vector<std::vector<std::string>> plots;
};

// The class at a glance as one self-contained HTML page: title, date and count; a histogram of
// the scores and a bar per test with the share that passed it (inline SVG); the table of
// submissions. Its rows are in the page once as JSON, and the script lays out only those in
// view (and all of them to print), sorts and filters them, and unfolds a row to every test's
// expected and found text and its plant plot, kept as JSON until then; so a class of 100,000
// opens as fast as one of 100. Up to kWholeTableRows the rows are also a plain table for a
// browser without scripting. Every text from a submission or an exercise is escaped.
std::string classReportHtml(const Exercise &exercise, const std::vector<SubmissionResult> &results,
                            const ClassReportExtras &extras);

// Text for HTML: &, <, >, " and ' as character references; invalid UTF-8 as \xHH.
std::string htmlEscaped(std::string_view text);

// Base64 (RFC 4648, with padding), for a picture inside the page.
std::string base64(std::string_view bytes);

} // namespace zanto
