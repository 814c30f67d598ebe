#include "grading/exercise.h"

#include "common/hextext.h"
#include "devices/pad/pad_model.h"
#include "grading/duplicate_keys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    if (!object.is_object())
        return absent;
    const auto it = object.find(key);
    return it == object.end() ? absent : *it;
}

bool has(const Json &object, const char *key)
{
    return object.is_object() && object.contains(key);
}

std::string textOf(const Json &value)
{
    return value.is_string() ? value.get<std::string>() : std::string();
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

// The checks of an exercise file. The first mistake found is kept, and every reading after it
// stops at once: each step returns as soon as refused is set, so that nothing reads a value of
// a kind it was not checked to be. (The web edition's module is built without exceptions.)
class Reader {
public:
    std::optional<Refused> refused;

    bool fail(std::string key, std::string what)
    {
        if (!refused)
            refused = Refused{std::move(key), std::move(what)};
        return false;
    }

    bool checkKeys(const Json &object, std::initializer_list<const char *> known,
                   const std::string &where)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const bool found = std::any_of(known.begin(), known.end(),
                                           [&](const char *key) { return it.key() == key; });
            if (!found)
                return fail(where + it.key(), "unknown key");
        }
        return true;
    }

    bool isObject(const Json &value, const std::string &key)
    {
        return value.is_object() || fail(key, "must be an object");
    }

    bool isArray(const Json &value, const std::string &key)
    {
        return value.is_array() || fail(key, "must be a list");
    }

    std::optional<bool> boolOf(const Json &value, const std::string &key)
    {
        if (!value.is_boolean())
            return fail(key, "must be true or false"), std::nullopt;
        return value.get<bool>();
    }

    std::optional<double> numberOf(const Json &value, const std::string &key)
    {
        if (!value.is_number() || !std::isfinite(value.get<double>()))
            return fail(key, "must be a finite number"), std::nullopt;
        return value.get<double>();
    }

    std::optional<long long> wholeOf(const Json &value, const std::string &key, long long lo,
                                     long long hi)
    {
        const double number = value.is_number() ? value.get<double>() : NAN;
        if (!std::isfinite(number) || std::floor(number) != number || number < double(lo) ||
            number > double(hi))
            return fail(key, "must be a whole number from " + std::to_string(lo) + " to " +
                                 std::to_string(hi)),
                   std::nullopt;
        return static_cast<long long>(number);
    }

    // A byte: a JSON number 0 to 255, or a text of hexadecimal digits ("FF").
    std::optional<std::uint8_t> byteOf(const Json &value, const std::string &key)
    {
        if (value.is_string()) {
            const auto number = hexDigits(value.get<std::string>());
            if (!number || *number > 0xFF)
                return fail(key, "must be a byte: a number 0 to 255 or hexadecimal digits 0 to "
                                 "FF, not \"" +
                                     value.get<std::string>() + "\""),
                       std::nullopt;
            return static_cast<std::uint8_t>(*number);
        }
        if (!value.is_number())
            return fail(key, "must be a byte: a number 0 to 255 or hexadecimal digits 0 to FF"),
                   std::nullopt;
        const auto whole = wholeOf(value, key, 0, 255);
        if (!whole)
            return std::nullopt;
        return static_cast<std::uint8_t>(*whole);
    }

    // address (hexadecimal text 00 to 1F) -> byte
    std::vector<std::pair<int, std::uint8_t>> memoryOf(const Json &value, const std::string &key)
    {
        std::vector<std::pair<int, std::uint8_t>> cells;
        if (!isObject(value, key))
            return cells;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string cellKey = key + "." + it.key();
            const auto address = hexDigits(it.key());
            if (!address)
                return fail(cellKey, "an address is a text of hexadecimal digits, 00 to 1F"), cells;
            if (*address >= static_cast<unsigned>(kMemoryWords))
                return fail(cellKey, "the address is beyond 1FH"), cells;
            const auto byte = byteOf(it.value(), cellKey);
            if (!byte)
                return cells;
            cells.emplace_back(static_cast<int>(*address), *byte);
        }
        return cells;
    }

    std::vector<std::uint8_t> bytesOf(const Json &value, const std::string &key)
    {
        std::vector<std::uint8_t> bytes;
        if (!isArray(value, key))
            return bytes;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const auto byte = byteOf(value[i], key + "[" + std::to_string(i) + "]");
            if (!byte)
                return bytes;
            bytes.push_back(*byte);
        }
        return bytes;
    }

    std::optional<double> secondsOf(const Json &value, const std::string &key)
    {
        const auto seconds = numberOf(value, key);
        if (!seconds)
            return std::nullopt;
        if (*seconds < 0)
            return fail(key, "a time cannot be negative"), std::nullopt;
        if (*seconds > kMaxDeviceSeconds)
            return fail(key, "at most 36000 seconds"), std::nullopt;
        return seconds;
    }

    std::optional<float> temperatureOf(const Json &object, const char *name, const std::string &key)
    {
        const std::string where = key + "." + name;
        const Json &field = member(object, name);
        if (!field.is_number() || !std::isfinite(field.get<double>()))
            return fail(where, "must be a finite number of degrees"), std::nullopt;
        if (std::fabs(field.get<double>()) > 1e6)
            return fail(where, "must lie within -1000000 to 1000000 degrees"), std::nullopt;
        return static_cast<float>(field.get<double>());
    }

    std::optional<PlantSetup> plantOf(const Json &object, const std::string &key)
    {
        if (!isObject(object, key) ||
            !checkKeys(object, {"seconds", "ambient", "start"}, key + "."))
            return std::nullopt;
        if (!has(object, "seconds"))
            return fail(key + ".seconds", "is missing: how many simulated seconds to run"),
                   std::nullopt;
        PlantSetup plant;
        const auto seconds = secondsOf(member(object, "seconds"), key + ".seconds");
        if (!seconds)
            return std::nullopt;
        plant.steps = std::llround(*seconds * 1000.0 / kPlantTickMs);
        if (plant.steps < 1)
            return fail(key + ".seconds", "must be at least 0.2 (one plant step)"), std::nullopt;
        if (has(object, "ambient")) {
            const auto ambient = temperatureOf(object, "ambient", key);
            if (!ambient)
                return std::nullopt;
            plant.ambient = *ambient;
        }
        // The oil starts at the ambient temperature unless told otherwise, as in the plant window.
        plant.start = plant.ambient;
        if (has(object, "start")) {
            const auto start = temperatureOf(object, "start", key);
            if (!start)
                return std::nullopt;
            plant.start = *start;
        }
        return plant;
    }

    std::optional<long long> millisecondsOf(const Json &value, const std::string &field)
    {
        const auto ms = numberOf(value, field);
        if (!ms)
            return std::nullopt;
        if (*ms < 0)
            return fail(field, "a time cannot be negative"), std::nullopt;
        if (*ms > kMaxDeviceSeconds * 1000.0)
            return fail(field, "at most 36000000 ms"), std::nullopt;
        return std::llround(*ms);
    }

    std::optional<PadSetup> padOf(const Json &object, const std::string &key)
    {
        if (!isObject(object, key) || !checkKeys(object, {"keys", "seconds"}, key + "."))
            return std::nullopt;
        PadSetup pad;
        if (has(object, "seconds")) {
            const auto seconds = secondsOf(member(object, "seconds"), key + ".seconds");
            if (!seconds)
                return std::nullopt;
            pad.durationMs = std::llround(*seconds * 1000.0 / kPhaseMs) * kPhaseMs;
            if (pad.durationMs < kPadTickMs)
                return fail(key + ".seconds", "must be at least 0.01 (one pad exchange)"),
                       std::nullopt;
        }
        const Json &keys = member(object, "keys");
        if (!isArray(keys, key + ".keys"))
            return std::nullopt;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string where = key + ".keys[" + std::to_string(i) + "]";
            const Json &entry = keys[i];
            if (!isArray(entry, where))
                return std::nullopt;
            if (entry.size() != 3)
                return fail(where, "a key is [t_ms, code, hold_ms]"), std::nullopt;
            PadKey padKey;
            const auto atMs = millisecondsOf(entry[0], where + ".t_ms");
            if (!atMs)
                return std::nullopt;
            padKey.atMs = *atMs;
            const auto code = byteOf(entry[1], where + ".code");
            if (!code)
                return std::nullopt;
            padKey.code = *code;
            if (!isPadCode(padKey.code))
                return fail(where + ".code",
                            "the pad cannot send " + hexText(padKey.code) +
                                "H: its keys send 80H to 8FH, 90H, A0H, B0H, C0H, D0H and E0H"),
                       std::nullopt;
            const auto holdMs = millisecondsOf(entry[2], where + ".hold_ms");
            if (!holdMs)
                return std::nullopt;
            padKey.holdMs = *holdMs;
            if (padKey.holdMs <= 0)
                return fail(where + ".hold_ms", "a key is held for more than 0 ms"), std::nullopt;
            pad.keys.push_back(padKey);
        }
        return pad;
    }

    // A time of a temperature check, when it is given and right.
    bool optionalSeconds(const Json &object, const char *name, const std::string &key,
                         std::optional<double> &into)
    {
        if (!has(object, name))
            return true;
        into = secondsOf(member(object, name), key + "." + name);
        return into.has_value();
    }

    // settleBeside: settle_s stands beside temperature, which then needs no span of its own.
    std::optional<TemperatureExpect> temperatureExpectOf(const Json &object, const std::string &key,
                                                         bool settleBeside)
    {
        if (!isObject(object, key) ||
            !checkKeys(object, {"from_s", "to_s", "within", "settle_s"}, key + "."))
            return std::nullopt;
        TemperatureExpect expect;
        const Json &within = member(object, "within");
        if (!isArray(within, key + ".within"))
            return std::nullopt;
        if (within.size() != 2)
            return fail(key + ".within", "is [lowest, highest] in degrees"), std::nullopt;
        const auto lo = numberOf(within[0], key + ".within[0]");
        if (!lo)
            return std::nullopt;
        const auto hi = numberOf(within[1], key + ".within[1]");
        if (!hi)
            return std::nullopt;
        expect.lo = *lo;
        expect.hi = *hi;
        if (expect.lo > expect.hi)
            return fail(key + ".within", "the lowest temperature is above the highest"),
                   std::nullopt;
        if (!optionalSeconds(object, "from_s", key, expect.fromS) ||
            !optionalSeconds(object, "to_s", key, expect.toS) ||
            !optionalSeconds(object, "settle_s", key, expect.settleS))
            return std::nullopt;
        if (expect.fromS && expect.toS && *expect.fromS > *expect.toS)
            return fail(key + ".from_s", "the span starts after it ends (to_s)"), std::nullopt;
        if (!expect.fromS && !expect.toS && !expect.settleS && !settleBeside)
            return fail(key, "needs a span (from_s, to_s or both), settle_s, or both"),
                   std::nullopt;
        return expect;
    }

    std::optional<Expect> expectOf(const Json &object, const ExerciseTest &test)
    {
        if (!isObject(object, "expect") ||
            !checkKeys(object,
                       {"halted", "outputs", "acc", "carry", "z", "mem", "max_phases_used",
                        "temperature", "settle_s", "display"},
                       "expect."))
            return std::nullopt;
        if (object.empty())
            return fail("expect", "holds no check: the test would pass whatever the program does"),
                   std::nullopt;
        Expect expect;
        if (has(object, "halted") &&
            !(expect.halted = boolOf(member(object, "halted"), "expect.halted")))
            return std::nullopt;
        if (has(object, "outputs")) {
            expect.outputs = bytesOf(member(object, "outputs"), "expect.outputs");
            if (refused)
                return std::nullopt;
        }
        if (has(object, "acc") && !(expect.acc = byteOf(member(object, "acc"), "expect.acc")))
            return std::nullopt;
        if (has(object, "carry") &&
            !(expect.carry = boolOf(member(object, "carry"), "expect.carry")))
            return std::nullopt;
        if (has(object, "z") && !(expect.z = boolOf(member(object, "z"), "expect.z")))
            return std::nullopt;
        if (has(object, "mem")) {
            expect.mem = memoryOf(member(object, "mem"), "expect.mem");
            if (refused)
                return std::nullopt;
        }
        if (has(object, "max_phases_used") &&
            !(expect.maxPhasesUsed = wholeOf(member(object, "max_phases_used"),
                                             "expect.max_phases_used", 0, kMaxPhasesLimit)))
            return std::nullopt;
        if (has(object, "temperature")) {
            if (!test.plant)
                return fail("expect.temperature", "only a test with the plant device has one"),
                       std::nullopt;
            expect.temperature = temperatureExpectOf(member(object, "temperature"),
                                                     "expect.temperature", has(object, "settle_s"));
            if (!expect.temperature)
                return std::nullopt;
        }
        // settle_s may also stand beside temperature; it then uses temperature's "within".
        if (has(object, "settle_s")) {
            if (!expect.temperature)
                return fail("expect.settle_s", "needs expect.temperature with its \"within\""),
                       std::nullopt;
            if (expect.temperature->settleS)
                return fail("expect.settle_s", "is given twice (also in expect.temperature)"),
                       std::nullopt;
            expect.temperature->settleS = secondsOf(member(object, "settle_s"), "expect.settle_s");
            if (!expect.temperature->settleS)
                return std::nullopt;
        }
        // A time past the plant's run would name a span that never ran.
        if (expect.temperature && test.plant) {
            const double runS = double(test.plant->steps * kPlantTickMs) / 1000.0;
            const TemperatureExpect &t = *expect.temperature;
            for (const auto &[name, value] :
                 {std::pair{"from_s", t.fromS}, {"to_s", t.toS}, {"settle_s", t.settleS}})
                if (value && *value > runS + 1e-9) {
                    const bool beside = std::string_view(name) == "settle_s" &&
                                        has(object, "settle_s");
                    char seconds[32];
                    std::snprintf(seconds, sizeof seconds, "%g", runS);
                    return fail(std::string(beside ? "expect." : "expect.temperature.") + name,
                                std::string("is past the end of the plant's run (") + seconds +
                                    " s, device.plant.seconds)"),
                           std::nullopt;
                }
        }
        if (has(object, "display")) {
            if (!test.pad)
                return fail("expect.display", "only a test with the pad device has one"),
                       std::nullopt;
            if (!(expect.display = byteOf(member(object, "display"), "expect.display")))
                return std::nullopt;
        }
        return expect;
    }

    std::optional<Generation> generationOf(const Json &object)
    {
        if (!isObject(object, "generate") ||
            !checkKeys(object, {"count", "inputs", "seed", "points", "hidden"}, "generate."))
            return std::nullopt;
        Generation generation;
        const auto count = wholeOf(member(object, "count"), "generate.count", 1, 10000);
        if (!count)
            return std::nullopt;
        generation.count = *count;
        const Json &inputs = member(object, "inputs");
        if (!isObject(inputs, "generate.inputs") ||
            !checkKeys(inputs, {"count", "from", "to"}, "generate.inputs."))
            return std::nullopt;
        const auto inputCount = wholeOf(member(inputs, "count"), "generate.inputs.count", 0, 1000);
        if (!inputCount)
            return std::nullopt;
        if (*inputCount == 0)
            return fail("generate.inputs.count", "draws no input: at least 1"), std::nullopt;
        generation.inputCount = *inputCount;
        if (has(inputs, "from")) {
            const auto from = byteOf(member(inputs, "from"), "generate.inputs.from");
            if (!from)
                return std::nullopt;
            generation.from = *from;
        }
        if (has(inputs, "to")) {
            const auto to = byteOf(member(inputs, "to"), "generate.inputs.to");
            if (!to)
                return std::nullopt;
            generation.to = *to;
        }
        if (generation.from > generation.to)
            return fail("generate.inputs.from", "is above to: the range draws no input"),
                   std::nullopt;
        if (!has(object, "seed"))
            return fail("generate.seed", "is missing: the number every drawing starts from"),
                   std::nullopt;
        const auto seed = wholeOf(member(object, "seed"), "generate.seed", 0, 9007199254740991LL);
        if (!seed)
            return std::nullopt;
        generation.seed = static_cast<std::uint64_t>(*seed);
        if (has(object, "points")) {
            const auto points = numberOf(member(object, "points"), "generate.points");
            if (!points)
                return std::nullopt;
            if (*points < 0 || *points > kMaxPoints)
                return fail("generate.points", "must be a number from 0 to 1000000"), std::nullopt;
            generation.points = *points;
        }
        if (has(object, "hidden")) {
            const auto hidden = boolOf(member(object, "hidden"), "generate.hidden");
            if (!hidden)
                return std::nullopt;
            generation.hidden = *hidden;
        }
        return generation;
    }

    std::optional<ExerciseTest> testOf(const Json &object)
    {
        ExerciseTest test;
        test.name = textOf(member(object, "name"));
        if (!checkKeys(
                object,
                {"name", "points", "hidden", "memory", "input", "inputs", "device", "expect"}, ""))
            return std::nullopt;
        if (has(object, "hidden")) {
            const auto hidden = boolOf(member(object, "hidden"), "hidden");
            if (!hidden)
                return std::nullopt;
            test.hidden = *hidden;
        }
        if (has(object, "points")) {
            const auto points = numberOf(member(object, "points"), "points");
            if (!points)
                return std::nullopt;
            test.points = *points;
            if (test.points < 0 || test.points > kMaxPoints)
                return fail("points", "must be a number from 0 to 1000000"), std::nullopt;
        }
        if (has(object, "memory")) {
            test.memory = memoryOf(member(object, "memory"), "memory");
            if (refused)
                return std::nullopt;
        }
        if (has(object, "input") && has(object, "inputs"))
            return fail("inputs", "a test has either input or inputs, not both"), std::nullopt;
        if (has(object, "input") && !(test.input = byteOf(member(object, "input"), "input")))
            return std::nullopt;
        if (has(object, "inputs")) {
            test.inputs = bytesOf(member(object, "inputs"), "inputs");
            if (refused)
                return std::nullopt;
            if (test.inputs.empty())
                return fail("inputs", "holds no value"), std::nullopt;
        }
        if (has(object, "device")) {
            const Json &device = member(object, "device");
            if (!isObject(device, "device") || !checkKeys(device, {"plant", "pad"}, "device."))
                return std::nullopt;
            if (device.size() != 1)
                return fail("device", "names one device: plant or pad"), std::nullopt;
            if (has(object, "input") || has(object, "inputs"))
                return fail("device", "the device drives the input port: no input or inputs"),
                       std::nullopt;
            if (has(device, "plant")) {
                if (!(test.plant = plantOf(member(device, "plant"), "device.plant")))
                    return std::nullopt;
            } else if (!(test.pad = padOf(member(device, "pad"), "device.pad"))) {
                return std::nullopt;
            }
        }
        if (!has(object, "expect"))
            return fail("expect", "is missing: what the program must do"), std::nullopt;
        auto expect = expectOf(member(object, "expect"), test);
        if (!expect)
            return std::nullopt;
        test.expect = std::move(*expect);
        return test;
    }
};

