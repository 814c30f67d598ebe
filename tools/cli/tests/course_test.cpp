// The course loop: hidden tests and the students' copy.
#include "grading/class_report.h"
#include "grading/exercise_file.h"
#include "grading/exercise_view.h"
#include "grading/grade_report.h"
#include "grading/grading.h"
#include "grading/identical_submissions.h"
#include "grading/student_copy.h"
#include "tools/cli/exercise_command.h"
#include "tools/cli/grade_command.h"
#include "tools/cli/tests/scratch_folder_test.h"
#include "tools/cli/run_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace zanto;
using testing::HasSubstr;
using testing::Not;

namespace {

const std::string kExamples = ZANTO_EXAMPLES;

std::string slurp(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class Course : public ScratchFolderTest {
protected:
    Course() : ScratchFolderTest("zanto-course-") {}

    static Exercise exercise(const std::string &json)
    {
        const ExerciseRead read = parseExercise(json, "test.json");
        if (!read.exercise)
            ADD_FAILURE() << read.error;
        return read.exercise.value_or(Exercise{});
    }
    static LoadedProgram example(const std::string &name)
    {
        return programFromText(slurp(kExamples + "/" + name), ProgramKind::Source);
    }

    int run(int (*command)(const std::vector<std::string> &, std::ostream &, std::ostream &),
            std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        return command(args, out, err);
    }
    int grade(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        return gradeCommand(args, out, err);
    }

    std::ostringstream out, err;
};

// The countdown's tests, two of them hidden: one with a memory change the students must not see.
std::string countdownWithHidden(bool markHidden)
{
    const std::string hidden = markHidden ? R"("hidden": true, )" : "";
    return R"({
    "title": "Count down",
    "max_phases": 2000,
    "tests": [
        {"name": "counts down from 5", "points": 2,
         "expect": {"halted": true, "outputs": [5, 4, 3, 2, 1, 0]}},
        {"name": "secret start 9", )" +
           hidden + R"("points": 3, "memory": {"06": 9},
         "expect": {"halted": true, "outputs": [9, 8, 7, 6, 5, 4, 3, 2, 1, 0]}},
        {"name": "secret speed", )" +
           hidden + R"("points": 1.5, "expect": {"halted": true, "max_phases_used": 40}}
    ]
})";
}

TEST_F(Course, TheStudentsCopyLeavesHiddenTestsOutAndCountsThem)
{
    const StudentCopy copy = makeStudentCopy(countdownWithHidden(true), "hw.json");
    ASSERT_EQ(copy.error, "");
    // Neither the hidden tests' names, nor their inputs, nor their expectations.
    for (const char *secret : {"secret", "\"09\"", "\"06\"", "9, 8", "max_phases_used", "hidden\""})
        EXPECT_THAT(copy.json, Not(HasSubstr(secret))) << secret;
    EXPECT_THAT(copy.json, HasSubstr("\"title\": \"Count down\""));

    const ExerciseRead read = parseExercise(copy.json, "hw-student.json");
    ASSERT_TRUE(read.exercise) << read.error;
    ASSERT_TRUE(read.exercise->studentCopy);
    EXPECT_EQ(read.exercise->studentCopy->count, 2);
    EXPECT_DOUBLE_EQ(read.exercise->studentCopy->points, 4.5);
    ASSERT_EQ(read.exercise->tests.size(), 1u);
    EXPECT_EQ(read.exercise->tests[0].name, "counts down from 5");
    EXPECT_EQ(read.exercise->maxPhases, 2000);

    // F8 on the copy scores the visible test and says what waits for the teacher's grading.
    const SubmissionResult graded = gradeProgram(example("countdown.asm"), *read.exercise, "Mem");
    EXPECT_EQ(graded.score, 2);
    EXPECT_EQ(graded.max, 2);
    EXPECT_EQ(hiddenTestsText(graded), "隠しテスト 2 件 (4.5 点) は提出後に採点されます");
    EXPECT_EQ(hiddenTestsText(gradeProgram(example("countdown.asm"),
                                           exercise(countdownWithHidden(true)), "Mem")),
              "");

    // A copy of a copy would count nothing: refused.
    EXPECT_THAT(makeStudentCopy(copy.json, "hw-student.json").error,
                HasSubstr("hw-student.json: key student_copy: this is already"));
}

