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

struct ClassReportExtras {
    std::string date; // when the class was graded, as the page shows it
    // The plant plot of each submission's tests as PNG bytes (plots[s][t]), drawn as --plot
    // draws it; an empty or missing one shows no picture.
    std::vector<std::vector<std::string>> plots;
};

// The class at a glance as one self-contained HTML page: title, date and count; a histogram of
// the scores and a bar per test with the share that passed it (inline SVG); the table of
// submissions, sortable and filterable by a few lines of script, complete without it; with the
// script, each row unfolds to every test's expected and found text and its plant plot, kept in
// the page as JSON until then. Every text from a submission or an exercise is escaped.
std::string classReportHtml(const Exercise &exercise, const std::vector<SubmissionResult> &results,
                            const ClassReportExtras &extras);

// Text for HTML: &, <, >, " and ' as character references; invalid UTF-8 as \xHH.
std::string htmlEscaped(std::string_view text);

// Base64 (RFC 4648, with padding), for a picture inside the page.
std::string base64(std::string_view bytes);

} // namespace zanto
