// Wake-ups and CPU of the workbench's programs left alone after start, on the X server named by
// DISPLAY (run it under Xvfb). Each program is started from the folder of the installed layout,
// as the simulator starts the others; once its first window is mapped and two more seconds have
// passed, the bench counts for a while:
//   wake-ups - voluntary context switches of all its threads together (each is one sleep that
//              ended: a timer, a socket, a wake-up of one thread by another);
//   CPU      - run time of all its threads (scheduler nanoseconds), and the same from the clock
//              ticks of /proc/PID/stat.
// Programs run one after another, never two at once, so that none sees the other's clipboard.
// Usage: wakeup_bench [seconds] [runs] [program ...]   (program paths relative to the bin folder;
//        by default ZANTO, the six trainers and the two devices)
#include <xcb/xcb.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    std::map<long, long> switches; // voluntary context switches by thread id
    double runSeconds = 0;         // sum of the threads' schedstat run times
    double tickSeconds = 0;        // utime + stime of /proc/PID/stat
};

long statusValue(const std::string &path, const char *key)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return 0;
}

double statTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    // Fields after the command name: state is the first, utime the 12th and stime the 13th.
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < stat.size()) {
        const std::size_t end = stat.find(' ', at);
        fields.push_back(stat.substr(at, end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    if (fields.size() < 13)
        return 0;
    return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

Sample sample(pid_t pid)
{
    Sample s;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            const std::string task = tasks + "/" + entry->d_name;
            s.switches[std::atol(entry->d_name)] =
                statusValue(task + "/status", "voluntary_ctxt_switches:");
            std::ifstream schedstat(task + "/schedstat");
            double ns = 0;
            schedstat >> ns;
            s.runSeconds += ns / 1e9;
        }
        closedir(dir);
    }
    s.tickSeconds = statTicks(pid);
    return s;
}

// Switches between two samples; a thread born in between counts from zero, one that ended is lost.
long switchesBetween(const Sample &from, const Sample &to)
{
    long total = 0;
    for (const auto &[tid, count] : to.switches) {
        const auto before = from.switches.find(tid);
        total += count - (before == from.switches.end() ? 0 : before->second);
    }
    return total;
}

bool waitForMap(xcb_connection_t *connection, int timeoutMs)
{
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < until) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

struct Figures {
    double wakeups = 0; // per second
    double cpu = 0;     // % of a core, schedstat
    double ticks = 0;   // % of a core, /proc/PID/stat
    int threads = 0;
};

bool measure(const std::string &binDir, const std::string &program, int seconds, Figures &out)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X server at DISPLAY\n");
        std::exit(2);
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const std::string path = binDir + "/" + program;
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(binDir.c_str()) != 0)
            _exit(127);
        execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    const bool mapped = waitForMap(connection, 15000);
    xcb_disconnect(connection);
    if (mapped) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const Sample from = sample(pid);
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const Sample to = sample(pid);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        out.wakeups = switchesBetween(from, to) / wall;
        out.cpu = 100.0 * (to.runSeconds - from.runSeconds) / wall;
        out.ticks = 100.0 * (to.tickSeconds - from.tickSeconds) / wall;
        out.threads = static_cast<int>(to.switches.size());
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return mapped;
}

std::string spread(std::vector<double> values, int decimals)
{
    std::sort(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, "median %.*f (min %.*f, max %.*f)", decimals,
                  values[values.size() / 2], decimals, values.front(), decimals, values.back());
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<std::string> programs;
    for (int i = 3; i < argc; ++i)
        programs.emplace_back(argv[i]);
    if (programs.empty())
        programs = {"ZANTO",      "Parts/CONTROL", "Parts/MEMORY", "Parts/ALU",   "Parts/REG",
                    "Parts/TRAVI", "Parts/GELBO",   "IOparts/Lunip", "IOparts/Kesmo"};
    const std::string binDir = ZANTO_BIN_DIR;

    std::printf("at rest after start, %d s per run, %d runs each\n", seconds, runs);
    for (const std::string &program : programs) {
        std::vector<double> wakeups, cpu, ticks;
        int threads = 0;
        for (int run = 0; run < runs; ++run) {
            Figures figures;
            if (!measure(binDir, program, seconds, figures)) {
                std::printf("%-14s no window appeared\n", program.c_str());
                break;
            }
            wakeups.push_back(figures.wakeups);
            cpu.push_back(figures.cpu);
            ticks.push_back(figures.ticks);
            threads = figures.threads;
        }
        if (wakeups.empty())
            continue;
        std::printf("%-14s wake-ups/s %s; CPU %% %s, from stat ticks %s; %d threads\n",
                    program.c_str(), spread(wakeups, 1).c_str(), spread(cpu, 3).c_str(),
                    spread(ticks, 2).c_str(), threads);
    }
    return 0;
}
