// zanto-cli grade: exercises, submissions, devices in simulated time and the reports.
#include "grading/exercise_file.h"
#include "tools/cli/grade_command.h"
#include "tools/cli/tests/scratch_folder_test.h"
#include "grading/grade_report.h"
#include "grading/junit_report.h"
#include "grading/submission_file.h"
#include "tools/cli/run_command.h"

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace zanto;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

const std::string kExamples = ZANTO_EXAMPLES;

class Grade : public ScratchFolderTest {
protected:
    Grade() : ScratchFolderTest("zanto-grade-") {}

    static Exercise exercise(const std::string &json)
    {
        const ExerciseRead read = parseExercise(json, "test.json");
        if (!read.exercise)
            ADD_FAILURE() << read.error;
        return read.exercise.value_or(Exercise{});
    }
    static Exercise exampleExercise(const std::string &name)
    {
        const ExerciseRead read = readExercise(QString::fromStdString(kExamples + "/" + name));
        if (!read.exercise)
            ADD_FAILURE() << read.error;
        return read.exercise.value_or(Exercise{});
    }

    int grade(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        return gradeCommand(args, out, err, {.plotModule = ZANTO_PLOT_MODULE});
    }

    std::set<std::string> filesIn(const std::filesystem::path &dir) const
    {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(dir))
            names.insert(entry.path().lexically_relative(dir).string());
        return names;
    }

    std::ostringstream out, err;
};

const TestResult &testNamed(const SubmissionResult &result, const std::string &name)
{
    for (const TestResult &test : result.tests)
        if (test.name == name)
            return test;
    throw std::runtime_error("no test " + name);
}

// The countdown of the examples, but the loop ends before the final 0 is written.
constexpr const char *kWrongCountdown = ";count down, forgets the 0\r\n"
                                        "        LD    COUNT\r\n"
                                        "LOOP:   ST    &H1F\r\n"
                                        "        SUB   ONE\r\n"
                                        "        JPNZ  LOOP\r\n"
                                        "        HALT\r\n"
                                        "        DB    0\r\n"
                                        "COUNT:  DB    5\r\n"
                                        "ONE:    DB    1\r\n";

} // namespace

TEST_F(Grade, ExampleCountdownGetsFullMarksAsSourceAndAsMachineCode)
{
    const Exercise countdown = exampleExercise("countdown-exercise.json");
    for (const char *name : {"countdown.asm", "countdown.hex"}) {
        const SubmissionResult result = gradeSubmission(kExamples + "/" + name, countdown);
        EXPECT_EQ(result.error, "") << name;
        EXPECT_EQ(result.score, 6) << name;
        EXPECT_EQ(result.max, 6) << name;
        EXPECT_TRUE(result.fullMarks()) << name;
        EXPECT_EQ(testNamed(result, "counts down from 5").expected,
                  "stops at FFH; outputs 5H 4H 3H 2H 1H 0H");
        EXPECT_EQ(testNamed(result, "counts down from 5").found,
                  "stopped at FFH after 35 phases; outputs 5H 4H 3H 2H 1H 0H");
    }
}

// The examples are what teachers copy: a program that never stops earns nothing on them, however
// its registers end, and each pad test of the pad example needs the pad program.
TEST_F(Grade, TheExampleExercisesGiveNothingForAProgramThatNeverStops)
{
    std::string zeros = "empty\r\n";
    for (int i = 0; i < 30; ++i)
        zeros += "0\r\n";
    const std::string empty = file("empty.hex", zeros); // ADD 0 for ever: ACC 0, Z set
    const SubmissionResult countdown =
        gradeSubmission(empty, exampleExercise("countdown-exercise.json"));
    EXPECT_EQ(countdown.score, 0);
    EXPECT_FALSE(testNamed(countdown, "ends with ACC 0 and Z set").passed);
    EXPECT_EQ(gradeSubmission(empty, exampleExercise("pad_echo-exercise.json")).score, 0);
    const SubmissionResult pad = gradeSubmission(kExamples + "/pad_echo.asm",
                                                 exampleExercise("pad_echo-exercise.json"));
    EXPECT_EQ(pad.score, pad.max) << pad.tests.front().found;
}

// A source saved under a .hex name is read as the simulator reads it (Hexvalue of each line), and
// its row says that it holds lines that are not machine code; a clean file says nothing.
TEST_F(Grade, AHexFileWithLinesThatAreNotWordsSaysSo)
{
    const std::string saved = file("saved.hex", ";count\r\n        LD    COUNT\r\nFF\r\n");
    const SubmissionResult odd = gradeSubmission(saved, exampleExercise("countdown-exercise.json"));
    EXPECT_EQ(odd.error, "");
    EXPECT_THAT(odd.note, HasSubstr("not machine code"));
    EXPECT_THAT(odd.note, HasSubstr("line 2:         LD    COUNT"));
    EXPECT_THAT(tableRow(odd, 4), HasSubstr("(holds lines that are not machine code"));
    const SubmissionResult clean =
        gradeSubmission(kExamples + "/countdown.hex", exampleExercise("countdown-exercise.json"));
    EXPECT_EQ(clean.note, "");
}