// The teacher's file grades every test, hidden or not, exactly as before they were marked.
TEST_F(Course, HiddenTestsAreGradedFromTheTeachersFileAsBefore)
{
    const Exercise marked = exercise(countdownWithHidden(true));
    const Exercise plain = exercise(countdownWithHidden(false));
    for (const char *program : {"countdown.asm", "add.asm", "multiply.asm"}) {
        const SubmissionResult a = gradeProgram(example(program), marked, program);
        const SubmissionResult b = gradeProgram(example(program), plain, program);
        EXPECT_EQ(a.score, b.score) << program;
        EXPECT_EQ(a.max, 6.5) << program;
        ASSERT_EQ(a.tests.size(), 3u);
        for (std::size_t t = 0; t < a.tests.size(); ++t) {
            EXPECT_EQ(a.tests[t].passed, b.tests[t].passed) << program << " " << t;
            EXPECT_EQ(a.tests[t].hidden, t > 0);
        }
        EXPECT_FALSE(a.notGraded);
    }
    EXPECT_EQ(gradeProgram(example("countdown.asm"), marked, "c").score, 6.5);
    // On a course platform the hidden tests wait for the grades to be published.
    const std::string platform = gradescopeJson(gradeProgram(example("add.asm"), marked, "a"));
    const std::size_t visible = platform.find("{\"name\":\"counts down from 5\"");
    ASSERT_NE(visible, std::string::npos);
    EXPECT_THAT(platform.substr(visible, platform.find('}', visible) - visible),
                Not(HasSubstr("visibility")));
    std::size_t later = 0;
    for (std::size_t at = platform.find("\"visibility\":\"after_published\"");
         at != std::string::npos; at = platform.find("\"visibility\":\"after_published\"", at + 1))
        ++later;
    EXPECT_EQ(later, 2u);

    // The class report marks the hidden tests' bars, and only theirs.
    const std::string html = classReportHtml(
        marked, {gradeProgram(example("countdown.asm"), marked, "countdown.asm")}, {});
    std::size_t marks = 0;
    for (std::size_t at = html.find("data-hidden=\"1\""); at != std::string::npos;
         at = html.find("data-hidden=\"1\"", at + 1))
        ++marks;
    EXPECT_EQ(marks, 2u);
    EXPECT_THAT(html, HasSubstr("secret speed <span class=\"hidden-test\">(hidden)</span>"));
}

TEST_F(Course, StudentCopyCommandWritesTheCopyAndGradeRefusesIt)
{
    const std::string teacher = file("hw.json", countdownWithHidden(true));
    const std::string copy = path("hw-student.json");
    ASSERT_EQ(run(exerciseCommand, {"student-copy", teacher, "-o", copy}), 0) << err.str();
    EXPECT_EQ(slurp(copy), makeStudentCopy(countdownWithHidden(true), teacher).json);

    EXPECT_EQ(grade({copy, kExamples + "/countdown.asm"}), 2);
    EXPECT_THAT(err.str(), HasSubstr(copy + ": a students' copy"));
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(grade({teacher, kExamples + "/countdown.asm"}), 0) << err.str();
}

struct BadCopy {
    const char *what;
    std::vector<std::string> args; // {IN} and {OUT} stand for the teacher's file and the copy
    std::string message;
};

void PrintTo(const BadCopy &bad, std::ostream *os)
{
    *os << bad.what;
}

class StudentCopyRefused : public Course, public testing::WithParamInterface<BadCopy> {};

