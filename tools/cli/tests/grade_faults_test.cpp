// zanto-cli grade against what teachers' folders and students' files hold: line ends of every
// kind, links, pipes, names in other encodings or with control characters, a program that
// stores for ever, keys given twice, outputs that cannot be written.
#include "grading/class_folder.h"
#include "grading/exercise.h"
#include "grading/grade_report.h"
#include "grading/machine_run.h"
#include "grading/submission_file.h"
#include "tools/cli/grade_command.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <sys/stat.h>

using namespace zanto;
using testing::HasSubstr;
using testing::Not;

namespace {

namespace fs = std::filesystem;

const std::string kExamples = ZANTO_EXAMPLES;
const std::string kCountdownExercise = kExamples + "/countdown-exercise.json";

std::string slurp(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GradeFaults : public testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / ("zanto-faults-" + std::string(info->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string file(const std::string &name, const std::string &bytes)
    {
        const fs::path path = m_dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string path(const std::string &name) const { return (m_dir / name).string(); }

    int grade(std::vector<std::string> args, const GradeConsole &console = {})
    {
        out.str({});
        err.str({});
        return gradeCommand(args, out, err, console);
    }

    // The JSON lines of the last run, by file.
    std::map<std::string, QJsonObject> jsonRows() const
    {
        std::map<std::string, QJsonObject> rows;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            const QJsonObject row =
                QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
            rows[row["file"].toString().toStdString()] = row;
        }
        return rows;
    }

    std::ostringstream out, err;
    fs::path m_dir;
};

std::string replaceAll(std::string text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A halting program in a line: for exercises about where a file was found, not what it does.
constexpr const char *kHalt = ";halt\r\nHALT\r\n";
constexpr const char *kHaltExercise =
    R"({"tests": [{"name": "stops", "expect": {"halted": true}}]})";

} // namespace

TEST_F(GradeFaults, SourceLineEndsOfEveryKindGradeAsTheAssemblerReadsThem)
{
    // The example as LF lines; every way an editor may end them must give the same program.
    const std::string lf = slurp(kExamples + "/countdown.asm");
    ASSERT_THAT(lf, Not(HasSubstr("\r")));
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"LF", lf},
        {"CR LF", replaceAll(lf, "\n", "\r\n")},
        {"lone CR", replaceAll(lf, "\n", "\r")},
        {"CR CR LF", replaceAll(lf, "\n", "\r\r\n")},
        {"no line end after the last line", lf.substr(0, lf.size() - 1)},
    };
    const Exercise countdown = *parseExercise(slurp(kCountdownExercise), "x.json").exercise;
    for (const auto &c : cases) {
        const SubmissionResult result = gradeSubmission(file("countdown.asm", c.text), countdown);
        EXPECT_EQ(result.error, "") << c.what;
        EXPECT_EQ(result.score, 6) << c.what;
    }
}

TEST_F(GradeFaults, AProgramThatStoresForEverKeepsOnlyWhatTheTestsCompare)
{
    // LD ONE, then L: ST 1FH, JPNZ L: a value to the output port every four phases, at phases
    // 4, 8, 12, ...
    RunSetup setup;
    setup.mem = {0x80 | 3, 0xA0 | 0x1F, 0xE0 | 1, 1};
    setup.maxPhases = 200'001;
    setup.keptOutputs = 7;
    TraceOnlyDisplay display;
    const RunResult run = runMachine(setup, display);
    EXPECT_EQ(run.outputs.size(), 7u);
    EXPECT_EQ(run.outputCount, 50'000);
    EXPECT_THAT(run.outputs, testing::Each(1));

    // Stepping back takes the count down, and the kept values only where they were kept.
    setup.back = 6; // back to phase 199995: the outputs of 199996 and 200000 undone
    const RunResult back = runMachine(setup, display);
    EXPECT_EQ(back.outputCount, 49'998);
    EXPECT_EQ(back.outputs.size(), 7u);
    setup.maxPhases = 21; // 5 outputs; back to phase 15: 3 left
    setup.keptOutputs = 4;
    const RunResult few = runMachine(setup, display);
    EXPECT_EQ(few.outputCount, 3);
    EXPECT_EQ(few.outputs.size(), 3u);

    // The grader compares a list one longer than expected, and tells the count.
    const std::string storing = file("forever.hex", "for ever\r\n83\r\nBF\r\nE1\r\n1\r\n");
    const Exercise exercise = *parseExercise(R"({"max_phases": 100000, "tests": [
        {"name": "three ones", "expect": {"outputs": [1, 1, 1]}},
        {"name": "runs on", "expect": {"halted": false}}]})",
                                             "x.json")
                                   .exercise;
    const SubmissionResult result = gradeSubmission(storing, exercise);
    EXPECT_FALSE(result.tests[0].passed);
    EXPECT_EQ(
        result.tests[0].found,
        "outputs 1H 1H 1H 1H ... (25000 in all); 4 番目の出力: 期待 なし, 結果 01H (フェーズ 15)");
    EXPECT_TRUE(result.tests[1].passed);
}

