#pragma once

#include <QHash>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

class QProcess;

namespace zanto::e2e {

// Exit code that ctest counts as skipped.
inline constexpr int kSkipped = 77;

// The longest gap between two port ticks that still counts as "not stalled". A clipboard read
// that waits for an owner who never answers costs seconds; a loaded machine delays a tick by
// tens of milliseconds, and a sanitizer build runs several times slower than a release one.
#ifdef ZANTO_SANITIZED_BUILD
inline constexpr double kStallBoundMs = 1000;
#else
inline constexpr double kStallBoundMs = 250;
#endif

// One line of a program's port trace (ZANTO_PORT_LOG): "<µs> <PROGRAM> <event> key=value ...".
struct TraceLine {
    long long us = 0;
    QString program;
    QString event;
    QHash<QString, QString> fields;
};
std::vector<TraceLine> readTrace(const QString &path);

// The monotonic clock of the traces.
long long nowUs();

// Runs a helper tool (xdotool, xclip) with a time limit; its standard output, or nullopt.
std::optional<QString> tool(const QString &program, const QStringList &arguments,
                            int timeoutMs = 5000, const QByteArray &input = {});

// Real programs of the build on the X server of $DISPLAY, driven like a student would with
// xdotool, and the clipboard seen through xclip. Programs still running at the end are killed.
class Desktop {
public:
    Desktop();
    ~Desktop();

    QString dir() const { return m_dir.path(); }
    static QString binDir();

    // Starts bin/<relativePath> with its trace in <dir>/<traceName>.log.
    QProcess *start(const QString &relativePath, const QString &traceName,
                    const QString &workingDirectory = {});
    // Starts any program, by absolute path, in `workingDirectory` with the variables of `extra`
    // added to this process's environment.
    QProcess *startProgram(const QString &program, const QStringList &arguments,
                           const QString &traceName, const QString &workingDirectory,
                           const QProcessEnvironment &extra = {});
    QString tracePath(const QString &traceName) const;
    std::vector<TraceLine> trace(const QString &traceName) const;
    // Waits until a line of the trace satisfies the test; returns it (us = 0 when timed out).
    TraceLine waitForTrace(const QString &traceName, const std::function<bool(const TraceLine &)> &test,
                           int timeoutMs = 5000, long long after = 0) const;
    // Waits until the trace has had no new line for `quietMs`; false if it does not fall silent
    // within `timeoutMs`.
    bool waitForSilence(const QString &traceName, int quietMs, int timeoutMs = 5000) const;

    // The id of the first window whose title matches, waiting for it to appear; empty if none.
    QString waitForWindow(const QString &titleRegex, int timeoutMs = 10000) const;
    void moveWindow(const QString &window, int x, int y) const;
    // The process that owns a window (its _NET_WM_PID), 0 when unknown.
    static qint64 windowPid(const QString &window);
    // Ends the process that owns a window: for programs started by the programs under test, which
    // this desktop did not start itself. Waits until it is gone.
    static bool endOwnerOf(const QString &window);
    void focus(const QString &window) const;
    void keys(const QStringList &keys) const;
    void type(const QString &text) const;
    void click(int x, int y) const;
    void mouseDown(int x, int y) const;
    void mouseUp() const;

    struct Zanto {
        QString window;
        QProcess *process = nullptr; // null when it did not start exchanging
    };
    // Starts ZANTO (trace "zanto") in `folder` and switches external I/O on ("許可する") through
    // the option menu, first the fastest clock ("最速") if asked; waits until it exchanges.
    Zanto startZanto(bool fastest, const QString &folder = {});

    std::optional<QString> clipboard() const;
    bool setClipboard(const QByteArray &text) const;

    // Lets the event loop of this process run (Qt Test's wait).
    static void wait(int ms);

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_programs;
};

} // namespace zanto::e2e