// Each is refused with status 2 and a line saying why; the teacher's file is left as it was and
// no copy is written.
TEST_P(StudentCopyRefused, WithStatus2AndNothingWritten)
{
    const std::string teacher = file("hw.json", countdownWithHidden(true));
    file("broken.json", R"({"tests": [{"name": "t", "hidden": "yes", "expect": {"z": true}}]})");
    std::vector<std::string> args;
    for (std::string arg : GetParam().args) {
        if (arg == "{IN}")
            arg = teacher;
        else if (arg == "{OUT}")
            arg = path("out.json");
        else if (arg.starts_with("{DIR}"))
            arg = path(arg.substr(5));
        args.push_back(arg);
    }
    EXPECT_EQ(run(exerciseCommand, args), 2);
    EXPECT_THAT(err.str(), HasSubstr(GetParam().message));
    EXPECT_EQ(slurp(teacher), countdownWithHidden(true));
    EXPECT_FALSE(std::filesystem::exists(path("out.json")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StudentCopyRefused,
    testing::Values(
        BadCopy{"NoSubcommand", {}, "no subcommand"},
        BadCopy{"UnknownSubcommand", {"copy", "{IN}", "-o", "{OUT}"}, "unknown subcommand copy"},
        BadCopy{"NoOutput", {"student-copy", "{IN}"}, "no -o"},
        BadCopy{"OverTheTeachersFile",
                {"student-copy", "{IN}", "-o", "{IN}"},
                "is the exercise file itself"},
        BadCopy{"OverTheTeachersFileByAnotherPath",
                {"student-copy", "{IN}", "-o", "{DIR}./hw.json"},
                "is the exercise file itself"},
        BadCopy{"MissingExercise",
                {"student-copy", "{DIR}none.json", "-o", "{OUT}"},
                "none.json: no such file"},
        BadCopy{"ExerciseWithAMistake",
                {"student-copy", "{DIR}broken.json", "-o", "{OUT}"},
                "broken.json: test \"t\": key hidden: must be true or false"},
        BadCopy{"FolderThatDoesNotExist",
                {"student-copy", "{IN}", "-o", "{DIR}no/such/folder/out.json"},
                "cannot write"}),
    [](const testing::TestParamInfo<BadCopy> &info) { return info.param.what; });

} // namespace

namespace {

// Writes 1, 2 and then 4 where 3 is due; the 4 is stored in phase 57 (phases from 0).
constexpr const char *kThirdOutputWrong = "        LD    ONE\r\n"
                                          "        ST    &H1F\r\n"
                                          "        LD    TWO\r\n"
                                          "        ST    &H1F\r\n"
                                          "        LD    N\r\n"
                                          "LOOP:   SUB   ONE\r\n"
                                          "        JPNZ  LOOP\r\n"
                                          "        LD    FOUR\r\n"
                                          "        ST    &H1F\r\n"
                                          "        HALT\r\n"
                                          "ONE:    DB    1\r\n"
                                          "TWO:    DB    2\r\n"
                                          "FOUR:   DB    4\r\n"
                                          "N:      DB    11\r\n";

struct Difference {
    const char *what;
    std::string expected; // the test's outputs
    std::string found;    // the found text
    std::optional<long long> phase;
};

void PrintTo(const Difference &d, std::ostream *os)
{
    *os << d.what;
}

class FirstDifference : public testing::TestWithParam<Difference> {};

TEST_P(FirstDifference, IsNamedWithItsPhase)
{
    const Exercise exercise = parseExercise(R"({"tests": [{"name": "t", "expect": {"outputs": [)" +
                                                GetParam().expected + "]}}]}",
                                            "t.json")
                                  .exercise.value();
    const SubmissionResult result = gradeProgram(
        programFromText(kThirdOutputWrong, ProgramKind::Source), exercise, "third.asm");
    ASSERT_EQ(result.tests.size(), 1u);
    EXPECT_EQ(result.tests[0].found, GetParam().found);
    EXPECT_EQ(result.tests[0].firstDifferencePhase, GetParam().phase);
    EXPECT_EQ(result.tests[0].passed, GetParam().found.find(';') == std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstDifference,
    testing::Values(
        Difference{"ThirdValue", "1, 2, 3",
                   "outputs 1H 2H 4H; 3 番目の出力: 期待 03H, 結果 04H (フェーズ 57)", 57},
        Difference{"FirstValue", "9, 2, 4",
                   "outputs 1H 2H 4H; 1 番目の出力: 期待 09H, 結果 01H (フェーズ 3)", 3},
        Difference{"OneTooFew", "1, 2, 4, 0", "outputs 1H 2H 4H; 4 番目の出力: 期待 00H, 結果 なし",
                   std::nullopt},
        Difference{"OneTooMany", "1, 2",
                   "outputs 1H 2H 4H; 3 番目の出力: 期待 なし, 結果 04H (フェーズ 57)", 57},
        Difference{"Equal", "1, 2, 4", "outputs 1H 2H 4H", std::nullopt}),
    [](const testing::TestParamInfo<Difference> &info) { return info.param.what; });

} // namespace

// The phases each test used, as zanto-cli run --stats counts them, and the class report's column
// of phases per submission with the median per test.
TEST_F(Course, PhasesPerTestAndPerSubmission)
{
    const Exercise counting = exercise(R"({"title": "count", "max_phases": 2000, "tests": [
        {"name": "from 5", "expect": {"halted": true}},
        {"name": "from 3", "memory": {"06": 3}, "expect": {"halted": true}}]})");
    std::ostringstream stats, ignored;
    runCommand({kExamples + "/countdown.hex", "--stats"}, stats, ignored);
    EXPECT_THAT(stats.str(), HasSubstr("ran 17 instructions in 35 phases: ADD=0 SUB=5 NAND=0 "
                                       "SHIFT=0 LD=1 ST=6 JPC=0 JPNZ=5\n"));

    const SubmissionResult countdown = gradeProgram(example("countdown.asm"), counting, "c.asm");
    ASSERT_EQ(countdown.tests.size(), 2u);
    EXPECT_EQ(countdown.tests[0].phases, 35);
    EXPECT_EQ(countdown.tests[0].instructions, 17);
    EXPECT_EQ(countdown.tests[1].phases, 23); // two turns of the loop fewer
    const SubmissionResult add = gradeProgram(example("add.asm"), counting, "a.asm");
    const SubmissionResult broken =
        gradeProgram(programFromText("LD NOWHERE\r\n", ProgramKind::Source), counting, "b.asm");
    ASSERT_FALSE(broken.error.empty());

    const std::string html = classReportHtml(counting, {countdown, add, broken}, {});
    EXPECT_THAT(html, HasSubstr("<th data-type=\"number\">Phases</th>"));
    // The plain table's cells and the rows the script lays out.
    EXPECT_THAT(html, HasSubstr("<td class=\"n\">58</td>"));
    EXPECT_THAT(html, HasSubstr("[\"c.asm\",\"\",\"2\",\"2\",\"full\",\"\",\"58\"]"));
    EXPECT_THAT(html, HasSubstr(
                          "<td class=\"n\">" +
                          std::to_string(add.tests[0].phases + add.tests[1].phases) + "</td>"));
    // One that could not run has no phases.
    EXPECT_THAT(html, HasSubstr("<td class=\"n err\">0</td><td class=\"n\">2</td><td "
                                "class=\"n\"></td>"));
    // The median over the two that ran, not counting the broken one as 0.
    EXPECT_THAT(html, HasSubstr("median " + std::to_string((35 + add.tests[0].phases) / 2) +
                                ((35 + add.tests[0].phases) % 2 ? ".5" : "") + " phases"));
}