TEST_F(GradeFaults, AFoundTextSaysEachFactOnce)
{
    // "stops at FFH" and "at most 40 phases" are both judged on where the run ended.
    const Exercise exercise = *parseExercise(R"({"max_phases": 30, "tests": [
        {"name": "fast", "expect": {"halted": true, "max_phases_used": 20}}]})",
                                             "x.json")
                                   .exercise;
    const SubmissionResult slow = gradeSubmission(kExamples + "/countdown.hex", exercise);
    EXPECT_EQ(slow.tests[0].expected, "stops at FFH; at most 20 phases");
    EXPECT_EQ(slow.tests[0].found, "still running after 30 phases");
    const SubmissionResult fast = gradeSubmission(file("halt.asm", kHalt), exercise);
    EXPECT_TRUE(fast.tests[0].passed);
    EXPECT_EQ(fast.tests[0].found, "stopped at FFH after 1 phases");
}

TEST_F(GradeFaults, NothingInAClassFolderIsSkippedSilently)
{
    const std::string exercise = file("halt.json", kHaltExercise);
    file("outside/other.asm", kHalt);
    file("class/alice/prog.asm", kHalt);
    fs::create_symlink("prog.asm", path("class/alice/copy.ASM"));        // inside: followed
    fs::create_symlink("gone.asm", path("class/bob.asm"));               // dangling
    fs::create_symlink("../outside/other.asm", path("class/carol.asm")); // leaves the folder
    fs::create_symlink("/etc/passwd", path("class/dave.hex"));           // leaves the folder
    fs::create_symlink(path("outside"), path("class/erin"));             // a folder outside
    fs::create_symlink("alice", path("class/frank"));                    // a folder inside
    ASSERT_EQ(mkfifo(path("class/gina.asm").c_str(), 0600), 0);          // a pipe
    fs::create_directories(path("class/hal.hex"));                       // a folder so named
    file("class/hal.hex/prog.hex", "h\r\nFF\r\n");
    file(std::string("class/\xff\xfe-ivan.asm"), kHalt);    // not UTF-8
    fs::create_symlink("loop.asm", path("class/loop.asm")); // a circle
    file("class/notes.txt", "not a program");

    EXPECT_EQ(grade({exercise, path("class"), "--json"}), 1);
    const auto rows = jsonRows();
    const std::string c = path("class") + "/";
    const struct {
        std::string file;
        std::string error; // empty: graded, full marks
        std::string note;
    } expected[] = {
        {c + "alice/copy.ASM", "", "link to alice/prog.asm"},
        {c + "alice/prog.asm", "", ""},
        {c + "bob.asm", "dangling link (to gone.asm)", ""},
        {c + "carol.asm", "link outside the class folder (to ../outside/other.asm)", ""},
        {c + "dave.hex", "link outside the class folder (to /etc/passwd)", ""},
        {c + "erin", "link outside the class folder (to " + path("outside") + ")", ""},
        {c + "gina.asm", "a pipe, not a regular file", ""},
        {c + "hal.hex/prog.hex", "", ""},
        {c + "loop.asm", "link that leads round in a circle (to loop.asm)", ""},
        {c + "\\xff\\xfe-ivan.asm", "", ""},
    };
    for (const auto &row : expected) {
        ASSERT_TRUE(rows.count(row.file)) << row.file << "\n" << out.str();
        const QJsonObject &json = rows.at(row.file);
        EXPECT_EQ(json["error"].toString().toStdString(), row.error) << row.file;
        EXPECT_EQ(json["note"].toString().toStdString(), row.note) << row.file;
        EXPECT_EQ(json["score"].toDouble(), row.error.empty() ? 1 : 0) << row.file;
    }
    EXPECT_EQ(rows.size(), std::size(expected)) << out.str();

    // Rows come in the order of the paths, and the table shows them too.
    EXPECT_EQ(grade({exercise, path("class")}), 1);
    EXPECT_THAT(out.str(), HasSubstr("dave.hex"));
    EXPECT_THAT(out.str(), HasSubstr("      0       1  error: link outside the class folder (to "
                                     "/etc/passwd)\n"));
    EXPECT_THAT(out.str(), HasSubstr("      1       1  (link to alice/prog.asm)\n"));
}

