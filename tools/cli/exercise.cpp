#include "tools/cli/exercise.h"

#include "common/hextext.h"
#include "devices/pad/pad_model.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <set>

namespace zanto {

namespace {

inline constexpr long long kMaxPhasesLimit = 1'000'000'000LL;
// Ten simulated hours: far beyond any exercise, yet a run that ends.
inline constexpr double kMaxDeviceSeconds = 36000.0;
inline constexpr double kMaxPoints = 1e6;
inline constexpr qint64 kMaxExerciseBytes = 4 * 1024 * 1024;

// A mistake found while reading; the message is built where the file, test and key are known.
struct Refused {
    std::string key;
    std::string what;
};

std::string str(const QString &text)
{
    return text.toStdString();
}

void checkKeys(const QJsonObject &object, std::initializer_list<const char *> known,
               const std::string &where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char *key : known)
            found = found || it.key() == QLatin1String(key);
        if (!found)
            throw Refused{where + str(it.key()), "unknown key"};
    }
}

QJsonObject objectOf(const QJsonValue &value, const std::string &key)
{
    if (!value.isObject())
        throw Refused{key, "must be an object"};
    return value.toObject();
}

QJsonArray arrayOf(const QJsonValue &value, const std::string &key)
{
    if (!value.isArray())
        throw Refused{key, "must be a list"};
    return value.toArray();
}

bool boolOf(const QJsonValue &value, const std::string &key)
{
    if (!value.isBool())
        throw Refused{key, "must be true or false"};
    return value.toBool();
}

double numberOf(const QJsonValue &value, const std::string &key)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        throw Refused{key, "must be a finite number"};
    return value.toDouble();
}

long long wholeOf(const QJsonValue &value, const std::string &key, long long lo, long long hi)
{
    const double number = value.isDouble() ? value.toDouble() : NAN;
    if (!std::isfinite(number) || std::floor(number) != number || number < double(lo) ||
        number > double(hi))
        throw Refused{key, "must be a whole number from " + std::to_string(lo) + " to " +
                               std::to_string(hi)};
    return static_cast<long long>(number);
}

