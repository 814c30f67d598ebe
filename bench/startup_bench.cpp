// Start-up time and memory of the ZANTO program on the X server named by DISPLAY (run it under
// Xvfb): the time from starting the process until its window "ZANTO" is mapped, the resident
// memory a second later, and the CPU it uses while idle in step mode.
// Usage: startup_bench [runs] [path to ZANTO]
#include <xcb/xcb.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string windowName(xcb_connection_t *connection, xcb_window_t window)
{
    auto cookie =
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return {};
    std::string name(static_cast<const char *>(xcb_get_property_value(reply)),
                     xcb_get_property_value_length(reply));
    std::free(reply);
    return name;
}

long statusKilobytes(pid_t pid, const char *key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

double cpuSecondsOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends with the last ')'.
    std::vector<std::string> fields;
    std::size_t at = stat.rfind(')') + 2;
    while (at < stat.size()) {
        std::size_t end = stat.find(' ', at);
        fields.push_back(stat.substr(at, end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) / ticks; // utime, stime
}

struct Run {
    double startupMs = -1;
    long rssKb = -1;
    double idleCpuPercent = -1;
};

Run startOnce(const char *program, bool measureIdle)
{
    Run result;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X server at DISPLAY\n");
        std::exit(2);
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>(program), nullptr};
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::perror("posix_spawn");
        std::exit(2);
    }
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
        std::free(event);
        if (mapped && windowName(connection, window) == "ZANTO") {
            result.startupMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    xcb_disconnect(connection);

    std::this_thread::sleep_for(std::chrono::seconds(1));
    result.rssKb = statusKilobytes(pid, "VmRSS:");
    if (measureIdle) {
        const double cpu0 = cpuSecondsOf(pid);
        std::this_thread::sleep_for(std::chrono::seconds(5));
        result.idleCpuPercent = 100.0 * (cpuSecondsOf(pid) - cpu0) / 5.0;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const char *program = argc > 2 ? argv[2] : ZANTO_PROGRAM;
    std::vector<double> startup;
    std::vector<long> rss;
    double idle = -1;
    for (int i = 0; i < runs; ++i) {
        const Run run = startOnce(program, i == 0);
        startup.push_back(run.startupMs);
        rss.push_back(run.rssKb);
        if (i == 0)
            idle = run.idleCpuPercent;
    }
    std::sort(startup.begin(), startup.end());
    std::sort(rss.begin(), rss.end());
    std::printf(
        "startup: %d runs, until the window is mapped: min %.1f ms, median %.1f ms, max %.1f ms\n",
        runs, startup.front(), startup[startup.size() / 2], startup.back());
    std::printf("memory: resident after 1 s: min %.1f MB, max %.1f MB\n", rss.front() / 1024.0,
                rss.back() / 1024.0);
    std::printf("idle: step mode, nothing running: %.2f %% of one core\n", idle);
    return 0;
}