TEST_F(GradeFaults, AClassFolderGivenAsALinkIsItsOwnBoundary)
{
    const std::string exercise = file("halt.json", kHaltExercise);
    file("real/a.asm", kHalt);
    fs::create_symlink("a.asm", path("real/b.asm"));
    fs::create_symlink("real", path("class"));
    EXPECT_EQ(grade({exercise, path("class"), "--json"}), 0) << out.str() << err.str();
    EXPECT_EQ(jsonRows().at(path("class") + "/b.asm")["note"].toString(),
              QStringLiteral("link to a.asm"));
}

TEST_F(GradeFaults, TableColumnsFollowDisplayWidthAndControlCharactersAreWrittenOut)
{
    const std::string exercise = file("halt.json", kHaltExercise);
    const std::string japanese = file("課題.asm", kHalt); // 2 wide characters: 4 columns
    const std::string latin = file("abcd.asm", kHalt);
    const std::string control = file("a\nb\x1b[31m.asm", kHalt);
    EXPECT_EQ(grade({exercise, japanese, latin, control}), 0);
    std::istringstream lines(out.str());
    std::vector<std::string> table;
    for (std::string line; std::getline(lines, line);)
        table.push_back(line);
    ASSERT_EQ(table.size(), 5u) << out.str();
    EXPECT_THAT(out.str(), Not(HasSubstr("\x1b"))); // never sent raw
    EXPECT_THAT(table[4], HasSubstr("a\\nb\\x1b[31m.asm"));
    // SCORE ends in the same column on every row (each row ends with its score and max, as all
    // passed): file columns padded by what they show.
    const std::size_t scoreEnd = displayWidth(table[1].substr(0, table[1].find("SCORE") + 5));
    for (std::size_t row = 2; row < table.size(); ++row)
        EXPECT_EQ(displayWidth(table[row]) - std::string("       1").size(), scoreEnd)
            << table[row];
}

// A name with a byte that is not UTF-8 and a name that spells that escape out are two names in
// every report; a control character is written out in every report, never raw.
TEST_F(GradeFaults, NamesStayDistinctAndVisibleInEveryReport)
{
    const std::string exercise = file("halt.json", kHaltExercise);
    file("class/n_\\xe9.asm", kHalt);                           // a backslash, "x", "e", "9"
    file(std::string("class/n_") + char(0xE9) + ".asm", kHalt); // the byte E9H
    file("class/esc_\x1b.asm", kHalt);
    const std::string csv = path("r.csv"), junit = path("r.xml");
    EXPECT_EQ(grade({exercise, path("class"), "--json", "--csv", csv, "--junit", junit}), 0)
        << err.str();
    std::set<std::string> names;
    for (const auto &[name, row] : jsonRows())
        names.insert(name);
    const std::string folder = path("class") + "/";
    EXPECT_EQ(names, (std::set<std::string>{folder + "esc_\\x1b.asm", folder + "n_\\xe9.asm",
                                            folder + "n_\\\\xe9.asm"}));
    const std::string csvText = slurp(csv), junitText = slurp(junit);
    for (const std::string &report : {csvText, junitText}) {
        EXPECT_THAT(report, HasSubstr("n_\\xe9.asm"));
        EXPECT_THAT(report, HasSubstr("n_\\\\xe9.asm"));
        EXPECT_THAT(report, HasSubstr("esc_\\x1b.asm"));
        EXPECT_THAT(report, Not(HasSubstr("\x1b")));
    }
    out.str({});
    EXPECT_EQ(grade({exercise, path("class")}), 0);
    EXPECT_THAT(out.str(), HasSubstr("n_\\xe9.asm"));
    EXPECT_THAT(out.str(), HasSubstr("n_\\\\xe9.asm"));
}