namespace {

// The sum of two input values, as words: LD 1EH, ST A, LD 1EH, ADD A, ST 1FH, FF, A: 0.
std::string sumExercise(const std::string &generate,
                        const std::string &reference = R"(["9E", "A6", "9E", "06", "BF", "FF", 0])")
{
    return R"({"title": "sum", "max_phases": 200, "reference": )" + reference +
           R"(, "generate": )" + generate + R"(,
        "tests": [{"name": "2 + 3", "inputs": [2, 3], "expect": {"halted": true, "outputs": [5]}}]})";
}
constexpr const char *kFifty =
    R"({"count": 50, "inputs": {"count": 2, "from": 0, "to": 100}, "seed": 7, "points": 4})";

// A program that writes one fixed value and stops: outputs copied from one run of the reference.
LoadedProgram writes(std::uint8_t value)
{
    return programFromText("LD V\r\nST &H1F\r\nHALT\r\nV: DB " + std::to_string(value) + "\r\n",
                           ProgramKind::Source);
}

} // namespace

TEST_F(Course, GeneratedTestsAreDrawnFromTheSeedAndJudgedByTheReference)
{
    const Exercise once = exercise(sumExercise(kFifty));
    const Exercise again = exercise(sumExercise(kFifty));
    ASSERT_EQ(once.tests.size(), 51u);
    EXPECT_EQ(once.maxScore(), 1 + 50 * 4);
    const LoadedProgram reference =
        programFromText(slurp(kExamples + "/sum-solution.asm"), ProgramKind::Source);
    const SubmissionResult a = gradeProgram(reference, once, "sum-solution.asm");
    const SubmissionResult b = gradeProgram(reference, again, "sum-solution.asm");
    EXPECT_EQ(a.score, a.max);
    // Byte for byte: the same seed draws the same inputs and says so in the same words.
    EXPECT_EQ(jsonLine(a), jsonLine(b));
    const ExerciseTest &first = once.tests[1];
    EXPECT_TRUE(first.generated && first.hidden);
    ASSERT_EQ(first.inputs.size(), 2u);
    for (const ExerciseTest &test : once.tests)
        for (std::uint8_t input : test.inputs)
            EXPECT_LE(input, 100);
    const std::uint8_t sum = static_cast<std::uint8_t>(first.inputs[0] + first.inputs[1]);
    EXPECT_EQ(*first.expect.outputs, std::vector<std::uint8_t>{sum});
    EXPECT_EQ(a.tests[1].expected,
              "stops at FFH; outputs " + byteText(sum) + " (reference solution, seed 7, " +
                  "inputs " + byteText(first.inputs[0]) + " " + byteText(first.inputs[1]) + ")");

    // Another seed draws other inputs.
    std::string other = kFifty;
    other.replace(other.find("\"seed\": 7"), 9, "\"seed\": 8");
    EXPECT_NE(exercise(sumExercise(other)).tests[1].inputs, first.inputs);

    // The reference's outputs for generated 1 printed by a program: it passes that test and
    // fails the others; drawn from another file name, it fails that one too.
    const SubmissionResult copied = gradeProgram(writes(sum), once, "copy.asm");
    EXPECT_TRUE(copied.tests[1].passed);
    int passed = 0;
    for (const TestResult &test : copied.tests)
        passed += test.passed;
    EXPECT_LT(passed, 10);
    const Exercise byName = withSeed(once, seedForName(7, "class/s1234567.asm"));
    EXPECT_NE(byName.tests[1].inputs, first.inputs);
    EXPECT_EQ(byName.tests.size(), once.tests.size());
    EXPECT_EQ(withSeed(once, seedForName(7, "other/s1234567.asm")).tests[1].inputs,
              byName.tests[1].inputs); // the file's own name, not its folder
    EXPECT_EQ(gradeProgram(reference, byName, "s1234567.asm").score, a.max);
}