TEST_F(Grade, WrongCountdownFailsTheTestsThatSeeTheMissingZero)
{
    const SubmissionResult result =
        gradeSubmission(file("wrong.asm", kWrongCountdown), exampleExercise("countdown-exercise.json"));
    ASSERT_EQ(result.error, "");
    // The output list of every count lacks its 0; ACC and Z still end at 0 and it is fast.
    const TestResult &five = testNamed(result, "counts down from 5");
    EXPECT_FALSE(five.passed);
    EXPECT_EQ(five.points, 0);
    EXPECT_EQ(five.expected, "outputs 5H 4H 3H 2H 1H 0H"); // only the check that failed
    EXPECT_EQ(five.found, "outputs 5H 4H 3H 2H 1H; 6 番目の出力: 期待 00H, 結果 なし");
    const TestResult &three = testNamed(result, "counts down from COUNT");
    EXPECT_FALSE(three.passed);
    EXPECT_EQ(three.found, "outputs 3H 2H 1H; 4 番目の出力: 期待 00H, 結果 なし");
    EXPECT_TRUE(testNamed(result, "counts down from C8H").passed);
    EXPECT_TRUE(testNamed(result, "ends with ACC 0 and Z set").passed);
    EXPECT_TRUE(testNamed(result, "fast enough").passed);
    EXPECT_EQ(result.score, 3);
    // The file's name (its path cut at the front where it is long), score, max, failed tests.
    const std::string row = tableRow(result, 4);
    EXPECT_THAT(row, EndsWith("wrong.asm       3       6  counts down from 5, "
                              "counts down from COUNT\n"));
}

TEST_F(Grade, SourceWithAnErrorScoresZeroWithTheAssemblerLineAsFeedback)
{
    const std::string source = file("broken.asm", ";broken\r\n  LD 6\r\n  FOO 3\r\n  HALT\r\n");
    const SubmissionResult result = gradeSubmission(source, exampleExercise("countdown-exercise.json"));
    EXPECT_EQ(result.error, "アドレス1に文法エラーがあります．");
    EXPECT_EQ(result.score, 0);
    ASSERT_EQ(result.tests.size(), 5u);
    for (const TestResult &test : result.tests) {
        EXPECT_FALSE(test.passed);
        EXPECT_EQ(test.error, result.error);
    }
    // What was expected is still told.
    EXPECT_EQ(result.tests[0].expected, "stops at FFH; outputs 5H 4H 3H 2H 1H 0H");

    const QJsonObject line =
        QJsonDocument::fromJson(QByteArray::fromStdString(jsonLine(result))).object();
    EXPECT_EQ(line["score"].toDouble(), 0);
    EXPECT_EQ(line["max"].toDouble(), 6);
    EXPECT_EQ(line["tests"].toArray()[2].toObject()["error"].toString().toStdString(),
              "アドレス1に文法エラーがあります．");
    EXPECT_THAT(tableRow(result, 4), HasSubstr("error: アドレス1に文法エラーがあります．"));

    // Nothing is written beside a source that is graded: no log, no machine code.
    EXPECT_EQ(filesIn(m_dir), std::set<std::string>{"broken.asm"});
}

TEST_F(Grade, UnreadableOrForeignFilesAreRowsWithTheirReason)
{
    const Exercise countdown = exampleExercise("countdown-exercise.json");
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {path("missing.hex"), "cannot read"},
        {file("notes.txt", "LD 6\r\n"), "not a .asm or .hex file"},
        {file("big.HEX", "c\r\n1FF\r\n"), "line 2"},
        {file("empty.asm", ""), "assembler:"},
    };
    for (const auto &c : cases) {
        const SubmissionResult result = gradeSubmission(c.path, countdown);
        EXPECT_THAT(result.error, HasSubstr(c.reason)) << c.path;
        EXPECT_EQ(result.score, 0);
    }
}