// A C1 control in the exercise (U+009B, which some terminals take for the start of a control
// sequence) reaches neither the terminal's table nor the JSON raw.
TEST_F(GradeFaults, AnExercisesControlCharactersAreWrittenOut)
{
    const std::string exercise = file(
        "odd.json", "{\"title\": \"t\xc2\x9b[2J\", \"tests\": [{\"name\": \"n\xc2\x9b\", "
                    "\"expect\": {\"halted\": true}}]}");
    const std::string program = file("a.asm", kHalt);
    for (const char *format : {"", "--json"}) {
        out.str({});
        std::vector<std::string> args{exercise, program};
        if (*format)
            args.push_back(format);
        EXPECT_EQ(grade(args), 0) << err.str();
        EXPECT_EQ(out.str().find("\xc2\x9b"), std::string::npos) << format << out.str();
        EXPECT_THAT(out.str(), HasSubstr("\\u009b")) << format;
    }
}

// A report write killed between its complete copy and the rename leaves "r.csv.fbFNhA"; the next
// report written into that folder removes it once it is a minute old.
TEST_F(GradeFaults, AKilledReportsLeftoverGoesAtTheNextWrite)
{
    const std::string exercise = file("halt.json", kHaltExercise);
    const std::string program = file("a.asm", kHalt);
    const std::string leftover = file("out/r.csv.fbFNhA", "file,score\r\n");
    const std::string young = file("out/r.html.Qw3rty", "<html>");
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(grade({exercise, program, "--csv", path("out/r.csv")}), 0) << err.str();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(young)); // a write still at work, for all anybody knows
    EXPECT_TRUE(fs::exists(path("out/r.csv")));
}

// One very long name does not widen every row: the table cuts it with "…", keeping its end, and
// the JSON keeps it whole.
TEST_F(GradeFaults, ALongNameIsCutInTheTableOnly)
{
    const std::string exercise = file("halt.json", kHaltExercise);
    const std::string longName = file(std::string(246, 'x') + ".asm", kHalt);
    const std::string shortName = file("a.asm", kHalt);
    EXPECT_EQ(grade({exercise, longName, shortName}), 0) << err.str();
    std::istringstream lines(out.str());
    std::vector<std::string> table;
    for (std::string line; std::getline(lines, line);)
        table.push_back(line);
    ASSERT_EQ(table.size(), 4u) << out.str();
    // The heading row is the widest: FILE, SCORE, MAX, FAILED.
    for (const std::string &row : table)
        EXPECT_LE(displayWidth(row), kMostFileColumns + 24) << row;
    EXPECT_THAT(table[2], HasSubstr("…xxx"));
    EXPECT_THAT(table[2], HasSubstr("xxx.asm"));
    EXPECT_THAT(table[2], Not(HasSubstr(longName)));
    // SCORE still ends in one column.
    EXPECT_EQ(displayWidth(table[2]), displayWidth(table[3]));

    out.str({});
    EXPECT_EQ(grade({exercise, longName, shortName, "--json"}), 0);
    EXPECT_NO_THROW(jsonRows().at(longName));
}

TEST_F(GradeFaults, DoubleDashEndsTheOptions)
{
    const std::string exercise = file("halt.json", kHaltExercise);
    const std::string dashed = file("--json.asm", kHalt);
    const fs::path before = fs::current_path();
    fs::current_path(m_dir);
    EXPECT_EQ(grade({exercise, "--", "--json.asm"}), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("--json.asm       1       1"));
    EXPECT_EQ(grade({"--", exercise, "--json.asm", "--jobs"}), 1); // "--jobs" is a file too
    EXPECT_THAT(out.str(), HasSubstr("--jobs           0       1  error: not a .asm or .hex file"));
    EXPECT_EQ(grade({exercise, "--json.asm"}), 2); // without it, an unknown option
    fs::current_path(before);
}

TEST_F(GradeFaults, ProgressLineOnlyWhereSomeoneWatchesAndNeverInTheRows)
{
    const std::string exercise = file("halt.json", kHaltExercise);
    std::vector<std::string> args = {exercise};
    for (int i = 0; i < 30; ++i)
        args.push_back(file("s" + std::to_string(i) + ".asm", kHalt));
    EXPECT_EQ(grade(args, {true, std::chrono::milliseconds(0)}), 0);
    EXPECT_THAT(err.str(), HasSubstr("grading: "));
    EXPECT_THAT(err.str(), HasSubstr(" of 30 submissions done"));
    EXPECT_THAT(err.str(), testing::EndsWith("\r\x1b[K")); // rubbed out at the end
    EXPECT_THAT(out.str(), Not(HasSubstr("grading")));
    EXPECT_EQ(grade(args, {false, std::chrono::milliseconds(0)}), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(grade(args, {true, std::chrono::hours(1)}), 0); // a quick run shows none
    EXPECT_EQ(err.str(), "");
}

namespace {

// A stream whose file is full: every write fails, as on /dev/full.
class FullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char *, std::streamsize) override { return 0; }
};

} // namespace