TEST_F(Course, GradeWithAReferenceFileAndSeedByName)
{
    const std::string reference = file("sum-solution.asm", slurp(kExamples + "/sum-solution.asm"));
    const std::string teacher = file("sum.json", sumExercise(kFifty, "\"sum-solution.asm\""));
    const std::string alice = file("alice.asm", slurp(reference));
    const std::string bob = file("bob.asm", slurp(reference));
    ASSERT_EQ(grade({teacher, alice, bob, "--json", "--seed-by-name"}), 0) << err.str();
    const std::string lines = out.str();
    const std::string second = lines.substr(lines.find('\n') + 1);
    // Each file drew its own inputs, and each report line says which.
    EXPECT_NE(lines.substr(lines.find("generated 1"), 120),
              second.substr(second.find("generated 1"), 120));
    EXPECT_THAT(lines, HasSubstr("(reference solution, seed " +
                                 std::to_string(seedForName(7, "alice.asm"))));

    // The students' copy holds neither the reference nor the generation, and counts the 50.
    ASSERT_EQ(run(exerciseCommand, {"student-copy", teacher, "-o", path("copy.json")}), 0)
        << err.str();
    const std::string copy = slurp(path("copy.json"));
    EXPECT_THAT(copy, Not(HasSubstr("reference")));
    EXPECT_THAT(copy, Not(HasSubstr("generate")));
    const Exercise students = exercise(copy);
    ASSERT_TRUE(students.studentCopy);
    EXPECT_EQ(students.studentCopy->count, 50);
    EXPECT_EQ(students.studentCopy->points, 200);
    EXPECT_EQ(grade({teacher, alice, "--seed-by-name", "--moodle", path("m.csv")}), 0);
}

