#pragma once

#include "grading/grading.h"

#include <cstddef>
#include <vector>

namespace zanto {

// Submissions a teacher may want to look at together: the same words where any run read or
// executed them (words no run touches, such as a renamed comment's padding, set aside), or runs
// that went the same way on every test. Submissions that could not run are in no group.
struct IdenticalGroup {
    std::vector<std::size_t> members; // indexes into the results, in their order
    bool sameWords = false;           // every member has the same read words
    bool sameRuns = false;            // every member's runs went alike
};

// The groups of two or more, ordered by their first member.
std::vector<IdenticalGroup> identicalGroups(const std::vector<SubmissionResult> &results);

} // namespace zanto
