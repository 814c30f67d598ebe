#include "grading/exercise.h"

#include "common/hextext.h"
#include "devices/pad/pad_model.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace zanto {

namespace {

inline constexpr long long kMaxPhasesLimit = 1'000'000'000LL;
// Ten simulated hours: far beyond any exercise, yet a run that ends.
inline constexpr double kMaxDeviceSeconds = 36000.0;
inline constexpr double kMaxPoints = 1e6;

// A mistake found while reading; the message is built where the file, test and key are known.
struct Refused {
    std::string key;
    std::string what;
};

using Json = nlohmann::json;

// An absent member reads as null, so that every check below names the key it expected.
const Json &member(const Json &object, const char *key)
{
    static const Json absent;
    const auto it = object.find(key);
    return it == object.end() ? absent : *it;
}

bool has(const Json &object, const char *key)
{
    return object.contains(key);
}

void checkKeys(const Json &object, std::initializer_list<const char *> known,
               const std::string &where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const bool found = std::any_of(known.begin(), known.end(),
                                       [&](const char *key) { return it.key() == key; });
        if (!found)
            throw Refused{where + it.key(), "unknown key"};
    }
}

const Json &objectOf(const Json &value, const std::string &key)
{
    if (!value.is_object())
        throw Refused{key, "must be an object"};
    return value;
}

const Json &arrayOf(const Json &value, const std::string &key)
{
    if (!value.is_array())
        throw Refused{key, "must be a list"};
    return value;
}

bool boolOf(const Json &value, const std::string &key)
{
    if (!value.is_boolean())
        throw Refused{key, "must be true or false"};
    return value.get<bool>();
}

double numberOf(const Json &value, const std::string &key)
{
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw Refused{key, "must be a finite number"};
    return value.get<double>();
}

std::string textOf(const Json &value)
{
    return value.is_string() ? value.get<std::string>() : std::string();
}

long long wholeOf(const Json &value, const std::string &key, long long lo, long long hi)
{
    const double number = value.is_number() ? value.get<double>() : NAN;
    if (!std::isfinite(number) || std::floor(number) != number || number < double(lo) ||
        number > double(hi))
        throw Refused{key, "must be a whole number from " + std::to_string(lo) + " to " +
                               std::to_string(hi)};
    return static_cast<long long>(number);
}

// Hexadecimal digits only, no blank, prefix or suffix; nullopt for anything else.
std::optional<unsigned> hexDigits(const std::string &text)
{
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        const int digit = static_cast<unsigned char>(c) < 128 ? hexDigitValue(c) : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// A byte: a JSON number 0 to 255, or a text of hexadecimal digits ("FF").
std::uint8_t byteOf(const Json &value, const std::string &key)
{
    if (value.is_string()) {
        const auto number = hexDigits(value.get<std::string>());
        if (!number || *number > 0xFF)
            throw Refused{key, "must be a byte: a number 0 to 255 or hexadecimal digits 0 to FF, "
                               "not \"" +
                                   value.get<std::string>() + "\""};
        return static_cast<std::uint8_t>(*number);
    }
    if (!value.is_number())
        throw Refused{key, "must be a byte: a number 0 to 255 or hexadecimal digits 0 to FF"};
    return static_cast<std::uint8_t>(wholeOf(value, key, 0, 255));
}

// address (hexadecimal text 00 to 1F) -> byte
std::vector<std::pair<int, std::uint8_t>> memoryOf(const Json &value, const std::string &key)
{
    const Json &object = objectOf(value, key);
    std::vector<std::pair<int, std::uint8_t>> cells;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string cellKey = key + "." + it.key();
        const auto address = hexDigits(it.key());
        if (!address)
            throw Refused{cellKey, "an address is a text of hexadecimal digits, 00 to 1F"};
        if (*address >= static_cast<unsigned>(kMemoryWords))
            throw Refused{cellKey, "the address is beyond 1FH"};
        cells.emplace_back(static_cast<int>(*address), byteOf(it.value(), cellKey));
    }
    return cells;
}

std::vector<std::uint8_t> bytesOf(const Json &value, const std::string &key)
{
    std::vector<std::uint8_t> bytes;
    const Json &array = arrayOf(value, key);
    for (std::size_t i = 0; i < array.size(); ++i)
        bytes.push_back(byteOf(array[i], key + "[" + std::to_string(i) + "]"));
    return bytes;
}

