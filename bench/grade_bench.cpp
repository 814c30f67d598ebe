// zanto-cli grade: wall time of a class of submissions on all cores and on one, the same with the
// class report and the CSV for 1000 and for 10,000 submissions, and the time of one plant test of
// 600 simulated seconds. Prints figures; not a test. ZANTO_BENCH_KEEP_REPORT=FILE keeps the page
// of 10,000 submissions (ZANTO_BENCH_LARGE_CLASS=N: of N), to time its opening in a browser.
#include "grading/exercise_file.h"
#include "grading/submission_file.h"
#include "tools/cli/grade_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace zanto;
using Clock = std::chrono::steady_clock;

namespace {

// 20 words: a count down on the output port, then a sum, a shift and a stop.
constexpr const char *kProgram = ";count down, then add\r\n"
                                 "        LD    COUNT\r\n"
                                 "LOOP:   ST    &H1F\r\n"
                                 "        SUB   ONE\r\n"
                                 "        ST    COUNT\r\n"
                                 "        JPNZ  LOOP\r\n"
                                 "        LD    A\r\n"
                                 "        ADD   B\r\n"
                                 "        ST    SUM\r\n"
                                 "        ST    &H1F\r\n"
                                 "        SHIFT 0\r\n"
                                 "        ST    TWICE\r\n"
                                 "        NAND  ZERO\r\n"
                                 "        HALT\r\n"
                                 "COUNT:  DB    5\r\n"
                                 "ONE:    DB    1\r\n"
                                 "ZERO:   DB    0\r\n"
                                 "A:      DB    3\r\n"
                                 "B:      DB    4\r\n"
                                 "SUM:    DB    0\r\n"
                                 "TWICE:  DB    0\r\n";

constexpr const char *kExercise = R"({"title": "bench", "tests": [
    {"name": "counts", "expect": {"halted": true, "outputs": [5, 4, 3, 2, 1, 7]}},
    {"name": "from 9", "memory": {"0D": 9}, "expect": {"outputs": [9, 8, 7, 6, 5, 4, 3, 2, 1, 7]}},
    {"name": "sum", "memory": {"10": 20, "11": 22}, "expect": {"mem": {"12": 42, "13": 84}}},
    {"name": "flags", "expect": {"acc": 255, "carry": false, "z": false}},
    {"name": "fast", "memory": {"0D": 200}, "expect": {"max_phases_used": 1700}}
]})";

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double gradeClass(const std::vector<std::string> &args, int repeats)
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        std::ostringstream out, err;
        const auto start = Clock::now();
        const int status = gradeCommand(args, out, err);
        times.push_back(secondsSince(start));
        if (status != 0) {
            std::fprintf(stderr, "grade ended with status %d:\n%s%s", status, err.str().c_str(),
                         out.str().substr(0, 2000).c_str());
            std::exit(1);
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main()
{
    const auto dir = std::filesystem::temp_directory_path() / "zanto-grade-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "class");
    std::ofstream(dir / "exercise.json") << kExercise;
    constexpr int kSubmissions = 1000;
    for (int i = 0; i < kSubmissions; ++i)
        std::ofstream(dir / "class" / ("s" + std::to_string(1000 + i) + ".asm"), std::ios::binary)
            << kProgram;

    const ExerciseRead read =
        readExercise(QString::fromStdString((dir / "exercise.json").string()));
    const LoadedProgram program = loadSubmission((dir / "class" / "s1000.asm").string());
    if (!read.exercise || !program.image) {
        std::fprintf(stderr, "bench setup failed: %s %s\n", read.error.c_str(),
                     program.error.c_str());
        return 1;
    }
    std::printf("program: %zu words; exercise: %zu tests\n", program.image->words.size(),
                read.exercise->tests.size());

    const std::string exercise = (dir / "exercise.json").string();
    const std::string folder = (dir / "class").string();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const double all = gradeClass({exercise, folder, "--json"}, 5);
    const double one = gradeClass({exercise, folder, "--json", "--jobs", "1"}, 3);
    std::printf("%d submissions x 5 tests, %u threads: %.1f ms wall (median of 5)\n", kSubmissions,
                cores, all * 1000);
    std::printf("%d submissions x 5 tests, 1 thread:  %.1f ms wall, %.0f submissions/s per core\n",
                kSubmissions, one * 1000, kSubmissions / one);

    // The class report and the spreadsheet beside the JSON lines: 1000 submissions, then 10,000.
    const std::string html = (dir / "report.html").string();
    const std::string csv = (dir / "report.csv").string();
    const double reports =
        gradeClass({exercise, folder, "--json", "--html", html, "--csv", csv}, 5);
    std::printf("%d submissions with --html and --csv: %.1f ms wall (median of 5); page %.1f MB, "
                "CSV %.1f kB\n",
                kSubmissions, reports * 1000, std::filesystem::file_size(html) / 1e6,
                std::filesystem::file_size(csv) / 1e3);
    // ZANTO_BENCH_LARGE_CLASS=100000 makes the large class larger, to time the opening of its
    // page with bench/class_report_open_bench.py.
    const char *largeClassText = std::getenv("ZANTO_BENCH_LARGE_CLASS");
    const int largeClass =
        std::max(kSubmissions, largeClassText ? std::atoi(largeClassText) : 10000);
    for (int i = kSubmissions; i < largeClass; ++i)
        std::filesystem::copy_file(dir / "class" / "s1000.asm",
                                   dir / "class" / ("s" + std::to_string(1000 + i) + ".asm"));
    const double large = gradeClass({exercise, folder, "--json", "--html", html, "--csv", csv}, 3);
    std::printf("%d submissions with --html and --csv: %.1f ms wall (median of 3); page %.1f MB\n",
                largeClass, large * 1000, std::filesystem::file_size(html) / 1e6);
    if (const char *keep = std::getenv("ZANTO_BENCH_KEEP_REPORT")) {
        std::filesystem::copy_file(html, keep, std::filesystem::copy_options::overwrite_existing);
        std::printf("the page of %d submissions kept as %s\n", largeClass, keep);
    }

    // One plant test of 600 simulated seconds: the example controller.
    const ExerciseRead plantRead = parseExercise(R"({"tests": [{"name": "hold",
        "device": {"plant": {"seconds": 600}},
        "expect": {"temperature": {"from_s": 10, "within": [94, 106], "settle_s": 10}}}]})",
                                                 "bench.json");
    const LoadedProgram oil = loadSubmission(ZANTO_EXAMPLES "/oil_control.asm");
    if (!plantRead.exercise || !oil.image) {
        std::fprintf(stderr, "plant setup failed: %s %s\n", plantRead.error.c_str(),
                     oil.error.c_str());
        return 1;
    }
    std::vector<double> times;
    bool passed = true;
    for (int r = 0; r < 21; ++r) {
        const auto start = Clock::now();
        const TestResult result = runTest(*oil.image, plantRead.exercise->tests[0], 100000);
        times.push_back(secondsSince(start));
        passed = passed && result.passed;
    }
    std::sort(times.begin(), times.end());
    std::printf("plant test of 600 simulated s (120000 phases, 3000 plant steps): %.2f ms "
                "(median of 21)%s\n",
                times[times.size() / 2] * 1000, passed ? "" : ", FAILED its check");

    std::filesystem::remove_all(dir);
    return 0;
}