struct BadReference {
    const char *what;
    std::string json; // the exercise, beside a file broken.asm that does not assemble
    std::string message;
};

void PrintTo(const BadReference &bad, std::ostream *os)
{
    *os << bad.what;
}

class ReferenceRefused : public Course, public testing::WithParamInterface<BadReference> {};

// Refused with status 2 and a line naming the file and the key, before anything runs.
TEST_P(ReferenceRefused, WithStatus2NamingFileAndKey)
{
    file("broken.asm", "LD NOWHERE\r\n");
    const std::string teacher = file("hw.json", GetParam().json);
    EXPECT_EQ(grade({teacher, kExamples + "/sum-solution.asm"}), 2);
    EXPECT_THAT(err.str(), HasSubstr("zanto-cli grade: " + teacher + ": "));
    EXPECT_THAT(err.str(), HasSubstr(GetParam().message));
    EXPECT_EQ(out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceRefused,
    testing::Values(
        BadReference{"DoesNotAssemble", sumExercise(kFifty, "\"broken.asm\""),
                     "key reference: broken.asm: does not assemble"},
        BadReference{"MissingFile", sumExercise(kFifty, "\"none.asm\""),
                     "key reference: none.asm: no such file"},
        BadReference{"InAnotherFolder", sumExercise(kFifty, "\"../sum-solution.asm\""),
                     "key reference: names a file beside the exercise, without a folder"},
        BadReference{"FailsItsOwnTest", sumExercise(kFifty, R"(["9E", "BF", "FF"])"),
                     "key reference: the reference solution fails its own test \"2 + 3\""},
        BadReference{"DrawsNoInputs",
                     sumExercise(R"({"count": 5, "inputs": {"count": 0}, "seed": 1})"),
                     "key generate.inputs.count: draws no input"},
        BadReference{"EmptyRange",
                     sumExercise(R"({"count": 5, "inputs": {"count": 2, "from": 9, "to": 3},
                                     "seed": 1})"),
                     "key generate.inputs.from: is above to"},
        BadReference{"NoTests", sumExercise(R"({"count": 0, "inputs": {"count": 1}, "seed": 1})"),
                     "key generate.count: must be a whole number from 1"},
        BadReference{"SeedNotANumber",
                     sumExercise(R"({"count": 5, "inputs": {"count": 1}, "seed": "seven"})"),
                     "key generate.seed: must be a whole number"},
        BadReference{"SeedMissing", sumExercise(R"({"count": 5, "inputs": {"count": 1}})"),
                     "key generate.seed: is missing"},
        BadReference{"GenerateWithoutReference",
                     R"({"generate": {"count": 5, "inputs": {"count": 1}, "seed": 1},
                         "tests": []})",
                     "key generate: needs a reference solution"},
        BadReference{"ReferenceNotWords", sumExercise(kFifty, "3"),
                     "key reference: is a file name"},
        // LD 1EH, ST 1FH, then SUB 5 until the count reaches 0: far past max_phases for 0 to 4.
        BadReference{"ReferenceRunsForEver",
                     R"({"max_phases": 200, "reference": ["9E", "BF", "25", "E2", "FF", 5],
                         "generate": {"count": 50, "inputs": {"count": 1, "from": 0, "to": 4},
                                      "seed": 3},
                         "tests": []})",
                     "key reference: the reference solution does not stop at FFH within "
                     "max_phases on \"generated 1\""}),
    [](const testing::TestParamInfo<BadReference> &info) { return info.param.what; });