double secondsOf(const Json &value, const std::string &key)
{
    const double seconds = numberOf(value, key);
    if (seconds < 0)
        throw Refused{key, "a time cannot be negative"};
    if (seconds > kMaxDeviceSeconds)
        throw Refused{key, "at most 36000 seconds"};
    return seconds;
}

bool isPadCode(std::uint8_t code)
{
    for (int digit = 0; digit < kPadDigitKeys; ++digit)
        if (digitKeyCode(digit) == code)
            return true;
    for (int index = 0; index < kPadFunctionKeys; ++index)
        if (functionKeyCode(index) == code)
            return true;
    return false;
}

PlantSetup plantOf(const Json &value, const std::string &key)
{
    const Json &object = objectOf(value, key);
    checkKeys(object, {"seconds", "ambient", "start"}, key + ".");
    if (!has(object, "seconds"))
        throw Refused{key + ".seconds", "is missing: how many simulated seconds to run"};
    PlantSetup plant;
    const double seconds = secondsOf(member(object, "seconds"), key + ".seconds");
    plant.steps = std::llround(seconds * 1000.0 / kPlantTickMs);
    if (plant.steps < 1)
        throw Refused{key + ".seconds", "must be at least 0.2 (one plant step)"};
    auto temperature = [&](const char *name) {
        const std::string where = key + "." + name;
        const Json &field = member(object, name);
        if (!field.is_number() || !std::isfinite(field.get<double>()))
            throw Refused{where, "must be a finite number of degrees"};
        if (std::fabs(field.get<double>()) > 1e6)
            throw Refused{where, "must lie within -1000000 to 1000000 degrees"};
        return static_cast<float>(field.get<double>());
    };
    if (has(object, "ambient"))
        plant.ambient = temperature("ambient");
    // The oil starts at the ambient temperature unless told otherwise, as in the plant window.
    plant.start = has(object, "start") ? temperature("start") : plant.ambient;
    return plant;
}

PadSetup padOf(const Json &value, const std::string &key)
{
    const Json &object = objectOf(value, key);
    checkKeys(object, {"keys", "seconds"}, key + ".");
    PadSetup pad;
    if (has(object, "seconds")) {
        const double seconds = secondsOf(member(object, "seconds"), key + ".seconds");
        pad.durationMs = std::llround(seconds * 1000.0 / kPhaseMs) * kPhaseMs;
        if (pad.durationMs < kPadTickMs)
            throw Refused{key + ".seconds", "must be at least 0.01 (one pad exchange)"};
    }
    const Json &keys = arrayOf(member(object, "keys"), key + ".keys");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string where = key + ".keys[" + std::to_string(i) + "]";
        const Json &entry = arrayOf(keys[i], where);
        if (entry.size() != 3)
            throw Refused{where, "a key is [t_ms, code, hold_ms]"};
        auto milliseconds = [&](int at, const char *name) {
            const std::string field = where + "." + name;
            const double ms = numberOf(entry[at], field);
            if (ms < 0)
                throw Refused{field, "a time cannot be negative"};
            if (ms > kMaxDeviceSeconds * 1000.0)
                throw Refused{field, "at most 36000000 ms"};
            return std::llround(ms);
        };
        PadKey padKey;
        padKey.atMs = milliseconds(0, "t_ms");
        padKey.code = byteOf(entry[1], where + ".code");
        if (!isPadCode(padKey.code))
            throw Refused{where + ".code",
                          "the pad cannot send " + hexText(padKey.code) +
                              "H: its keys send 80H to 8FH, 90H, A0H, B0H, C0H, D0H and E0H"};
        padKey.holdMs = milliseconds(2, "hold_ms");
        if (padKey.holdMs <= 0)
            throw Refused{where + ".hold_ms", "a key is held for more than 0 ms"};
        pad.keys.push_back(padKey);
    }
    return pad;
}

