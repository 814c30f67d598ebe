// How long zanto-cli takes from start to exit for the calls scripts and CI jobs make thousands
// of times: `run FILE.hex` and `asm FILE.asm`, beside /bin/true, a program that loads QtCore and
// nothing else, and the shared libraries zanto-cli loads. Prints the median of many runs; not a
// test. Usage: cli_startup_bench [runs] [zanto-cli]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

double startMs(const std::vector<std::string> &command)
{
    std::vector<char *> argv;
    for (const std::string &arg : command)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(const std::vector<std::string> &command, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(startMs(command));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The shared libraries the program needs, as the dynamic loader lists them.
int libraries(const std::string &program)
{
    const std::string command = "ldd '" + program + "' | wc -l";
    FILE *pipe = popen(command.c_str(), "r");
    int count = -1;
    if (pipe && std::fscanf(pipe, "%d", &count) != 1)
        count = -1;
    if (pipe)
        pclose(pipe);
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 400;
    const std::string cli = argc > 2 ? argv[2] : ZANTO_CLI;
    const fs::path work =
        fs::temp_directory_path() / ("zanto-cli-startup-" + std::to_string(getpid()));
    fs::create_directories(work);
    fs::copy_file(fs::path(ZANTO_EXAMPLES) / "countdown.hex", work / "countdown.hex");
    fs::copy_file(fs::path(ZANTO_EXAMPLES) / "countdown.asm", work / "countdown.asm");

    std::printf("zanto-cli loads %d shared libraries (ldd)\n", libraries(cli));
    std::printf("/bin/true: %.2f ms (median of %d)\n", median({"/bin/true"}, runs), runs);
    std::printf("a bare QtCore program: %.2f ms (median of %d)\n",
                median({ZANTO_QTCORE_FLOOR}, runs), runs);
    std::printf("zanto-cli alone (its usage: start and exit, no work): %.2f ms (median of %d)\n",
                median({cli}, runs), runs);
    std::printf("zanto-cli run countdown.hex: %.2f ms (median of %d)\n",
                median({cli, "run", (work / "countdown.hex").string()}, runs), runs);
    // asm writes two files whole, each synced to the disk before it takes the old one's place:
    // beside the figure in the temporary folder, one in memory (/dev/shm), where a sync costs
    // nothing, tells the program's own time from the disk's.
    std::printf("zanto-cli asm countdown.asm: %.2f ms (median of %d, in %s)\n",
                median({cli, "asm", (work / "countdown.asm").string()}, runs), runs,
                work.parent_path().c_str());
    const fs::path memory = fs::path("/dev/shm") / work.filename();
    std::error_code noMemoryFolder;
    if (work.parent_path() != "/dev/shm" && fs::create_directories(memory, noMemoryFolder)) {
        fs::copy_file(work / "countdown.asm", memory / "countdown.asm");
        std::printf("zanto-cli asm countdown.asm: %.2f ms (median of %d, in /dev/shm)\n",
                    median({cli, "asm", (memory / "countdown.asm").string()}, runs), runs);
        fs::remove_all(memory);
    }
    fs::remove_all(work);
    return 0;
}