// Two renamed copies of one program, one more with a word that no run reads added after its data,
// are one group; another program and two that cannot run are in none.
TEST_F(Course, IdenticalSubmissionsAreGrouped)
{
    const std::string countdown = slurp(kExamples + "/countdown.asm");
    const std::string padded = countdown + "\r\nSPARE:  DB    7\r\n";
    const Exercise counting = exercise(slurp(kExamples + "/countdown-exercise.json"));
    std::vector<SubmissionResult> results;
    for (const auto &[name, text] : std::vector<std::pair<std::string, std::string>>{
             {"alice.asm", countdown},
             {"broken1.asm", "LD NOWHERE\r\n"},
             {"carol.asm", slurp(kExamples + "/add.asm")},
             {"bob.asm", countdown},
             {"broken2.asm", "LD NOWHERE\r\n"},
             {"dave.asm", padded}})
        results.push_back(gradeProgram(programFromText(text, ProgramKind::Source), counting, name));
    ASSERT_NE(results[5].readWords, "") << "dave.asm ran";

    const std::vector<IdenticalGroup> groups = identicalGroups(results);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].members, (std::vector<std::size_t>{0, 3, 5}));
    EXPECT_TRUE(groups[0].sameWords);
    EXPECT_TRUE(groups[0].sameRuns);
    EXPECT_THAT(classReportHtml(counting, results, {}),
                HasSubstr("<h2>同一の提出 1 組</h2></summary><ol><li><span class=\"f\">alice.asm</span>, "
                          "<span class=\"f\">bob.asm</span>, <span class=\"f\">dave.asm</span>"));
    EXPECT_NE(results[0].readWords, results[2].readWords);
    EXPECT_THAT(classReportHtml(counting, {results[0], results[2]}, {}),
                Not(HasSubstr("同一の提出")));
}

// With a reference solution a failed test also names the first store that differs from the
// reference's run on the same test, whatever the test checks: here only ACC.
TEST_F(Course, AFailedTestNamesTheFirstStoreUnlikeTheReferences)
{
    const Exercise withReference =
        exercise(R"({"reference": ["9E", "A6", "9E", "06", "BF", "FF", 0],
        "tests": [{"name": "acc", "inputs": [2, 3], "expect": {"acc": 5}}]})");
    // LD 1EH, ST A, LD 1EH, SUB A, ST 1FH, FF: its first store is the reference's, its second not.
    LoadedProgram subtracts;
    subtracts.image = MachineCodeImage{"", {0x9E, 0xA6, 0x9E, 0x26, 0xBF, 0xFF, 0}};
    const SubmissionResult result = gradeProgram(subtracts, withReference, "sub.hex");
    ASSERT_EQ(result.tests.size(), 1u);
    EXPECT_EQ(result.tests[0].found,
              "ACC=1H; first store unlike the reference solution's: OUT=01H, reference OUT=05H "
              "(phase 9)");
    EXPECT_EQ(result.tests[0].firstDifferencePhase, 9);

    // Without a reference, an ACC check has no phase to name.
    const Exercise plain = exercise(R"({"tests": [{"name": "acc", "inputs": [2, 3],
        "expect": {"acc": 5}}]})");
    const SubmissionResult alone = gradeProgram(subtracts, plain, "sub.hex");
    EXPECT_EQ(alone.tests[0].found, "ACC=1H");
    EXPECT_FALSE(alone.tests[0].firstDifferencePhase);
}