TemperatureExpect temperatureOf(const Json &value, const std::string &key)
{
    const Json &object = objectOf(value, key);
    checkKeys(object, {"from_s", "to_s", "within", "settle_s"}, key + ".");
    TemperatureExpect expect;
    const Json &within = arrayOf(member(object, "within"), key + ".within");
    if (within.size() != 2)
        throw Refused{key + ".within", "is [lowest, highest] in degrees"};
    expect.lo = numberOf(within[0], key + ".within[0]");
    expect.hi = numberOf(within[1], key + ".within[1]");
    if (expect.lo > expect.hi)
        throw Refused{key + ".within", "the lowest temperature is above the highest"};
    if (has(object, "from_s"))
        expect.fromS = secondsOf(member(object, "from_s"), key + ".from_s");
    if (has(object, "to_s"))
        expect.toS = secondsOf(member(object, "to_s"), key + ".to_s");
    if (has(object, "settle_s"))
        expect.settleS = secondsOf(member(object, "settle_s"), key + ".settle_s");
    if (expect.fromS && expect.toS && *expect.fromS > *expect.toS)
        throw Refused{key + ".from_s", "the span starts after it ends (to_s)"};
    if (!expect.fromS && !expect.toS && !expect.settleS)
        throw Refused{key, "needs from_s and to_s (a span), settle_s, or both"};
    return expect;
}

Expect expectOf(const Json &value, const ExerciseTest &test)
{
    const Json &object = objectOf(value, "expect");
    checkKeys(object,
              {"halted", "outputs", "acc", "carry", "z", "mem", "max_phases_used", "temperature",
               "settle_s", "display"},
              "expect.");
    if (object.empty())
        throw Refused{"expect", "holds no check: the test would pass whatever the program does"};
    Expect expect;
    if (has(object, "halted"))
        expect.halted = boolOf(member(object, "halted"), "expect.halted");
    if (has(object, "outputs"))
        expect.outputs = bytesOf(member(object, "outputs"), "expect.outputs");
    if (has(object, "acc"))
        expect.acc = byteOf(member(object, "acc"), "expect.acc");
    if (has(object, "carry"))
        expect.carry = boolOf(member(object, "carry"), "expect.carry");
    if (has(object, "z"))
        expect.z = boolOf(member(object, "z"), "expect.z");
    if (has(object, "mem"))
        expect.mem = memoryOf(member(object, "mem"), "expect.mem");
    if (has(object, "max_phases_used"))
        expect.maxPhasesUsed = wholeOf(member(object, "max_phases_used"), "expect.max_phases_used",
                                       0, kMaxPhasesLimit);
    if (has(object, "temperature")) {
        if (!test.plant)
            throw Refused{"expect.temperature", "only a test with the plant device has one"};
        expect.temperature = temperatureOf(member(object, "temperature"), "expect.temperature");
    }
    // settle_s may also stand beside temperature; it then uses temperature's "within".
    if (has(object, "settle_s")) {
        if (!expect.temperature)
            throw Refused{"expect.settle_s", "needs expect.temperature with its \"within\""};
        if (expect.temperature->settleS)
            throw Refused{"expect.settle_s", "is given twice (also in expect.temperature)"};
        expect.temperature->settleS = secondsOf(member(object, "settle_s"), "expect.settle_s");
    }
    if (has(object, "display")) {
        if (!test.pad)
            throw Refused{"expect.display", "only a test with the pad device has one"};
        expect.display = byteOf(member(object, "display"), "expect.display");
    }
    return expect;
}

ExerciseTest testOf(const Json &object)
{
    ExerciseTest test;
    test.name = textOf(member(object, "name"));
    checkKeys(object, {"name", "points", "memory", "input", "inputs", "device", "expect"}, "");
    if (has(object, "points")) {
        test.points = numberOf(member(object, "points"), "points");
        if (test.points < 0 || test.points > kMaxPoints)
            throw Refused{"points", "must be a number from 0 to 1000000"};
    }
    if (has(object, "memory"))
        test.memory = memoryOf(member(object, "memory"), "memory");
    if (has(object, "input") && has(object, "inputs"))
        throw Refused{"inputs", "a test has either input or inputs, not both"};
    if (has(object, "input"))
        test.input = byteOf(member(object, "input"), "input");
    if (has(object, "inputs")) {
        test.inputs = bytesOf(member(object, "inputs"), "inputs");
        if (test.inputs.empty())
            throw Refused{"inputs", "holds no value"};
    }
    if (has(object, "device")) {
        const Json &device = objectOf(member(object, "device"), "device");
        checkKeys(device, {"plant", "pad"}, "device.");
        if (device.size() != 1)
            throw Refused{"device", "names one device: plant or pad"};
        if (has(object, "input") || has(object, "inputs"))
            throw Refused{"device", "the device drives the input port: no input or inputs"};
        if (has(device, "plant"))
            test.plant = plantOf(member(device, "plant"), "device.plant");
        else
            test.pad = padOf(member(device, "pad"), "device.pad");
    }
    if (!has(object, "expect"))
        throw Refused{"expect", "is missing: what the program must do"};
    test.expect = expectOf(member(object, "expect"), test);
    return test;
}

