#pragma once

#include "grading/exercise.h"
#include "grading/grading.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zanto {

// One bar of the score histogram: the scores from lo up to hi (hi included in the last bin
// only), and how many submissions scored so.
struct ScoreBin {
    double lo = 0;
    double hi = 0;
    std::size_t count = 0;
    std::string label; // "3", or "2.5–5" for a bin wider than one point
};

// The histogram of scores from 0 to max: one bin per point when max is a whole number of at
// most 20 (a score of 2.5 counts with 2), else ten bins of equal width. A submission that could
// not run counts with its score, 0.
std::vector<ScoreBin> scoreHistogram(const std::vector<SubmissionResult> &results, double max);

// How many submissions passed one test of the exercise.
struct TestShare {
    std::string name;
    double points = 0;
    std::size_t passed = 0;
    std::size_t total = 0;
    bool hidden = false; // not in the students' copy
    // The median of the phases the submissions that ran used on this test, to compare solutions.
    std::optional<double> medianPhases;
    double share() const { return total ? double(passed) / double(total) : 0.0; }
};

// One share per test, in the exercise's order.
std::vector<TestShare> testShares(const Exercise &exercise,
                                  const std::vector<SubmissionResult> &results);

// The phases a submission's runs used over every test; nothing when it could not run.
std::optional<long long> submissionPhases(const SubmissionResult &result);

struct ClassSummary {
    std::size_t submissions = 0;
    std::size_t fullMarks = 0;
    std::size_t couldNotRun = 0;
    double mean = 0;
    double median = 0;
};

ClassSummary classSummary(const std::vector<SubmissionResult> &results);

} // namespace zanto
