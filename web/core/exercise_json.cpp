#include "web/core/exercise_json.h"

#include "devices/pad/pad_model.h"
#include "grading/watch_view.h"
#include "web/core/json_text.h"

#include <cstdio>

namespace zanto::web {

namespace {

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string optionalNumber(const std::optional<double> &value)
{
    return value ? number(*value) : "null";
}

std::string plantJson(const ExerciseTest &test, const TestResult &result)
{
    std::string out = "{\"points\":[";
    for (std::size_t i = 0; i < result.plant.size(); ++i) {
        const PlantSample &s = result.plant[i];
        out += (i ? ",[" : "[") + number(s.timeS) + ',' + number(s.T) + ',' +
               std::to_string(s.heater) + ']';
    }
    out += "],\"expect\":";
    if (const auto &e = test.expect.temperature)
        out += "{\"lo\":" + number(e->lo) + ",\"hi\":" + number(e->hi) +
               ",\"fromS\":" + optionalNumber(e->fromS) + ",\"toS\":" + optionalNumber(e->toS) +
               ",\"settleS\":" + optionalNumber(e->settleS) + '}';
    else
        out += "null";
    return out + '}';
}

// The byte as the pad's two digits show it: its text and the lit segments of each digit.
std::string digitsJson(std::uint8_t value)
{
    std::string out = "{\"text\":" + jsonString(byteText(value)) + ",\"lit\":[";
    const int digits[] = {value >> 4, value & 0x0F};
    for (int d = 0; d < 2; ++d) {
        const int digit = digits[d];
        out += d ? ",[" : "[";
        bool first = true;
        for (int segment = 0; segment < kSegments; ++segment)
            if (segmentLit(digit, segment)) {
                out += (first ? "" : ",") + std::to_string(segment);
                first = false;
            }
        out += ']';
    }
    return out + "]}";
}

} // namespace

std::string exerciseDetailsJson(const Exercise &exercise, const SubmissionResult *result)
{
    std::string out = "[";
    for (std::size_t i = 0; i < exercise.tests.size(); ++i) {
        const ExerciseTest &test = exercise.tests[i];
        const TestResult *tested = result && i < result->tests.size() ? &result->tests[i] : nullptr;
        const TestDetailTexts texts = testDetailTexts(test, tested);
        out += i ? ",{\"heading\":" : "{\"heading\":";
        appendJsonString(out, texts.heading);
        out += ",\"lines\":[";
        for (std::size_t k = 0; k < texts.lines.size(); ++k) {
            if (k)
                out += ',';
            appendJsonString(out, texts.lines[k]);
        }
        out += "],\"firstDifference\":";
        out += tested && tested->firstDifferencePhase
                   ? std::to_string(*tested->firstDifferencePhase)
                   : "null";
        out += ",\"plant\":";
        out += tested && tested->error.empty() && test.plant && !tested->plant.empty()
                   ? plantJson(test, *tested)
                   : "null";
        out += ",\"pad\":";
        if (tested && tested->error.empty() && test.pad && test.expect.display)
            out += "{\"expected\":" + digitsJson(*test.expect.display) +
                   ",\"found\":" + digitsJson(tested->padDisplay.value_or(0)) + '}';
        else
            out += "null";
        out += '}';
    }
    return out + ']';
}

std::string watchJson(int test, const WatchedTest &watch, const std::string &note)
{
    const char *state = "running";
    switch (watch.state()) {
    case WatchedTest::State::Running:
        break;
    case WatchedTest::State::Met:
        state = "met";
        break;
    case WatchedTest::State::NotMet:
        state = "notMet";
        break;
    case WatchedTest::State::Ended:
        state = "ended";
        break;
    }
    std::string out =
        "{\"test\":" + std::to_string(test) + ",\"state\":\"" + state + "\",\"note\":";
    appendJsonString(out, note);
    out += ",\"line\":";
    appendJsonString(out, watchDetailLine(note));
    return out + ",\"phases\":" + std::to_string(watch.phases()) + '}';
}

} // namespace zanto::web