TEST_F(Grade, InputsAreReadOnePerLdOfTheInputPortAndTheLastRepeats)
{
    // Four reads of the input port, each written to the output port.
    const std::string program =
        file("reader.asm", ";reader\r\n LD &H1E\r\n ST &H1F\r\n LD &H1E\r\n ST &H1F\r\n"
                           " LD &H1E\r\n ST &H1F\r\n LD &H1E\r\n ST &H1F\r\n HALT\r\n");
    const Exercise reads = exercise(R"({"tests": [
        {"name": "list", "inputs": [1, "2", 3], "expect": {"outputs": [1, 2, 3, 3]}},
        {"name": "one value", "inputs": ["A5"], "expect": {"outputs": [165, 165, 165, 165]}},
        {"name": "constant", "input": 7, "expect": {"outputs": [7, 7, 7, 7], "acc": 7}},
        {"name": "none", "expect": {"outputs": [0, 0, 0, 0]}}
    ]})");
    const SubmissionResult result = gradeSubmission(program, reads);
    for (const TestResult &test : result.tests)
        EXPECT_TRUE(test.passed) << test.name << ": " << test.found;
}

TEST_F(Grade, ProgramThatNeverHaltsFailsOnlyTheTestsThatNeedAHalt)
{
    // Writes 1 to the output port once, then loops for ever.
    const std::string loop = file("loop.asm", ";loop\r\n LD ONE\r\n ST &H1F\r\n"
                                              "L: ADD ZERO\r\n JPNZ L\r\nONE: DB 1\r\nZERO: DB 0\r\n");
    const SubmissionResult result = gradeSubmission(loop, exercise(R"({"max_phases": 500, "tests": [
        {"name": "halts", "expect": {"halted": true}},
        {"name": "writes 1", "expect": {"outputs": [1]}},
        {"name": "fast", "expect": {"max_phases_used": 600}}
    ]})"));
    EXPECT_FALSE(testNamed(result, "halts").passed);
    EXPECT_EQ(testNamed(result, "halts").found, "still running after 500 phases");
    EXPECT_TRUE(testNamed(result, "writes 1").passed);
    EXPECT_TRUE(testNamed(result, "fast").passed);
}

TEST_F(Grade, PlantWithoutHeatStaysAtAmbient)
{
    // Halts at once: the plant runs on alone for its whole time, the heater byte 0.
    const std::string idle = file("idle.hex", "idle\r\nFF\r\n");
    const Exercise plant = exercise(R"({"tests": [{"name": "cold",
        "device": {"plant": {"seconds": 30, "ambient": 40}},
        "expect": {"halted": true, "temperature": {"from_s": 0, "to_s": 30, "within": [40, 40]}}}]})");
    const TestResult result = runTest(*loadSubmission(idle).image, plant.tests[0], 100);
    EXPECT_TRUE(result.passed) << result.found;
    ASSERT_EQ(result.plant.size(), 150u); // 30 s of 200 ms steps, also after the stop
    EXPECT_DOUBLE_EQ(result.plant.front().timeS, 0.2);
    EXPECT_DOUBLE_EQ(result.plant.back().timeS, 30.0);
    for (const PlantSample &sample : result.plant) {
        EXPECT_EQ(sample.T, 40.0f);
        EXPECT_EQ(sample.heater, 0);
    }
}

TEST_F(Grade, FullPowerApproachesAmbientPlus255AndTheSensorSaturates)
{
    // Heater FFH for ever; each round stores the sensor byte in Mem[10H].
    const std::string full = file("full.asm", ";full\r\nL: LD FULL\r\n ST &H1F\r\n LD &H1E\r\n"
                                              " ST 16\r\n ADD ONE\r\n JPNZ L\r\nFULL: DB 255\r\n"
                                              "ONE: DB 1\r\n");
    const Exercise plant = exercise(R"({"tests": [{"name": "hot",
        "device": {"plant": {"seconds": 120, "ambient": 25}},
        "expect": {"mem": {"10": "FF"},
                   "temperature": {"within": [279.5, 280], "settle_s": 60}}}]})");
    const TestResult result = runTest(*loadSubmission(full).image, plant.tests[0], 100);
    EXPECT_TRUE(result.passed) << result.expected << " / " << result.found;
    ASSERT_FALSE(result.plant.empty());
    EXPECT_NEAR(result.plant.back().T, 280.0f, 0.01f);
    EXPECT_EQ(result.plant.back().heater, 0xFF);
    // The first steps heat by 5 % of the gap: 25 + 0.05 x 255 after the first full-power step.
    EXPECT_FLOAT_EQ(result.plant[1].T, 25.0f + 0.05f * 255.0f);
}