// Hexadecimal digits only, no blank, prefix or suffix; nullopt for anything else.
std::optional<unsigned> hexDigits(const QString &text)
{
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    unsigned value = 0;
    for (QChar c : text) {
        const int digit = c.unicode() < 128 ? hexDigitValue(static_cast<char>(c.unicode())) : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// A byte: a JSON number 0 to 255, or a text of hexadecimal digits ("FF").
std::uint8_t byteOf(const QJsonValue &value, const std::string &key)
{
    if (value.isString()) {
        const auto number = hexDigits(value.toString());
        if (!number || *number > 0xFF)
            throw Refused{key, "must be a byte: a number 0 to 255 or hexadecimal digits 0 to FF, "
                               "not \"" + str(value.toString()) + "\""};
        return static_cast<std::uint8_t>(*number);
    }
    if (!value.isDouble())
        throw Refused{key, "must be a byte: a number 0 to 255 or hexadecimal digits 0 to FF"};
    return static_cast<std::uint8_t>(wholeOf(value, key, 0, 255));
}

// address (hexadecimal text 00 to 1F) -> byte
std::vector<std::pair<int, std::uint8_t>> memoryOf(const QJsonValue &value, const std::string &key)
{
    const QJsonObject object = objectOf(value, key);
    std::vector<std::pair<int, std::uint8_t>> cells;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string cellKey = key + "." + str(it.key());
        const auto address = hexDigits(it.key());
        if (!address)
            throw Refused{cellKey, "an address is a text of hexadecimal digits, 00 to 1F"};
        if (*address >= static_cast<unsigned>(kMemoryWords))
            throw Refused{cellKey, "the address is beyond 1FH"};
        cells.emplace_back(static_cast<int>(*address), byteOf(it.value(), cellKey));
    }
    return cells;
}

std::vector<std::uint8_t> bytesOf(const QJsonValue &value, const std::string &key)
{
    std::vector<std::uint8_t> bytes;
    const QJsonArray array = arrayOf(value, key);
    for (qsizetype i = 0; i < array.size(); ++i)
        bytes.push_back(byteOf(array[i], key + "[" + std::to_string(i) + "]"));
    return bytes;
}

double secondsOf(const QJsonValue &value, const std::string &key)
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

PlantSetup plantOf(const QJsonValue &value, const std::string &key)
{
    const QJsonObject object = objectOf(value, key);
    checkKeys(object, {"seconds", "ambient", "start"}, key + ".");
    if (!object.contains(QLatin1String("seconds")))
        throw Refused{key + ".seconds", "is missing: how many simulated seconds to run"};
    PlantSetup plant;
    const double seconds = secondsOf(object["seconds"], key + ".seconds");
    plant.steps = std::llround(seconds * 1000.0 / kPlantTickMs);
    if (plant.steps < 1)
        throw Refused{key + ".seconds", "must be at least 0.2 (one plant step)"};
    auto temperature = [&](const char *name) {
        const std::string where = key + "." + name;
        const QJsonValue field = object[QLatin1String(name)];
        if (!field.isDouble() || !std::isfinite(field.toDouble()))
            throw Refused{where, "must be a finite number of degrees"};
        if (std::fabs(field.toDouble()) > 1e6)
            throw Refused{where, "must lie within -1000000 to 1000000 degrees"};
        return static_cast<float>(field.toDouble());
    };
    if (object.contains(QLatin1String("ambient")))
        plant.ambient = temperature("ambient");
    // The oil starts at the ambient temperature unless told otherwise, as in the plant window.
    plant.start = object.contains(QLatin1String("start")) ? temperature("start") : plant.ambient;
    return plant;
}

PadSetup padOf(const QJsonValue &value, const std::string &key)
{
    const QJsonObject object = objectOf(value, key);
    checkKeys(object, {"keys", "seconds"}, key + ".");
    PadSetup pad;
    if (object.contains(QLatin1String("seconds"))) {
        const double seconds = secondsOf(object["seconds"], key + ".seconds");
        pad.durationMs = std::llround(seconds * 1000.0 / kPhaseMs) * kPhaseMs;
        if (pad.durationMs < kPadTickMs)
            throw Refused{key + ".seconds", "must be at least 0.01 (one pad exchange)"};
    }
    const QJsonArray keys = arrayOf(object["keys"], key + ".keys");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const std::string where = key + ".keys[" + std::to_string(i) + "]";
        const QJsonArray entry = arrayOf(keys[i], where);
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

TemperatureExpect temperatureOf(const QJsonValue &value, const std::string &key)
{
    const QJsonObject object = objectOf(value, key);
    checkKeys(object, {"from_s", "to_s", "within", "settle_s"}, key + ".");
    TemperatureExpect expect;
    const QJsonArray within = arrayOf(object["within"], key + ".within");
    if (within.size() != 2)
        throw Refused{key + ".within", "is [lowest, highest] in degrees"};
    expect.lo = numberOf(within[0], key + ".within[0]");
    expect.hi = numberOf(within[1], key + ".within[1]");
    if (expect.lo > expect.hi)
        throw Refused{key + ".within", "the lowest temperature is above the highest"};
    if (object.contains(QLatin1String("from_s")))
        expect.fromS = secondsOf(object["from_s"], key + ".from_s");
    if (object.contains(QLatin1String("to_s")))
        expect.toS = secondsOf(object["to_s"], key + ".to_s");
    if (object.contains(QLatin1String("settle_s")))
        expect.settleS = secondsOf(object["settle_s"], key + ".settle_s");
    if (expect.fromS && expect.toS && *expect.fromS > *expect.toS)
        throw Refused{key + ".from_s", "the span starts after it ends (to_s)"};
    if (!expect.fromS && !expect.toS && !expect.settleS)
        throw Refused{key, "needs from_s and to_s (a span), settle_s, or both"};
    return expect;
}

Expect expectOf(const QJsonValue &value, const ExerciseTest &test)
{
    const QJsonObject object = objectOf(value, "expect");
    checkKeys(object, {"halted", "outputs", "acc", "carry", "z", "mem", "max_phases_used",
                       "temperature", "settle_s", "display"},
              "expect.");
    if (object.isEmpty())
        throw Refused{"expect", "holds no check: the test would pass whatever the program does"};
    Expect expect;
    if (object.contains(QLatin1String("halted")))
        expect.halted = boolOf(object["halted"], "expect.halted");
    if (object.contains(QLatin1String("outputs")))
        expect.outputs = bytesOf(object["outputs"], "expect.outputs");
    if (object.contains(QLatin1String("acc")))
        expect.acc = byteOf(object["acc"], "expect.acc");
    if (object.contains(QLatin1String("carry")))
        expect.carry = boolOf(object["carry"], "expect.carry");
    if (object.contains(QLatin1String("z")))
        expect.z = boolOf(object["z"], "expect.z");
    if (object.contains(QLatin1String("mem")))
        expect.mem = memoryOf(object["mem"], "expect.mem");
    if (object.contains(QLatin1String("max_phases_used")))
        expect.maxPhasesUsed =
            wholeOf(object["max_phases_used"], "expect.max_phases_used", 0, kMaxPhasesLimit);
    if (object.contains(QLatin1String("temperature"))) {
        if (!test.plant)
            throw Refused{"expect.temperature", "only a test with the plant device has one"};
        expect.temperature = temperatureOf(object["temperature"], "expect.temperature");
    }
    // settle_s may also stand beside temperature; it then uses temperature's "within".
    if (object.contains(QLatin1String("settle_s"))) {
        if (!expect.temperature)
            throw Refused{"expect.settle_s", "needs expect.temperature with its \"within\""};
        if (expect.temperature->settleS)
            throw Refused{"expect.settle_s", "is given twice (also in expect.temperature)"};
        expect.temperature->settleS = secondsOf(object["settle_s"], "expect.settle_s");
    }
    if (object.contains(QLatin1String("display"))) {
        if (!test.pad)
            throw Refused{"expect.display", "only a test with the pad device has one"};
        expect.display = byteOf(object["display"], "expect.display");
    }
    return expect;
}

ExerciseTest testOf(const QJsonObject &object)
{
    ExerciseTest test;
    test.name = str(object["name"].toString());
    checkKeys(object, {"name", "points", "memory", "input", "inputs", "device", "expect"}, "");
    if (object.contains(QLatin1String("points"))) {
        test.points = numberOf(object["points"], "points");
        if (test.points < 0 || test.points > kMaxPoints)
            throw Refused{"points", "must be a number from 0 to 1000000"};
    }
    if (object.contains(QLatin1String("memory")))
        test.memory = memoryOf(object["memory"], "memory");
    if (object.contains(QLatin1String("input")) && object.contains(QLatin1String("inputs")))
        throw Refused{"inputs", "a test has either input or inputs, not both"};
    if (object.contains(QLatin1String("input")))
        test.input = byteOf(object["input"], "input");
    if (object.contains(QLatin1String("inputs"))) {
        test.inputs = bytesOf(object["inputs"], "inputs");
        if (test.inputs.empty())
            throw Refused{"inputs", "holds no value"};
    }
    if (object.contains(QLatin1String("device"))) {
        const QJsonObject device = objectOf(object["device"], "device");
        checkKeys(device, {"plant", "pad"}, "device.");
        if (device.size() != 1)
            throw Refused{"device", "names one device: plant or pad"};
        if (object.contains(QLatin1String("input")) || object.contains(QLatin1String("inputs")))
            throw Refused{"device", "the device drives the input port: no input or inputs"};
        if (device.contains(QLatin1String("plant")))
            test.plant = plantOf(device["plant"], "device.plant");
        else
            test.pad = padOf(device["pad"], "device.pad");
    }
    if (!object.contains(QLatin1String("expect")))
        throw Refused{"expect", "is missing: what the program must do"};
    test.expect = expectOf(object["expect"], test);
    return test;
}

} // namespace

double Exercise::maxScore() const
{
    double sum = 0;
    for (const ExerciseTest &test : tests)
        sum += test.points;
    return sum;
}

ExerciseRead parseExercise(const QByteArray &json, const std::string &fileName)
{
    ExerciseRead read;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // The offset is in bytes; a line number is what a teacher's editor shows.
        const int line = 1 + static_cast<int>(json.left(parseError.offset).count('\n'));
        read.error = fileName + ": not JSON (line " + std::to_string(line) + "): " +
                     str(parseError.errorString());
        return read;
    }
    if (!document.isObject()) {
        read.error = fileName + ": the exercise is a JSON object {\"title\": ..., \"tests\": [...]}";
        return read;
    }
    const QJsonObject root = document.object();
    Exercise exercise;
    std::string testName;
    try {
        checkKeys(root, {"title", "max_phases", "tests"}, "");
        if (root.contains(QLatin1String("title"))) {
            if (!root["title"].isString())
                throw Refused{"title", "must be a text"};
            exercise.title = str(root["title"].toString());
        }
        if (root.contains(QLatin1String("max_phases")))
            exercise.maxPhases = wholeOf(root["max_phases"], "max_phases", 1, kMaxPhasesLimit);
        const QJsonArray tests = arrayOf(root["tests"], "tests");
        if (tests.isEmpty())
            throw Refused{"tests", "holds no test"};
        std::set<std::string> names;
        for (qsizetype i = 0; i < tests.size(); ++i) {
            const std::string where = "tests[" + std::to_string(i) + "]";
            const QJsonObject object = objectOf(tests[i], where);
            if (!object["name"].isString() || object["name"].toString().trimmed().isEmpty())
                throw Refused{where + ".name", "every test has a name (a text)"};
            testName = str(object["name"].toString());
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

ExerciseRead readExercise(const QString &path)
{
    const std::string name = str(path);
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        ExerciseRead read;
        read.error = name + ": " + (QFileInfo::exists(path) ? "not a regular file"
                                                            : "no such file");
        return read;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        ExerciseRead read;
        read.error = name + ": cannot read: " + str(file.errorString());
        return read;
    }
    const QByteArray bytes = file.read(kMaxExerciseBytes + 1);
    if (bytes.size() > kMaxExerciseBytes) {
        ExerciseRead read;
        read.error = name + ": larger than 4 MiB; not an exercise file";
        return read;
    }
    return parseExercise(bytes, name);
}

} // namespace zanto
