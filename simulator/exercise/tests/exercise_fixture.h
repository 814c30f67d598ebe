#pragma once

// The whole simulator as the program puts it together, with a recording message sink and
// launcher, and the ways a student works the exercise window: open, F8, double click, F3.

#include "common/machinecode.h"
#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "grading/grade_report.h"
#include "simulator/exercise/exercise_menu.h"
#include "simulator/exercise/exercise_session.h"
#include "simulator/exercise/exercise_window.h"
#include "simulator/run/run_controller.h"
#include "simulator/simulator_app.h"
#include "simulator/windows/compact_window.h"
#include "simulator/windows/file_menu.h"
#include "simulator/windows/memory_map_window.h"
#include "simulator/windows/size_switch.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <vector>

namespace zanto::test {

inline QString example(const char *name)
{
    return QStringLiteral(ZANTO_EXAMPLES_DIR "/%1").arg(QLatin1String(name));
}

struct ExerciseFixture {
    ExerciseFixture()
        : app(
              messages,
              [this](const QString &program, const QStringList &) {
                  launched << program;
                  return QString();
              },
              [] { return QString(); })
    {
        messages.autoClose = true;
        app.start();
        fastest(app.mainWindow());
    }

    // "最速": a phase runs inside the click that asks for it.
    static void fastest(QMainWindow &window)
    {
        window.findChild<QAction *>(QStringLiteral("O_0"))->trigger();
    }

    ExerciseMenu &menu() { return app.exercises(); }
    ExerciseSession &session() { return app.exercises().session(); }
    ExerciseWindow &window() { return app.exercises().window(); }
    QTreeWidget &list() { return *window().list(); }
    ProgramStore &store() { return app.mainWindow().store(); }
    QString cell(int row, int column) { return list().topLevelItem(row)->text(column); }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

    bool open(const QString &path) { return menu().openExercise(path); }

    // Types the words into the memory map window's boxes, as a student would.
    void type(const std::vector<std::uint8_t> &words)
    {
        MemoryMapWindow &map = app.files().ensureMemoryMap();
        for (int i = 0; i < MemoryMapWindow::kWordBoxes; ++i)
            map.wordBox(i)->setText(
                QString::number(i < int(words.size()) ? words[i] : 0, 16).toUpper());
    }

    // F8 in the window on the screen, and the wait for the grading's result.
    bool grade(QMainWindow *in = nullptr)
    {
        QSignalSpy graded(&session(), &ExerciseSession::graded);
        action(in, "X_grade")->trigger();
        return graded.wait(60000);
    }

    QAction *action(QMainWindow *in, const char *name)
    {
        QMainWindow *window = in ? in : &app.mainWindow();
        return window->findChild<QAction *>(QLatin1String(name));
    }

    // A double click on a test's row.
    void doubleClick(int row)
    {
        QTreeWidgetItem *item = list().topLevelItem(row);
        const QRect at = list().visualItemRect(item);
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, at.center());
    }

    RecordingMessageSink messages;
    QStringList launched;
    SimulatorApp app;
    QTemporaryDir dir;
};

} // namespace zanto::test