TEST_F(Grade, OilControlSettlesWithinTheRangeTheReadmeStates)
{
    // README: "holds the oil between 94 and 106 degrees ... settled within 10 s".
    const SubmissionResult result = gradeSubmission(kExamples + "/oil_control.asm",
                                                    exampleExercise("oil_control-exercise.json"));
    EXPECT_TRUE(result.fullMarks());
    for (const TestResult &test : result.tests)
        EXPECT_TRUE(test.passed) << test.name << ": " << test.expected << " / " << test.found;
    EXPECT_THAT(testNamed(result, "heats up and holds").found,
                HasSubstr("settled at 2.8 s"));

    // A band too narrow for its swing is reported with the first step outside.
    const Exercise narrow = exercise(R"({"tests": [{"name": "narrow",
        "device": {"plant": {"seconds": 60}},
        "expect": {"temperature": {"from_s": 10, "within": [97, 103], "settle_s": 20}}}]})");
    const TestResult tight =
        runTest(*loadSubmission(kExamples + "/oil_control.hex").image, narrow.tests[0], 100);
    EXPECT_FALSE(tight.passed);
    EXPECT_THAT(tight.expected, HasSubstr("T within 97.0 to 103.0 from 10 s to 60 s"));
    EXPECT_THAT(tight.expected, HasSubstr("by 20 s"));
    EXPECT_THAT(tight.found, HasSubstr("first outside: "));
    EXPECT_THAT(tight.found, HasSubstr("(last outside: "));
}

TEST_F(Grade, ScheduledPadKeyReachesPadEchoOutput)
{
    const Exercise pad = exercise(R"({"tests": [
        {"name": "digit A", "device": {"pad": {"seconds": 2, "keys": [[500, "8A", 100]]}},
         "expect": {"display": "8A", "halted": false}},
        {"name": "two keys, the last one stays", "device": {"pad": {"seconds": 2,
            "keys": [[100, 131, 50], [900, "E0", 30]]}},
         "expect": {"display": "E0"}},
        {"name": "no key", "device": {"pad": {"seconds": 1, "keys": []}},
         "expect": {"display": 0, "outputs": []}}
    ]})");
    const SubmissionResult result = gradeSubmission(kExamples + "/pad_echo.asm", pad);
    for (const TestResult &test : result.tests)
        EXPECT_TRUE(test.passed) << test.name << ": " << test.expected << " / " << test.found;

    // The key reached the output port too, while it was held.
    RunSetup setup;
    const auto image = loadSubmission(kExamples + "/pad_echo.hex").image;
    ASSERT_TRUE(image);
    std::copy(image->words.begin(), image->words.end(), setup.mem.begin());
    setup.pad = PadSetup{{{500, 0x8A, 100}}, 1000};
    TraceOnlyDisplay display;
    const RunResult run = runMachine(setup, display);
    EXPECT_THAT(run.outputs, testing::Contains(0x8A));
    EXPECT_THAT(run.outputs, testing::Each(0x8A));
    EXPECT_EQ(run.padDisplay, 0x8A);
}

struct BadExercise {
    const char *what;
    std::string json;
    std::vector<std::string> message; // all must appear
};

void PrintTo(const BadExercise &bad, std::ostream *os)
{
    *os << bad.what;
}

class MalformedExercise : public testing::TestWithParam<BadExercise> {};

TEST_P(MalformedExercise, IsRefusedNamingFileTestAndKey)
{
    const ExerciseRead read = parseExercise(GetParam().json, "hw3.json");
    ASSERT_FALSE(read.exercise);
    EXPECT_THAT(read.error, testing::StartsWith("hw3.json: "));
    for (const std::string &part : GetParam().message)
        EXPECT_THAT(read.error, HasSubstr(part));
}