TEST_F(GradeFaults, StandardOutputThatCannotBeWrittenIsAFailure)
{
    const std::string exercise = file("halt.json", kHaltExercise);
    const std::string halt = file("halt.asm", kHalt);
    for (const char *format : {"--json", "--gradescope", "--jobs"}) {
        FullBuffer full;
        std::ostream fullOut(&full);
        std::ostringstream errors;
        std::vector<std::string> args = {exercise, halt, format};
        if (std::string(format) == "--jobs")
            args.push_back("1");
        EXPECT_EQ(gradeCommand(args, fullOut, errors), 2) << format;
        EXPECT_THAT(errors.str(), HasSubstr("cannot write the standard output")) << format;
    }
}

TEST_F(GradeFaults, GradescopeTakesASourceWithTheMachineCodeAssembledFromIt)
{
    const std::string upload = path("upload");
    fs::create_directories(upload);
    fs::copy(kExamples + "/countdown.asm", upload + "/PROG.asm");
    fs::copy(kExamples + "/countdown.hex", upload + "/PROG.hex");
    EXPECT_EQ(grade({kCountdownExercise, upload, "--gradescope"}), 0) << err.str();
    const QJsonObject results =
        QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
    EXPECT_EQ(results["score"].toDouble(), 6);
    EXPECT_EQ(results["output"].toString().toStdString(),
              "graded " + upload + "/PROG.asm; " + upload +
                  "/PROG.hex beside it holds the same program, as the assembler wrote it");

    // Two different programs: the machine code of another source, or a source that does not
    // assemble beside machine code.
    fs::copy(kExamples + "/add.hex", upload + "/PROG.hex", fs::copy_options::overwrite_existing);
    EXPECT_EQ(grade({kCountdownExercise, upload, "--gradescope"}), 2);
    EXPECT_THAT(err.str(),
                HasSubstr(upload + "/PROG.asm and " + upload + "/PROG.hex are different programs"));
    EXPECT_EQ(out.str(), "");
    file("upload/PROG.asm", ";broken\r\n FOO\r\n");
    EXPECT_EQ(grade({kCountdownExercise, upload, "--gradescope"}), 2);
    EXPECT_THAT(err.str(), HasSubstr("PROG.asm does not assemble"));
    // Two programs of different names are two submissions.
    fs::remove(upload + "/PROG.asm");
    fs::copy(kExamples + "/countdown.asm", upload + "/OTHER.asm");
    EXPECT_EQ(grade({kCountdownExercise, upload, "--gradescope"}), 2);
    EXPECT_THAT(err.str(), HasSubstr("the upload holds 2 programs, " + upload + "/OTHER.asm and " +
                                     upload + "/PROG.hex, and the autograder grades one"));
}

