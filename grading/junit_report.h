#pragma once

#include "grading/grading.h"

#include <string>
#include <vector>

namespace zanto {

// A JUnit XML report: one test suite per submission, one test case per test.
std::string junitXml(const std::string &title, const std::vector<SubmissionResult> &results);

} // namespace zanto
