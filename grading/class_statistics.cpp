#include "grading/class_statistics.h"

#include "grading/grade_report.h"

#include <algorithm>
#include <cmath>

namespace zanto {

namespace {

constexpr double kMostPointBins = 20;
constexpr std::size_t kWideBins = 10;

// The middle value, or the mean of the two middle ones; values is not empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

std::vector<ScoreBin> scoreHistogram(const std::vector<SubmissionResult> &results, double max)
{
    std::vector<ScoreBin> bins;
    const bool perPoint = max >= 0 && max <= kMostPointBins && std::floor(max) == max;
    if (perPoint) {
        for (int s = 0; s <= static_cast<int>(max); ++s)
            bins.push_back({double(s), double(s + 1), 0, std::to_string(s)});
    } else {
        const double width = max / double(kWideBins);
        for (std::size_t b = 0; b < kWideBins; ++b)
            bins.push_back(
                {width * double(b), width * double(b + 1), 0,
                 scoreText(width * double(b)) + "\u2013" + scoreText(width * double(b + 1))});
    }
    for (const SubmissionResult &result : results) {
        const double score = std::clamp(result.score, 0.0, std::max(max, 0.0));
        std::size_t bin = 0;
        if (perPoint)
            bin = static_cast<std::size_t>(std::floor(score));
        else if (max > 0)
            bin = static_cast<std::size_t>(std::floor(score / (max / double(kWideBins))));
        ++bins[std::min(bin, bins.size() - 1)].count;
    }
    return bins;
}

std::vector<TestShare> testShares(const Exercise &exercise,
                                  const std::vector<SubmissionResult> &results)
{
    std::vector<TestShare> shares;
    for (const ExerciseTest &test : exercise.tests)
        shares.push_back({test.name, test.points, 0, results.size(), test.hidden});
    for (const SubmissionResult &result : results)
        for (std::size_t t = 0; t < shares.size() && t < result.tests.size(); ++t)
            shares[t].passed += result.tests[t].passed;
    for (std::size_t t = 0; t < shares.size(); ++t) {
        std::vector<double> phases;
        for (const SubmissionResult &result : results)
            if (result.error.empty() && t < result.tests.size())
                phases.push_back(double(result.tests[t].phases));
        if (!phases.empty())
            shares[t].medianPhases = median(phases);
    }
    return shares;
}

std::optional<long long> submissionPhases(const SubmissionResult &result)
{
    if (!result.error.empty())
        return std::nullopt;
    long long sum = 0;
    for (const TestResult &test : result.tests)
        sum += test.phases;
    return sum;
}

ClassSummary classSummary(const std::vector<SubmissionResult> &results)
{
    ClassSummary summary;
    summary.submissions = results.size();
    std::vector<double> scores;
    scores.reserve(results.size());
    double sum = 0;
    for (const SubmissionResult &result : results) {
        summary.fullMarks += result.fullMarks();
        summary.couldNotRun += !result.error.empty();
        scores.push_back(result.score);
        sum += result.score;
    }
    if (scores.empty())
        return summary;
    summary.mean = sum / double(scores.size());
    summary.median = median(std::move(scores));
    return summary;
}

} // namespace zanto