// What a student's zip can hold, and the one line of standard error or the results' output that
// tells the student about it. Names are as given on the command line: run_autograder grades from
// inside the upload, so they are the names the student uploaded.
TEST_F(GradeFaults, GradescopeSaysWhatTheUploadHolds)
{
    const std::string countdown = slurp(kExamples + "/countdown.asm");
    const std::string countdownHex = slurp(kExamples + "/countdown.hex");
    const std::string add = slurp(kExamples + "/add.asm");
    struct Case {
        std::string what;
        std::vector<std::pair<std::string, std::string>> files;
        int status;
        std::string said; // in the results' output (status 0), or all of standard error (2)
    };
    const std::vector<Case> cases = {
        {"a pair whose names differ in letter case",
         {{"COUNTDOWN.ASM", countdown}, {"countdown.hex", countdownHex}}, 0,
         "graded COUNTDOWN.ASM; countdown.hex beside it holds the same program"},
        {"the same stem in two folders is no pair",
         {{"a/countdown.asm", countdown}, {"b/countdown.hex", countdownHex}}, 2,
         "the upload holds 2 programs, a/countdown.asm and b/countdown.hex, and the autograder "
         "grades one program: upload one .asm or .hex file, or a PROG.asm with the PROG.hex that "
         "the assembler wrote from it"},
        {"two programs",
         {{"countdown.asm", countdown}, {"add.asm", add}}, 2,
         "the upload holds 2 programs, add.asm and countdown.asm, and the autograder grades one "
         "program: upload one .asm or .hex file, or a PROG.asm with the PROG.hex that the "
         "assembler wrote from it"},
        {"what a zip program adds is set aside",
         {{"countdown.asm", countdown},
          {"__MACOSX/._countdown.asm", "\x00\x05\x16\x07"},
          {"._countdown.asm", "\x00\x05\x16\x07"}},
         0,
         "set aside ._countdown.asm and __MACOSX/._countdown.asm: files that the zip program "
         "added, not programs"},
        {"and named when nothing else is there",
         {{"__MACOSX/prog.asm", countdown}}, 2,
         "the upload holds no program: no file whose name ends in .asm or .hex\nset aside "
         "__MACOSX/prog.asm: a file that the zip program added, not a program"},
        {"no program", {{"notes.txt", "hello"}}, 2,
         "the upload holds no program: no file whose name ends in .asm or .hex"},
    };
    for (const Case &c : cases) {
        const fs::path upload = path("upload");
        fs::remove_all(upload);
        fs::create_directories(upload);
        for (const auto &[name, bytes] : c.files)
            file("upload/" + name, bytes);
        const fs::path before = fs::current_path();
        fs::current_path(upload);
        const int status = grade({kCountdownExercise, ".", "--gradescope"});
        fs::current_path(before);
        EXPECT_EQ(status, c.status) << c.what << "\n" << err.str();
        if (c.status == 2) {
            EXPECT_EQ(err.str(), "zanto-cli grade: " + c.said + "\n") << c.what;
            EXPECT_EQ(out.str(), "") << c.what;
        } else {
            const QJsonObject results =
                QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
            EXPECT_THAT(results["output"].toString().toStdString(), HasSubstr(c.said)) << c.what;
            EXPECT_EQ(results["score"].toDouble(), 6) << c.what;
        }
    }
}

TEST_F(GradeFaults, GradescopeTellsTheStudentOfALinkOutTheUpload)
{
    const std::string upload = path("upload");
    fs::create_directories(upload);
    fs::create_symlink("/etc/passwd", upload + "/prog.asm");
    EXPECT_EQ(grade({kCountdownExercise, upload, "--gradescope"}), 1) << err.str();
    const QJsonObject results =
        QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
    EXPECT_EQ(results["score"].toDouble(), 0);
    EXPECT_EQ(results["output"].toString().toStdString(),
              "a link to a file outside your upload (to /etc/passwd); upload the file itself");
    // A teacher's class folder keeps the teacher's words.
    EXPECT_EQ(grade({kCountdownExercise, upload, "--json"}), 1);
    EXPECT_THAT(out.str(), HasSubstr("link outside the class folder (to /etc/passwd)"));
}

TEST_F(GradeFaults, ReportsThatCannotBeWrittenNameTheFileAndLeaveNothing)
{
    const std::string exercise = file("halt.json", kHaltExercise);
    const std::string halt = file("halt.asm", kHalt);
    for (const char *option : {"--html", "--csv", "--junit"}) {
        const std::string report = path("no/such/folder/report");
        EXPECT_EQ(grade({exercise, halt, option, report}), 2) << option;
        EXPECT_THAT(err.str(), HasSubstr("cannot write " + report)) << option;
        EXPECT_FALSE(fs::exists(path("no"))) << option;
        // Not a regular file: never replaced by one.
        EXPECT_EQ(grade({exercise, halt, option, "/dev/null"}), 2) << option;
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
    }
}

// The plots' module missing (a broken installation): a grade that draws says so and grades
// nothing; one that draws nothing does not need it.
TEST_F(GradeFaults, APlotModuleThatCannotBeLoadedIsNamed)
{
    const GradeConsole noModule{.plotModule = path("lib/zanto-plot.so")};
    const std::string exercise = kExamples + "/oil_control-exercise.json";
    const std::string program = kExamples + "/oil_control.asm";
    EXPECT_EQ(grade({exercise, program, "--plot", path("plots")}, noModule), 2);
    EXPECT_THAT(err.str(), HasSubstr("zanto-cli grade: cannot draw plant plots: " +
                                     path("lib/zanto-plot.so")));
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(grade({exercise, program, "--html", path("report.html")}, noModule), 2);
    EXPECT_FALSE(fs::exists(path("report.html")));
    EXPECT_EQ(grade({kCountdownExercise, kExamples + "/countdown.asm", "--html",
                     path("report.html")},
                    noModule),
              0)
        << err.str();
    EXPECT_TRUE(fs::exists(path("report.html")));
}