// One test named "t" around a fragment of its object.
std::string oneTest(const std::string &fields)
{
    return R"({"tests": [{"name": "t", )" + fields + "}]}";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MalformedExercise,
    testing::Values(
        BadExercise{"NotJson", "{\"tests\": [\n{\"name\": \"t\",,}]}", {"not JSON (line 2)"}},
        BadExercise{"NotAnObject", "[1, 2]", {"JSON object"}},
        BadExercise{"NoTests", R"({"title": "x"})", {"key tests", "must be a list"}},
        BadExercise{"EmptyTests", R"({"tests": []})", {"key tests", "no test"}},
        BadExercise{"UnknownTopKey", R"({"tests": [], "points": 3})", {"key points", "unknown"}},
        BadExercise{"TitleNotText", R"({"title": 3, "tests": []})", {"key title"}},
        BadExercise{"MaxPhasesFraction", R"({"max_phases": 2.5, "tests": []})",
                    {"key max_phases", "whole number"}},
        BadExercise{"TestWithoutName", R"({"tests": [{"expect": {"halted": true}}]})",
                    {"key tests[0].name"}},
        BadExercise{"DuplicateName",
                    R"({"tests": [{"name": "t", "expect": {"z": true}},
                                  {"name": "t", "expect": {"z": true}}]})",
                    {"test \"t\"", "key name", "two tests"}},
        BadExercise{"UnknownTestKey", oneTest(R"("expcet": {}, "expect": {"z": true})"),
                    {"test \"t\"", "key expcet", "unknown"}},
        BadExercise{"PointsNotNumber", oneTest(R"("points": "two", "expect": {"z": true})"),
                    {"test \"t\"", "key points"}},
        BadExercise{"NegativePoints", oneTest(R"("points": -1, "expect": {"z": true})"),
                    {"key points"}},
        BadExercise{"AddressBeyond1F", oneTest(R"("memory": {"20": 1}, "expect": {"z": true})"),
                    {"test \"t\"", "key memory.20", "beyond 1FH"}},
        BadExercise{"AddressNotHex", oneTest(R"("expect": {"mem": {"0x6": 1}})"),
                    {"key expect.mem.0x6", "hexadecimal"}},
        BadExercise{"ByteTooLarge", oneTest(R"("expect": {"acc": 256})"), {"key expect.acc"}},
        BadExercise{"ByteFraction", oneTest(R"("input": 1.5, "expect": {"z": true})"),
                    {"key input"}},
        BadExercise{"ByteTextNotHex", oneTest(R"("expect": {"outputs": [1, "G1"]})"),
                    {"key expect.outputs[1]", "\"G1\""}},
        BadExercise{"FlagNotBool", oneTest(R"("expect": {"carry": 1})"),
                    {"key expect.carry", "true or false"}},
        BadExercise{"NoExpect", oneTest(R"("input": 1)"), {"key expect", "missing"}},
        BadExercise{"EmptyExpect", oneTest(R"("expect": {})"), {"key expect", "no check"}},
        BadExercise{"InputAndInputs", oneTest(R"("input": 1, "inputs": [1], "expect": {"z": true})"),
                    {"key inputs"}},
        BadExercise{"NegativeSeconds",
                    oneTest(R"("device": {"plant": {"seconds": -5}}, "expect": {"z": true})"),
                    {"test \"t\"", "key device.plant.seconds", "negative"}},
        BadExercise{"AmbientNotFinite",
                    oneTest(R"("device": {"plant": {"seconds": 5, "ambient": "hot"}},
                               "expect": {"z": true})"),
                    {"key device.plant.ambient", "finite number"}},
        BadExercise{"AmbientOverflows",
                    oneTest(R"("device": {"plant": {"seconds": 5, "ambient": 1e999}},
                               "expect": {"z": true})"),
                    {"hw3.json: "}},
        BadExercise{"PadCodeNotSendable",
                    oneTest(R"("device": {"pad": {"keys": [[0, "91", 50]]}}, "expect": {"z": true})"),
                    {"key device.pad.keys[0].code", "cannot send 91H"}},
        BadExercise{"PadNegativeTime",
                    oneTest(R"("device": {"pad": {"keys": [[-10, "81", 50]]}}, "expect": {"z": true})"),
                    {"key device.pad.keys[0].t_ms", "negative"}},
        BadExercise{"PadKeyShape",
                    oneTest(R"("device": {"pad": {"keys": [[0, "81"]]}}, "expect": {"z": true})"),
                    {"key device.pad.keys[0]", "[t_ms, code, hold_ms]"}},
        BadExercise{"TwoDevices",
                    oneTest(R"("device": {"plant": {"seconds": 1}, "pad": {"keys": []}},
                               "expect": {"z": true})"),
                    {"key device", "one device"}},
        BadExercise{"DeviceAndInput",
                    oneTest(R"("input": 3, "device": {"plant": {"seconds": 1}}, "expect": {"z": true})"),
                    {"key device", "input port"}},
        BadExercise{"TemperatureWithoutPlant",
                    oneTest(R"("expect": {"temperature": {"within": [1, 2], "settle_s": 1}})"),
                    {"key expect.temperature", "plant"}},
        BadExercise{"WithinReversed",
                    oneTest(R"("device": {"plant": {"seconds": 1}},
                               "expect": {"temperature": {"within": [9, 2], "settle_s": 1}})"),
                    {"key expect.temperature.within"}},
        BadExercise{"TemperatureWithoutSpanOrSettle",
                    oneTest(R"("device": {"plant": {"seconds": 1}},
                               "expect": {"temperature": {"within": [1, 2]}})"),
                    {"key expect.temperature", "settle_s"}},
        // The reader would keep the last of two values; the file is refused instead.
        BadExercise{"TestsTwice",
                    R"({"tests": [{"name": "a", "expect": {"z": true}}],
                        "tests": [{"name": "b", "expect": {"z": true}}]})",
                    {"key tests: given twice"}},
        BadExercise{"KeyTwiceDeepInASecondTest",
                    R"({"tests": [{"name": "a", "expect": {"z": true}},
                                  {"name": "b", "expect": {"z": true, "acc": 1, "z": false}}]})",
                    {"key tests[1].expect.z: given twice"}},
        BadExercise{"AddressTwiceInMemory",
                    oneTest(R"("memory": {"06": 1, "06": 2}, "expect": {"z": true})"),
                    {"key tests[0].memory.06: given twice"}},
        BadExercise{"SpanPastThePlantsRun",
                    oneTest(R"("device": {"plant": {"seconds": 60}},
                               "expect": {"temperature": {"to_s": 90, "within": [1, 2]}})"),
                    {"key expect.temperature.to_s", "past the end of the plant's run (60 s"}},
        BadExercise{"SettleBesidePastThePlantsRun",
                    oneTest(R"("device": {"plant": {"seconds": 10}},
                               "expect": {"temperature": {"within": [1, 2]}, "settle_s": 20})"),
                    {"key expect.settle_s", "past the end"}},
        BadExercise{"SettleWithoutTemperature",
                    oneTest(R"("device": {"plant": {"seconds": 1}}, "expect": {"settle_s": 3})"),
                    {"key expect.settle_s", "within"}},
        BadExercise{"HiddenNotABoolean", oneTest(R"("hidden": 1, "expect": {"z": true})"),
                    {"test \"t\"", "key hidden", "true or false"}},
        BadExercise{"HiddenTestInAStudentsCopy",
                    R"({"student_copy": {"hidden_tests": 1, "hidden_points": 1},
                        "tests": [{"name": "t", "hidden": true, "expect": {"z": true}}]})",
                    {"test \"t\"", "key hidden", "students' copy"}},
        BadExercise{"StudentCopyCountFraction",
                    R"({"student_copy": {"hidden_tests": 1.5, "hidden_points": 1}, "tests": []})",
                    {"key student_copy.hidden_tests", "whole number"}},
        BadExercise{"StudentCopyWithoutHiddenTestsNorTests",
                    R"({"student_copy": {"hidden_tests": 0, "hidden_points": 0}, "tests": []})",
                    {"key tests", "no test"}}),
    [](const testing::TestParamInfo<BadExercise> &info) { return info.param.what; });