// The reader's own words without its prefix ("[json.exception...] parse error at line 2,
// column 13: "): the line is given separately.
std::string parseErrorText(const std::string &what)
{
    const std::size_t column = what.find("column ");
    const std::size_t colon = column == std::string::npos ? column : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Blank: nothing but spaces, tabs, line ends or ideographic spaces.
bool isBlank(const std::string &text)
{
    std::string_view rest = text;
    while (!rest.empty()) {
        if (rest.starts_with("\u3000"))
            rest.remove_prefix(3);
        else if (std::string_view(" \t\r\n\f\v").find(rest.front()) != std::string_view::npos)
            rest.remove_prefix(1);
        else
            return false;
    }
    return true;
}

} // namespace

double Exercise::maxScore() const
{
    double sum = 0;
    for (const ExerciseTest &test : tests)
        sum += test.points;
    return sum;
}

ExerciseRead parseExercise(std::string_view json, const std::string &fileName)
{
    ExerciseRead read;
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error &error) {
        // The position is in bytes; a line number is what a teacher's editor shows.
        const std::size_t at = std::min<std::size_t>(error.byte ? error.byte - 1 : 0, json.size());
        const int line = 1 + static_cast<int>(std::count(json.begin(), json.begin() + at, '\n'));
        read.error = fileName + ": not JSON (line " + std::to_string(line) +
                     "): " + parseErrorText(error.what());
        return read;
    } catch (const Json::exception &error) {
        // A number too large for a double ("1e999"): the reader gives no position for it.
        const std::string what = error.what();
        const std::size_t prefix = what.find("] ");
        read.error = fileName + ": not JSON: " +
                     (prefix == std::string::npos ? what : what.substr(prefix + 2));
        return read;
    }
    if (!root.is_object()) {
        read.error =
            fileName + ": the exercise is a JSON object {\"title\": ..., \"tests\": [...]}";
        return read;
    }
    Exercise exercise;
    std::string testName;
    try {
        checkKeys(root, {"title", "max_phases", "tests"}, "");
        if (has(root, "title")) {
            if (!member(root, "title").is_string())
                throw Refused{"title", "must be a text"};
            exercise.title = textOf(member(root, "title"));
        }
        if (has(root, "max_phases"))
            exercise.maxPhases =
                wholeOf(member(root, "max_phases"), "max_phases", 1, kMaxPhasesLimit);
        const Json &tests = arrayOf(member(root, "tests"), "tests");
        if (tests.empty())
            throw Refused{"tests", "holds no test"};
        std::set<std::string> names;
        for (std::size_t i = 0; i < tests.size(); ++i) {
            const std::string where = "tests[" + std::to_string(i) + "]";
            const Json &object = objectOf(tests[i], where);
            if (!member(object, "name").is_string() || isBlank(textOf(member(object, "name"))))
                throw Refused{where + ".name", "every test has a name (a text)"};
            testName = textOf(member(object, "name"));
            if (!names.insert(testName).second)
                throw Refused{"name", "two tests have this name"};
            exercise.tests.push_back(testOf(object));
            testName.clear();
        }
    } catch (const Refused &refused) {
        read.error = fileName + ": " + (testName.empty() ? "" : "test \"" + testName + "\": ") +
                     "key " + refused.key + ": " + refused.what;
        return read;
    }
    read.exercise = std::move(exercise);
    return read;
}

} // namespace zanto