// The reader's own words without its prefix ("[json.exception...] parse error at line 2,
// column 13: "): the line is given separately.
std::string parseErrorText(const std::string &what)
{
    const std::size_t column = what.find("column ");
    const std::size_t colon = column == std::string::npos ? column : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Builds the document as the parser reads it and keeps its first error, in place of the
// exception that the parser would throw.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    explicit DocumentBuilder(Json &root) : Base(root, false) {}

    // Every event passes the duplicate-key watch on its way to the document.
    bool start_object(std::size_t n) { return see(Event::object_start) && Base::start_object(n); }
    bool end_object() { return see(Event::object_end) && Base::end_object(); }
    bool start_array(std::size_t n) { return see(Event::array_start) && Base::start_array(n); }
    bool end_array() { return see(Event::array_end) && Base::end_array(); }
    bool key(Json::string_t &k)
    {
        duplicates.see(Event::key, Json(k));
        return Base::key(k);
    }
    bool null() { return see(Event::value) && Base::null(); }
    bool boolean(bool v) { return see(Event::value) && Base::boolean(v); }
    bool number_integer(Json::number_integer_t v)
    {
        return see(Event::value) && Base::number_integer(v);
    }
    bool number_unsigned(Json::number_unsigned_t v)
    {
        return see(Event::value) && Base::number_unsigned(v);
    }
    bool number_float(Json::number_float_t v, const Json::string_t &s)
    {
        return see(Event::value) && Base::number_float(v, s);
    }
    bool string(Json::string_t &v) { return see(Event::value) && Base::string(v); }
    bool binary(Json::binary_t &v) { return see(Event::value) && Base::binary(v); }

    bool parse_error(std::size_t position, const std::string &,
                     const nlohmann::detail::exception &ex)
    {
        failed = true;
        parseError = ex.id >= 100 && ex.id < 200; // a syntax error, with its position
        byte = position;
        what = ex.what();
        return false;
    }

    bool failed = false;
    bool parseError = false;
    std::size_t byte = 0;
    std::string what;
    DuplicateKeyWatch duplicates;

private:
    using Event = Json::parse_event_t;
    bool see(Event event)
    {
        duplicates.see(event, Json());
        return true;
    }
};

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
    DocumentBuilder builder(root);
    Json::sax_parse(json.begin(), json.end(), &builder);
    if (builder.failed && builder.parseError) {
        // The position is in bytes; a line number is what a teacher's editor shows.
        const std::size_t at =
            std::min<std::size_t>(builder.byte ? builder.byte - 1 : 0, json.size());
        const int line = 1 + static_cast<int>(std::count(json.begin(), json.begin() + at, '\n'));
        read.error = fileName + ": not JSON (line " + std::to_string(line) +
                     "): " + parseErrorText(builder.what);
        return read;
    }
    if (builder.failed) {
        // A number too large for a double ("1e999"): the reader gives no position for it.
        const std::string &what = builder.what;
        const std::size_t prefix = what.find("] ");
        read.error = fileName + ": not JSON: " +
                     (prefix == std::string::npos ? what : what.substr(prefix + 2));
        return read;
    }
    // The reader would keep the last of two values without a word; which one the teacher meant
    // is not for the grader to guess.
    if (builder.duplicates.first()) {
        read.error = fileName + ": key " + *builder.duplicates.first() + ": given twice";
        return read;
    }
    if (!root.is_object()) {
        read.error =
            fileName + ": the exercise is a JSON object {\"title\": ..., \"tests\": [...]}";
        return read;
    }
    Exercise exercise;
    std::string testName;
    Reader reader;
    [&] {
        if (!reader.checkKeys(
                root, {"title", "max_phases", "student_copy", "reference", "generate", "tests"},
                ""))
            return;
        if (has(root, "reference")) {
            const Json &reference = member(root, "reference");
            if (reference.is_string() && !isBlank(textOf(reference))) {
                // Beside the exercise and nowhere else: a file handed on cannot make the grader
                // read another folder's files.
                const std::string name = textOf(reference);
                if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
                    reader.fail("reference", "names a file beside the exercise, without a folder");
                    return;
                }
                exercise.referenceFile = name;
            } else if (reference.is_array()) {
                MachineCodeImage image;
                image.comment = "reference solution";
                image.words = reader.bytesOf(reference, "reference");
                if (reader.refused)
                    return;
                if (image.words.empty() || image.words.size() > std::size_t(kMachineCodeWords)) {
                    reader.fail("reference", "holds 1 to 30 words");
                    return;
                }
                exercise.reference = std::move(image);
            } else {
                reader.fail("reference",
                            "is a file name beside the exercise (\"solution.asm\") or a list of "
                            "words");
                return;
            }
        }
        if (has(root, "generate")) {
            const auto generation = reader.generationOf(member(root, "generate"));
            if (!generation)
                return;
            if (!has(root, "reference")) {
                reader.fail("generate", "needs a reference solution (key reference)");
                return;
            }
            exercise.generate = generation;
        }
        if (has(root, "student_copy")) {
            const Json &copy = member(root, "student_copy");
            if (!reader.isObject(copy, "student_copy") ||
                !reader.checkKeys(copy, {"hidden_tests", "hidden_points"}, "student_copy."))
                return;
            HiddenTests hidden;
            const auto count = reader.wholeOf(member(copy, "hidden_tests"),
                                              "student_copy.hidden_tests", 0, kMaxPhasesLimit);
            if (!count)
                return;
            hidden.count = *count;
            const auto points =
                reader.numberOf(member(copy, "hidden_points"), "student_copy.hidden_points");
            if (!points)
                return;
            if (*points < 0) {
                reader.fail("student_copy.hidden_points", "cannot be negative");
                return;
            }
            hidden.points = *points;
            exercise.studentCopy = hidden;
        }
        if (has(root, "title")) {
            if (!member(root, "title").is_string()) {
                reader.fail("title", "must be a text");
                return;
            }
            exercise.title = textOf(member(root, "title"));
        }
        if (has(root, "max_phases")) {
            const auto maxPhases =
                reader.wholeOf(member(root, "max_phases"), "max_phases", 1, kMaxPhasesLimit);
            if (!maxPhases)
                return;
            exercise.maxPhases = *maxPhases;
        }
        const Json &tests = member(root, "tests");
        if (!reader.isArray(tests, "tests"))
            return;
        // A students' copy of an exercise whose tests are all hidden shows none; generated tests
        // may be all there is.
        if (tests.empty() && !(exercise.studentCopy && exercise.studentCopy->count > 0) &&
            !exercise.generate) {
            reader.fail("tests", "holds no test");
            return;
        }
        std::set<std::string> names;
        for (std::size_t i = 0; i < tests.size(); ++i) {
            const std::string where = "tests[" + std::to_string(i) + "]";
            const Json &object = tests[i];
            if (!reader.isObject(object, where))
                return;
            if (!member(object, "name").is_string() || isBlank(textOf(member(object, "name")))) {
                reader.fail(where + ".name", "every test has a name (a text)");
                return;
            }
            testName = textOf(member(object, "name"));
            if (!names.insert(testName).second) {
                reader.fail("name", "two tests have this name");
                return;
            }
            auto test = reader.testOf(object);
            if (!test)
                return;
            if (test->hidden && exercise.studentCopy) {
                reader.fail("hidden", "a students' copy holds no hidden test");
                return;
            }
            exercise.tests.push_back(std::move(*test));
            testName.clear();
        }
    }();
    if (reader.refused) {
        read.error = fileName + ": " + (testName.empty() ? "" : "test \"" + testName + "\": ") +
                     "key " + reader.refused->key + ": " + reader.refused->what;
        return read;
    }
    if (exercise.reference) {
        const MachineCodeImage reference = *exercise.reference;
        read.error = completeWithReference(exercise, reference, fileName);
        if (!read.error.empty())
            return read;
    }
    read.exercise = std::move(exercise);
    return read;
}

} // namespace zanto