// The manual page's forms: settle_s beside a temperature that has no span, and from_s alone.
TEST_F(Grade, SettleBesideATemperatureAndAnOpenSpanAreRead)
{
    for (const char *expect :
         {R"({"temperature": {"within": [20, 30]}, "settle_s": 5})",
          R"({"temperature": {"from_s": 5, "within": [20, 30]}})"}) {
        const std::string json = file(
            "ok.json", oneTest(std::string(R"("device": {"plant": {"seconds": 10}}, "expect": )") +
                               expect));
        const ExerciseRead read = readExercise(QString::fromStdString(json));
        EXPECT_TRUE(read.exercise) << expect << ": " << read.error;
    }
}

TEST_F(Grade, MalformedExerciseFileEndsWithStatus2BeforeAnythingRuns)
{
    const std::string bad = file("bad.json", oneTest(R"("memory": {"3F": 1}, "expect": {"z": true})"));
    EXPECT_EQ(grade({bad, kExamples + "/countdown.hex"}), 2);
    EXPECT_THAT(err.str(), HasSubstr("bad.json: test \"t\": key memory.3F"));
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(grade({path("none.json"), kExamples + "/countdown.hex"}), 2);
    EXPECT_THAT(err.str(), HasSubstr("no such file"));
}

TEST_F(Grade, CommandExitStatusesAndBadArguments)
{
    const std::string exercise = kExamples + "/countdown-exercise.json";
    EXPECT_EQ(grade({exercise, kExamples + "/countdown.hex", kExamples + "/countdown.asm"}), 0);
    EXPECT_EQ(grade({exercise, kExamples + "/countdown.hex", file("w.asm", kWrongCountdown)}), 1);
    EXPECT_EQ(grade({exercise, path("missing.hex")}), 1);
    EXPECT_THAT(out.str(), HasSubstr("error: cannot read"));
    const std::vector<std::vector<std::string>> bad = {
        {},
        {exercise},
        {exercise, kExamples + "/countdown.hex", "--jobs", "0"},
        {exercise, kExamples + "/countdown.hex", "--junit"},
        {exercise, kExamples + "/countdown.hex", "--json", "--gradescope"},
        {exercise, kExamples + "/countdown.hex", kExamples + "/add.hex", "--gradescope"},
        {exercise, kExamples + "/countdown.hex", "--colour"},
        {exercise, path("empty")},
    };
    file("empty/readme.txt", "");
    for (const auto &args : bad) {
        EXPECT_EQ(grade(args), 2) << testing::PrintToString(args);
        EXPECT_NE(err.str(), "");
    }
}

