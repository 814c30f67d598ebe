#include "tests/e2e/desktop.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <chrono>

#include <csignal>
#include <sys/types.h>

namespace zanto::e2e {

std::vector<TraceLine> readTrace(const QString &path)
{
    std::vector<TraceLine> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        const QString text = QString::fromUtf8(file.readLine()).trimmed();
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 3)
            continue;
        TraceLine line;
        line.us = words[0].toLongLong();
        line.program = words[1];
        line.event = words[2];
        for (qsizetype i = 3; i < words.size(); ++i) {
            const qsizetype equals = words[i].indexOf(QLatin1Char('='));
            if (equals > 0)
                line.fields.insert(words[i].left(equals), words[i].mid(equals + 1));
        }
        // The event itself may be a key=value pair ("key=8AH").
        const qsizetype equals = line.event.indexOf(QLatin1Char('='));
        if (equals > 0) {
            line.fields.insert(line.event.left(equals), line.event.mid(equals + 1));
            line.event = line.event.left(equals);
        }
        lines.push_back(line);
    }
    return lines;
}

long long nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<QString> tool(const QString &program, const QStringList &arguments, int timeoutMs,
                            const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return std::nullopt;
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

Desktop::Desktop() = default;

Desktop::~Desktop()
{
    for (auto &program : m_programs) {
        if (program->state() == QProcess::NotRunning)
            continue;
        program->kill();
        program->waitForFinished(3000);
    }
}

QString Desktop::binDir()
{
    return qEnvironmentVariable("ZANTO_BIN");
}

QProcess *Desktop::start(const QString &relativePath, const QString &traceName,
                         const QString &workingDirectory)
{
    return startProgram(QDir(binDir()).filePath(relativePath), {}, traceName,
                        workingDirectory.isEmpty() ? binDir() : workingDirectory);
}

QProcess *Desktop::startProgram(const QString &program, const QStringList &arguments,
                                const QString &traceName, const QString &workingDirectory,
                                const QProcessEnvironment &extra)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("ZANTO_PORT_LOG"), tracePath(traceName));
    environment.insert(extra);
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(workingDirectory);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    process->waitForStarted(5000);
    m_programs.push_back(std::move(process));
    return m_programs.back().get();
}

QString Desktop::tracePath(const QString &traceName) const
{
    return QDir(m_dir.path()).filePath(traceName + QStringLiteral(".log"));
}

std::vector<TraceLine> Desktop::trace(const QString &traceName) const
{
    return readTrace(tracePath(traceName));
}

TraceLine Desktop::waitForTrace(const QString &traceName,
                                const std::function<bool(const TraceLine &)> &test, int timeoutMs,
                                long long after) const
{
    QElapsedTimer clock;
    clock.start();
    do {
        for (const TraceLine &line : trace(traceName))
            if (line.us > after && test(line))
                return line;
        wait(10);
    } while (clock.elapsed() < timeoutMs);
    return {};
}

bool Desktop::waitForSilence(const QString &traceName, int quietMs, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    do {
        const std::vector<TraceLine> lines = trace(traceName);
        const long long last = lines.empty() ? 0 : lines.back().us;
        if (nowUs() - last >= quietMs * 1000LL)
            return true;
        wait(20);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

QString Desktop::waitForWindow(const QString &titleRegex, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    do {
        const auto found = tool(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--name"), titleRegex});
        if (found) {
            const QStringList ids = found->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (!ids.isEmpty()) {
                wait(300); // let the window be mapped and drawn
                return ids.first();
            }
        }
        wait(50);
    } while (clock.elapsed() < timeoutMs);
    return {};
}

void Desktop::moveWindow(const QString &window, int x, int y) const
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QStringLiteral("--sync"), window,
                                     QString::number(x), QString::number(y)});
    wait(200);
}

qint64 Desktop::windowPid(const QString &window)
{
    const auto pid = tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), window});
    return pid ? pid->trimmed().toLongLong() : 0;
}

bool Desktop::endOwnerOf(const QString &window)
{
    const qint64 pid = windowPid(window);
    if (pid <= 0 || ::kill(pid_t(pid), SIGTERM) != 0)
        return false;
    QElapsedTimer clock;
    clock.start();
    // The program is not our child, so nothing reaps it but its parent: gone or a zombie is ended.
    while (clock.elapsed() < 5000) {
        QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return true;
        const QByteArray stat = status.readAll();
        const qsizetype close = stat.lastIndexOf(')');
        if (close > 0 && stat.mid(close + 2, 1) == "Z")
            return true;
        wait(20);
    }
    return false;
}

void Desktop::focus(const QString &window) const
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    wait(100);
}

void Desktop::keys(const QStringList &keys) const
{
    for (const QString &key : keys) {
        tool(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
        wait(250); // a menu opens before the next key
    }
}

void Desktop::type(const QString &text) const
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                     QStringLiteral("30"), text});
    wait(100);
}

void Desktop::click(int x, int y) const
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x),
                                     QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    wait(150);
}

void Desktop::mouseDown(int x, int y) const
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x),
                                     QString::number(y), QStringLiteral("mousedown"),
                                     QStringLiteral("1")});
}

void Desktop::mouseUp() const
{
    tool(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
}

std::optional<QString> Desktop::clipboard() const
{
    return tool(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")},
                3000);
}

bool Desktop::setClipboard(const QByteArray &text) const
{
    // xclip stays behind as the owner until another program takes the clipboard.
    return tool(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")},
                3000, text)
        .has_value();
}

void Desktop::wait(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

Desktop::Zanto Desktop::startZanto(bool fastest, const QString &folder)
{
    const long long started = nowUs();
    QProcess *process = start(QStringLiteral("ZANTO"), QStringLiteral("zanto"), folder);
    const QString window = waitForWindow(QStringLiteral("^ZANTO$"));
    if (window.isEmpty())
        return {};
    moveWindow(window, 0, 0);
    // オプション: サイズ変更, クロックスピード ▸ (最速 ...), 外部入出力 ▸ (許可する, 許可しない)
    const QStringList fastestClock = {QStringLiteral("alt+o"), QStringLiteral("Down"),
                                      QStringLiteral("Right"), QStringLiteral("Return")};
    const QStringList externalIo = {QStringLiteral("alt+o"), QStringLiteral("Down"),
                                    QStringLiteral("Down"), QStringLiteral("Right"),
                                    QStringLiteral("Return")};
    TraceLine on;
    for (int attempt = 0; attempt < 3 && !on.us; ++attempt) {
        focus(window);
        if (attempt > 0) // close whatever menu a lost key left open
            keys({QStringLiteral("Escape"), QStringLiteral("Escape"),
                          QStringLiteral("Escape")});
        if (fastest && attempt == 0)
            keys(fastestClock);
        keys(externalIo);
        on = waitForTrace(
            QStringLiteral("zanto"), [](const TraceLine &l) { return l.event == "exchanged"; },
            3000, started);
        if (!on.us) {
            const auto lines = trace(QStringLiteral("zanto"));
            const QString shot = QStringLiteral("/tmp/zanto-e2e-%1-%2.png")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(attempt);
            tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
            qWarning("external I/O not on after attempt %d; last trace event: %s; screen: %s",
                     attempt, lines.empty() ? "none" : qPrintable(lines.back().event),
                     qPrintable(shot));
        }
    }
    if (!on.us)
        return {};
    return {window, process};
}

} // namespace zanto::e2e