TEST_F(Grade, ParallelResultsComeOutInTheOrderGiven)
{
    // Good and wrong submissions interleaved, slow (a plant test) and fast ones mixed.
    const std::string exercise = file("mixed.json", R"({"tests": [
        {"name": "count", "expect": {"outputs": [5, 4, 3, 2, 1, 0]}},
        {"name": "plant", "device": {"plant": {"seconds": 20}}, "expect": {"halted": true}}]})");
    std::vector<std::string> args = {exercise, "--json", "--jobs", "8"};
    std::vector<std::string> files;
    for (int i = 0; i < 40; ++i) {
        files.push_back(i % 3 ? file("s" + std::to_string(i) + ".asm", kWrongCountdown)
                              : kExamples + "/countdown.asm");
        args.push_back(files.back());
    }
    EXPECT_EQ(grade(args), 1);
    std::istringstream lines(out.str());
    std::string line;
    for (std::size_t i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(std::getline(lines, line));
        const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        EXPECT_EQ(object["file"].toString().toStdString(), files[i]);
        EXPECT_EQ(object["score"].toDouble(), i % 3 ? 1 : 2) << line;
        EXPECT_EQ(object["max"].toDouble(), 2);
        const QJsonObject count = object["tests"].toArray()[0].toObject();
        EXPECT_EQ(count["name"].toString(), QStringLiteral("count"));
        EXPECT_EQ(count["passed"].toBool(), i % 3 == 0);
        EXPECT_TRUE(count["expected"].isString() && count["found"].isString());
    }
    EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(Grade, FoldersAreSearchedForSourcesAndMachineCodeInAnyLetterCase)
{
    file("class/alice/PROG.ASM", ";a\r\nHALT\r\n");
    file("class/bob/prog.Hex", "b\r\nFF\r\n");
    file("class/bob/notes.txt", "not a program");
    file("class/carol.asm", ";c\r\nHALT\r\n");
    const std::string exercise = file("halt.json", R"({"tests": [{"name": "stops",
        "expect": {"halted": true, "max_phases_used": 1}}]})");
    EXPECT_EQ(grade({exercise, path("class")}), 0);
    const std::string table = out.str();
    EXPECT_THAT(table, HasSubstr("1 test, 1 point"));
    const auto alice = table.find("alice/PROG.ASM");
    const auto bob = table.find("bob/prog.Hex");
    const auto carol = table.find("carol.asm");
    ASSERT_NE(alice, std::string::npos) << table;
    ASSERT_NE(bob, std::string::npos);
    ASSERT_NE(carol, std::string::npos);
    EXPECT_LT(alice, bob);
    EXPECT_LT(bob, carol);
    EXPECT_EQ(table.find("notes.txt"), std::string::npos);
}

TEST_F(Grade, GradescopeAndJunitReports)
{
    const std::string exercise = kExamples + "/countdown-exercise.json";
    const std::string wrong = file("wrong.asm", kWrongCountdown);
    EXPECT_EQ(grade({exercise, wrong, "--gradescope"}), 1);
    const QJsonObject results = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
    EXPECT_EQ(results["score"].toDouble(), 3);
    const QJsonArray tests = results["tests"].toArray();
    ASSERT_EQ(tests.size(), 5);
    EXPECT_EQ(tests[0].toObject()["name"].toString(), QStringLiteral("counts down from 5"));
    EXPECT_EQ(tests[0].toObject()["score"].toDouble(), 0);
    EXPECT_EQ(tests[0].toObject()["max_score"].toDouble(), 2);
    EXPECT_EQ(tests[0].toObject()["output"].toString(),
              QStringLiteral("expected: outputs 5H 4H 3H 2H 1H 0H\nfound: outputs 5H 4H 3H 2H 1H; "
                             "6 番目の出力: 期待 00H, 結果 なし"));
    EXPECT_EQ(tests[3].toObject()["score"].toDouble(), 1);

    const std::string report = path("reports/junit.xml");
    std::filesystem::create_directories(path("reports"));
    const std::string broken = file("broken.asm", ";b\r\n FOO\r\n");
    EXPECT_EQ(grade({exercise, kExamples + "/countdown.hex", wrong, broken, "--junit", report}), 1);
    std::ifstream in(report);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(xml, HasSubstr("<testsuites name=\"Count down to 0 on the output port (COUNT at "
                               "06H, ONE at 07H)\" tests=\"15\" failures=\"2\" errors=\"5\">"));
    EXPECT_THAT(xml, HasSubstr("<testcase classname=\"" + wrong + "\" name=\"counts down from 5\">"));
    EXPECT_THAT(xml, HasSubstr("<failure message=\"expected outputs 5H 4H 3H 2H 1H 0H\">"));
    EXPECT_THAT(xml, HasSubstr("<error message=\"アドレス0に文法エラーがあります．\">"));
    EXPECT_EQ(filesIn(path("reports")), std::set<std::string>{"junit.xml"});

    // A report that cannot be written: status 2, and the old report stays whole.
    EXPECT_EQ(grade({exercise, kExamples + "/countdown.hex", "--junit",
                     path("no/such/folder/junit.xml")}),
              2);
    EXPECT_THAT(err.str(), HasSubstr("cannot write"));
    EXPECT_FALSE(std::filesystem::exists(path("no")));
}

TEST_F(Grade, PlotsArePngsOfEachPlantTestAndNothingIsWrittenBesideSubmissions)
{
    const std::string submissions = path("in");
    std::filesystem::create_directories(submissions);
    std::filesystem::copy(kExamples + "/oil_control.asm", submissions);
    file("in/other/oil_control.asm", ";idle\r\nHALT\r\n");
    const auto before = filesIn(submissions);
    const std::string plots = path("plots/today");
    EXPECT_EQ(grade({kExamples + "/oil_control-exercise.json", submissions, "--plot", plots}), 1);
    EXPECT_EQ(filesIn(submissions), before);
    const std::set<std::string> expected = {
        "oil_control.asm-heats_up_and_holds.png",   "oil_control.asm-cools_down_from_hot_oil.png",
        "oil_control.asm-never_stops.png",          "oil_control.asm-heats_up_and_holds-2.png",
        "oil_control.asm-cools_down_from_hot_oil-2.png", "oil_control.asm-never_stops-2.png"};
    EXPECT_EQ(filesIn(plots), expected);
    // 600 s are six sweeps of the plant window's graph, one band each.
    const QImage plot(QString::fromStdString(plots + "/oil_control.asm-heats_up_and_holds.png"));
    ASSERT_FALSE(plot.isNull());
    const QImage shortRun(QString::fromStdString(plots + "/oil_control.asm-never_stops.png"));
    ASSERT_FALSE(shortRun.isNull());
    EXPECT_EQ(plot.width(), shortRun.width());
    EXPECT_EQ(plot.height() - shortRun.height(), 5 * (shortRun.height() - 48));
    // Left of the first band, the temperature's "0" and the heater's "255 W" are two labels with
    // a blank row between them, not one blot.
    int runs = 0;
    bool inRun = false;
    for (int y = 48 + 150; y < 48 + 240; ++y) {
        bool dark = false;
        for (int x = 0; x < 58 && !dark; ++x)
            dark = qGray(plot.pixel(x, y)) < 128;
        runs += dark && !inRun;
        inRun = dark;
    }
    EXPECT_EQ(runs, 2) << "the labels at the foot of the graph touch";
}

TEST_F(Grade, RunWithThePlantPrintsTheFinalTemperatureAndTheSeries)
{
    std::ostringstream runOut, runErr;
    EXPECT_EQ(runCommand({kExamples + "/oil_control.hex", "--device", "plant:2", "--json"}, runOut,
                         runErr),
              0);
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(runOut.str())).object();
    const QJsonArray series = json["plant"].toObject()["series"].toArray();
    ASSERT_EQ(series.size(), 10);
    EXPECT_EQ(series[0].toObject()["time_s"].toDouble(), 0.2);
    EXPECT_EQ(series[0].toObject()["T"].toDouble(), 25.0);
    EXPECT_EQ(series[1].toObject()["heater"].toInt(), 150);
    EXPECT_EQ(series[1].toObject()["T"].toDouble(), 32.5);
    EXPECT_EQ(json["plant"].toObject()["temperature"].toDouble(),
              std::round(series[9].toObject()["T"].toDouble() * 10) / 10);

    runOut.str({});
    EXPECT_EQ(runCommand({kExamples + "/oil_control.hex", "--device", "plant:60"}, runOut, runErr), 0);
    EXPECT_THAT(runOut.str(), HasSubstr("plant after 60 s: T="));

    for (const char *device : {"pad", "plant:", "plant:-3", "plant:0", "plant:ten", "plant:inf",
                               "plantx"}) {
        runErr.str({});
        EXPECT_EQ(runCommand({kExamples + "/oil_control.hex", "--device", device}, runOut, runErr), 1)
            << device;
        EXPECT_THAT(runErr.str(), HasSubstr("--device")) << device;
    }
}
