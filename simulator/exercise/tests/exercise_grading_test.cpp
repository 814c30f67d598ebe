// The exercise window's grading, held against zanto-cli grade: what the caption and the rows say
// for the example programs and for random ones, F8 after an edit, a long grading stopped with
// "中止", exercise files that cannot be opened, and an exercise named at start.

#include "exercise_fixture.h"

#include "common/ui/file_lists.h"
#include "simulator/start_arguments.h"
#include "simulator/windows/chooser_window.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

#include <map>
#include <random>

using namespace zanto;
using namespace zanto::test;

namespace {

QString cli()
{
    return qEnvironmentVariable("ZANTO_BIN") + QStringLiteral("/zanto-cli");
}

struct CliRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

CliRun runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(cli(), arguments);
    CliRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

struct Program {
    QString name;
    std::vector<std::uint8_t> words; // 30
};

std::vector<std::uint8_t> exampleWords(const char *name)
{
    QFile file(example(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const MachineCodeResult code = readMachineCode(std::string_view(bytes.data(), bytes.size()));
    std::vector<std::uint8_t> words(kMachineCodeWords, 0);
    if (code.image)
        std::copy(code.image->words.begin(), code.image->words.end(), words.begin());
    return words;
}

// The example programs, a memory with no program, and 60 random ones: random words of random
// length, half of them with a stop word somewhere, so that some stop, some loop to the limit
// and some wrap the program counter.
const std::vector<Program> &programs()
{
    static const std::vector<Program> all = [] {
        std::vector<Program> list;
        for (const char *name : {"add.hex", "countdown.hex", "echo.hex", "multiply.hex",
                                 "oil_control.hex", "pad_echo.hex"})
            list.push_back({QString::fromLatin1(name), exampleWords(name)});
        list.push_back({QStringLiteral("no program"), std::vector<std::uint8_t>(30, 0)});
        std::mt19937 random(17);
        std::uniform_int_distribution<int> byte(0, 255), length(1, 30), coin(0, 1);
        for (int n = 0; n < 60; ++n) {
            std::vector<std::uint8_t> words(kMachineCodeWords, 0);
            const int used = length(random);
            for (int i = 0; i < used; ++i)
                words[i] = static_cast<std::uint8_t>(byte(random));
            if (coin(random))
                words[std::uniform_int_distribution<int>(0, used - 1)(random)] = 0xFF;
            list.push_back({QStringLiteral("random %1").arg(n), words});
        }
        return list;
    }();
    return all;
}

} // namespace

class ExerciseGradingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_shared.reset(); }
    void scoreIsTheCommandLines_data();
    void scoreIsTheCommandLines();
    void f8GradesTheWordsAsEdited();
    void stopLeavesTheMachineAsItWas();
    void anExerciseThatCannotBeOpenedKeepsTheOldOne_data();
    void anExerciseThatCannotBeOpenedKeepsTheOldOne();
    void noExerciseGivesABox();
    void openFromTheMenu();
    void startArguments_data();
    void startArguments();
    void exerciseAtStart();

private:
    QTemporaryDir m_dir;
    // zanto-cli grade --json for every program, by exercise file name.
    std::map<QString, std::vector<QJsonObject>> m_cli;
    std::unique_ptr<ExerciseFixture> m_shared;
    QString m_sharedExercise;
};

void ExerciseGradingTest::initTestCase()
{
    QVERIFY(QFileInfo(cli()).isExecutable());
    QStringList files;
    for (std::size_t i = 0; i < programs().size(); ++i) {
        const QString path =
            m_dir.filePath(QStringLiteral("p%1.hex").arg(i, 2, 10, QLatin1Char('0')));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(writeMachineCode("", programs()[i].words)));
        files << path;
    }
    for (const char *exercise :
         {"countdown-exercise.json", "oil_control-exercise.json", "pad_echo-exercise.json"}) {
        const CliRun run = runCli(QStringList{QStringLiteral("grade"), example(exercise)} + files +
                                  QStringList{QStringLiteral("--json")});
        QVERIFY2(run.status == 0 || run.status == 1, run.err.constData());
        std::vector<QJsonObject> lines;
        for (const QByteArray &line : run.out.split('\n'))
            if (!line.isEmpty())
                lines.push_back(QJsonDocument::fromJson(line).object());
        QCOMPARE(lines.size(), programs().size());
        m_cli[QString::fromLatin1(exercise)] = lines;
    }
}

void ExerciseGradingTest::scoreIsTheCommandLines_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<int>("program");
    for (const char *exercise :
         {"countdown-exercise.json", "oil_control-exercise.json", "pad_echo-exercise.json"})
        for (std::size_t i = 0; i < programs().size(); ++i)
            QTest::addRow("%s %s", exercise, qPrintable(programs()[i].name))
                << QString::fromLatin1(exercise) << int(i);
}

// The words typed into the memory map window, graded by F8: the caption's score and every row
// say what zanto-cli grade --json says of a machine-code file of the same words.
void ExerciseGradingTest::scoreIsTheCommandLines()
{
    QFETCH(QString, exercise);
    QFETCH(int, program);
    // One simulator for every row of an exercise, as a student grades one program after another.
    std::unique_ptr<ExerciseFixture> &f = m_shared;
    if (!f || m_sharedExercise != exercise) {
        f = std::make_unique<ExerciseFixture>();
        QVERIFY(f->open(example(exercise.toLatin1().constData())));
        m_sharedExercise = exercise;
    }
    f->type(programs()[program].words);
    QVERIFY(f->grade());

    const QJsonObject cli = m_cli[exercise][program];
    auto score = [](const QJsonValue &v) {
        return QString::fromStdString(scoreText(v.toDouble()));
    };
    QCOMPARE(
        f->window().windowTitle(),
        QStringLiteral("課題 — %1 — %2/%3").arg(exercise, score(cli["score"]), score(cli["max"])));
    const QJsonArray tests = cli["tests"].toArray();
    QCOMPARE(f->list().topLevelItemCount(), tests.size());
    for (int i = 0; i < tests.size(); ++i) {
        const QJsonObject test = tests[i].toObject();
        const bool passed = test["passed"].toBool();
        const QString of =
            QString::fromStdString(scoreText(f->session().exercise()->tests[i].points));
        QCOMPARE(f->cell(i, ExerciseWindow::Name), test["name"].toString());
        QCOMPARE(f->cell(i, ExerciseWindow::Lamp),
                 passed ? QStringLiteral("合格") : QStringLiteral("不合格"));
        QCOMPARE(f->cell(i, ExerciseWindow::Points), score(test["points"]) + QLatin1Char('/') + of);
        QCOMPARE(f->cell(i, ExerciseWindow::Expected),
                 passed ? QString() : test["expected"].toString());
        QCOMPARE(f->cell(i, ExerciseWindow::Found), passed ? QString() : test["found"].toString());
    }
}

// Grading reads memory as it stands, not a file: an edit in the memory map window after one F8
// shows in the next.
void ExerciseGradingTest::f8GradesTheWordsAsEdited()
{
    ExerciseFixture f;
    QVERIFY(f.app.files().loadAtStart(example("countdown.hex")));
    QVERIFY(f.open(example("countdown-exercise.json")));
    QCOMPARE(f.window().windowTitle(), QStringLiteral("課題 — countdown-exercise.json"));
    QVERIFY(f.grade());
    QCOMPARE(f.window().windowTitle(), QStringLiteral("課題 — countdown-exercise.json — 6/6"));

    // COUNT at 06H from 5 to 3: the test that counts from 5 fails, the others still pass.
    f.app.files().ensureMemoryMap().wordBox(6)->setText(QStringLiteral("3"));
    QCOMPARE(f.store().Mem[6], 3);
    QVERIFY(f.grade());
    QCOMPARE(f.window().windowTitle(), QStringLiteral("課題 — countdown-exercise.json — 4/6"));
    QCOMPARE(f.cell(0, ExerciseWindow::Lamp), QStringLiteral("不合格"));
    QCOMPARE(f.cell(0, ExerciseWindow::Points), QStringLiteral("0/2"));
    QCOMPARE(f.cell(0, ExerciseWindow::Found),
             QStringLiteral("outputs 3H 2H 1H 0H; 1 番目の出力: 期待 05H, 結果 03H (フェーズ 3)"));
    QCOMPARE(f.cell(1, ExerciseWindow::Lamp), QStringLiteral("合格"));
    // The file on disk was not what was graded.
    QCOMPARE(runCli({QStringLiteral("grade"), example("countdown-exercise.json"),
                     example("countdown.hex")})
                 .status,
             0);
}

// A test of 10^9 phases (about half a minute): the window answers while it runs, shows its
// progress, and "中止" ends it at once; the machine, its window and memory are as they were.
void ExerciseGradingTest::stopLeavesTheMachineAsItWas()
{
    ExerciseFixture f;
    // LD 03H, JPNZ 00H with 01H at 03H: a loop that never stops.
    f.type({0x83, 0xE0, 0x00, 0x01});
    MainWindow &form = f.app.mainWindow();
    for (int i = 0; i < 3; ++i)
        f.action(nullptr, "R_fe")->trigger();
    const Memory memory = f.store().Mem;
    const MachineState machine = form.machine();
    const QString pcBox = form.findChild<QLineEdit *>(QStringLiteral("Text20"))->text();
    QCOMPARE(machine.pc, 2);

    QVERIFY(f.open(f.file(QStringLiteral("long.json"), R"({"max_phases": 1000000000, "tests": [
        {"name": "stops", "expect": {"halted": true}}]})")));
    QSignalSpy graded(&f.session(), &ExerciseSession::graded);
    f.action(nullptr, "X_grade")->trigger();
    QVERIFY(f.session().grading());
    auto *progress = f.window().findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    auto *stop = f.window().findChild<QPushButton *>(QStringLiteral("Command2"));
    QVERIFY(progress->isVisible());
    QVERIFY(stop->isVisible());
    QCOMPARE(stop->text(), QStringLiteral("中止"));
    QTRY_VERIFY(progress->value() > 0);

    // While it runs, events are served as ever: a timer due now fires at once.
    QElapsedTimer answered;
    bool fired = false;
    answered.start();
    QTimer::singleShot(0, &f.window(), [&] { fired = true; });
    QTRY_VERIFY_WITH_TIMEOUT(fired, 1000);
    const qint64 whileGrading = answered.elapsed();

    QElapsedTimer stopping;
    stopping.start();
    QTest::mouseClick(stop, Qt::LeftButton);
    const qint64 stopTook = stopping.elapsed();
    qInfo("a timer while grading fired after %lld ms; \"中止\" took %lld ms", whileGrading,
          stopTook);
    QVERIFY2(whileGrading < 100, qPrintable(QString::number(whileGrading)));
    QVERIFY2(stopTook < 100, qPrintable(QString::number(stopTook)));
    QVERIFY(!f.session().grading());
    QVERIFY(!progress->isVisible());
    QVERIFY(!stop->isVisible());
    QCOMPARE(f.window().windowTitle(), QStringLiteral("課題 — long.json"));
    QCOMPARE(f.window().findChild<QLabel *>(QStringLiteral("Label2"))->text(),
             QStringLiteral("採点を中止しました．"));
    // Its thread ends too, long before the 10^9 phases, and nothing of it is shown later.
    QTRY_VERIFY_WITH_TIMEOUT(!f.session().stopping(), 5000);
    QTest::qWait(100);
    QCOMPARE(graded.count(), 0);
    QVERIFY(!f.session().result());

    QCOMPARE(f.store().Mem, memory);
    QCOMPARE(form.machine().pc, machine.pc);
    QCOMPARE(form.machine().ir, machine.ir);
    QCOMPARE(form.machine().acc, machine.acc);
    QCOMPARE(form.machine().fetchphase, machine.fetchphase);
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("Text20"))->text(), pcBox);
    // And the machine goes on from where it stood: the execute of JPNZ 00H.
    QVERIFY(!form.machine().fetchphase);
    f.action(nullptr, "R_fe")->trigger();
    QCOMPARE(form.machine().pc, 0);
    QVERIFY(form.machine().fetchphase);
}

void ExerciseGradingTest::anExerciseThatCannotBeOpenedKeepsTheOldOne_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // written as a file unless the name says otherwise
    QTest::newRow("not JSON") << "broken.json" << QByteArray("{\"tests\": [\n  {\"name\": 1,\n");
    QTest::newRow("unknown key") << "key.json"
                                 << QByteArray(R"({"tests": [{"name": "a", "expct": {}}]})");
    QTest::newRow("address beyond 1FH")
        << "address.json"
        << QByteArray(R"({"tests": [{"name": "a", "memory": {"20": 1}, "expect": {"z": true}}]})");
    QTest::newRow("missing file") << "missing" << QByteArray();
    QTest::newRow("folder") << "folder" << QByteArray();
    QTest::newRow("pipe") << "pipe" << QByteArray();
}

// The box holds, on a line of its own, exactly what zanto-cli grade prints for the file after
// its own name; the exercise open before stays open, results and all.
void ExerciseGradingTest::anExerciseThatCannotBeOpenedKeepsTheOldOne()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    ExerciseFixture f;
    QVERIFY(f.app.files().loadAtStart(example("add.hex")));
    QVERIFY(f.open(example("countdown-exercise.json")));
    QVERIFY(f.grade());
    const QString caption = f.window().windowTitle();
    QCOMPARE(caption, QStringLiteral("課題 — countdown-exercise.json — 2/6"));

    QString path = f.dir.filePath(name);
    if (name == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (name == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    else if (name != QLatin1String("missing"))
        path = f.file(name, bytes);

    f.messages.records.clear();
    QVERIFY(!f.open(path));
    QCOMPARE(f.messages.records.size(), std::size_t(1));
    const CliRun run = runCli({QStringLiteral("grade"), path, example("add.hex")});
    QCOMPARE(run.status, 2);
    QString line = QString::fromUtf8(run.err).trimmed();
    QVERIFY2(line.startsWith(QLatin1String("zanto-cli grade: ")), qPrintable(line));
    line.remove(0, int(qstrlen("zanto-cli grade: ")));
    const QStringList boxLines = f.messages.records[0].text.split(QLatin1Char('\n'));
    QVERIFY2(boxLines.contains(line), qPrintable(f.messages.records[0].text + " / " + line));

    QCOMPARE(f.session().fileName(), QStringLiteral("countdown-exercise.json"));
    QCOMPARE(f.window().windowTitle(), caption);
    QCOMPARE(f.list().topLevelItemCount(), 5);
    QCOMPARE(f.cell(0, ExerciseWindow::Found),
             QStringLiteral("outputs 2AH; 1 番目の出力: 期待 05H, 結果 2AH (フェーズ 7)"));
}

void ExerciseGradingTest::noExerciseGivesABox()
{
    ExerciseFixture f;
    f.action(nullptr, "X_grade")->trigger();
    QCOMPARE(f.messages.records.size(), std::size_t(1));
    QVERIFY(f.messages.records[0].text.startsWith(QStringLiteral("課題が開かれていません．")));
    QVERIFY(!f.window().isVisible());
}

// "課題を開く...": the chooser lists the exercise files of the folder the simulator works in;
// "開く" on a broken one gives the box and leaves the chooser up, on a good one opens it.
void ExerciseGradingTest::openFromTheMenu()
{
    ExerciseFixture f;
    f.file(QStringLiteral("good.json"), R"({"title": "one test", "tests": [
        {"name": "stops", "expect": {"halted": true}}]})");
    f.file(QStringLiteral("bad.json"), R"({"tests": [{"name": "a", "points": -1}]})");
    f.file(QStringLiteral("prog.hex"), "\r\nFF\r\n");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.dir.path()));
    f.action(nullptr, "X_open")->trigger();
    QVERIFY(QDir::setCurrent(before));
    ChooserWindow *chooser = f.menu().openDialog();
    QVERIFY(chooser && chooser->isVisible());
    QCOMPARE(chooser->objectName(), QStringLiteral("Form9"));
    QCOMPARE(chooser->windowTitle(), QStringLiteral("課題を開く"));
    auto *open = chooser->findChild<QPushButton *>(QStringLiteral("Command1"));
    QCOMPARE(open->text(), QStringLiteral("開く"));
    QCOMPARE(QFileInfo(chooser->chosenPath()).absolutePath(),
             QFileInfo(f.dir.path()).absoluteFilePath());

    QCOMPARE(chooser->lists()->fileList()->names(), (QStringList{"bad.json", "good.json"}));
    // The example exercises' names show whole in the list and in the name box.
    QListWidget *list = chooser->lists()->fileList();
    for (const char *name :
         {"countdown-exercise.json", "oil_control-exercise.json", "pad_echo-exercise.json"}) {
        const int needed = list->fontMetrics().horizontalAdvance(QLatin1String(name)) + 8;
        QVERIFY2(needed <= list->viewport()->width(), name);
        QVERIFY2(chooser->nameBox()->fontMetrics().horizontalAdvance(QLatin1String(name)) + 8 <=
                     chooser->nameBox()->width(),
                 name);
    }

    QVERIFY(chooser->lists()->fileList()->clickFile(QStringLiteral("bad.json")));
    QCOMPARE(chooser->nameBox()->text(), QStringLiteral("bad.json"));
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(f.messages.records.size(), std::size_t(1));
    QVERIFY(f.messages.records[0].text.contains(QStringLiteral("bad.json: test \"a\"")));
    QVERIFY(chooser->isVisible());
    QVERIFY(!f.session().exercise());

    chooser->nameBox()->setText(QStringLiteral("good.json"));
    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY(!chooser->isVisible());
    QVERIFY(f.window().isVisible());
    QCOMPARE(f.window().windowTitle(), QStringLiteral("課題 — good.json"));
    QCOMPARE(f.window().findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("one test"));
}

void ExerciseGradingTest::startArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("studentFolder");
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("error");
    const QString here = QDir::currentPath() + QLatin1Char('/');
    QTest::newRow("nothing") << QStringList{} << false << QString() << QString() << false;
    QTest::newRow("file") << QStringList{"a.hex"} << false << QString() << here + "a.hex" << false;
    QTest::newRow("exercise and file") << QStringList{"--exercise", "ex.json", "a.hex"} << false
                                       << here + "ex.json" << here + "a.hex" << false;
    QTest::newRow("file before exercise") << QStringList{"a.hex", "--exercise", "/tmp/ex.json"}
                                          << false << "/tmp/ex.json" << here + "a.hex" << false;
    QTest::newRow("student folder first")
        << QStringList{"--student-folder", "--exercise", "ex.json"} << true << here + "ex.json"
        << QString() << false;
    QTest::newRow("exercise without a file")
        << QStringList{"a.hex", "--exercise"} << false << QString() << here + "a.hex" << true;
}

void ExerciseGradingTest::startArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, studentFolder);
    QFETCH(QString, exercise);
    QFETCH(QString, file);
    QFETCH(bool, error);
    const StartArguments start = parseStartArguments(arguments);
    QCOMPARE(start.studentFolder, studentFolder);
    QCOMPARE(start.exercise, exercise);
    QCOMPARE(start.file, file);
    QCOMPARE(!start.error.isEmpty(), error);
}

// ZANTO --exercise countdown-exercise.json add.hex: the exercise window is up with the tests, F8
// scores add.hex 2 of 6; countdown.hex loaded and F8 again scores 6 of 6.
void ExerciseGradingTest::exerciseAtStart()
{
    RecordingMessageSink messages;
    SimulatorApp app(
        messages, [](const QString &, const QStringList &) { return QString(); },
        [] { return QString(); });
    app.start(example("add.hex"), example("countdown-exercise.json"));
    QVERIFY(messages.records.empty());
    ExerciseWindow &window = app.exercises().window();
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("課題 — countdown-exercise.json"));
    QCOMPARE(window.list()->topLevelItemCount(), 5);
    QCOMPARE(app.mainWindow().store().Mem[0], 0x85);

    QSignalSpy graded(&app.exercises().session(), &ExerciseSession::graded);
    app.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app.mainWindow()));
    QTest::keyClick(&app.mainWindow(), Qt::Key_F8);
    QVERIFY(graded.wait(60000));
    QCOMPARE(window.windowTitle(), QStringLiteral("課題 — countdown-exercise.json — 2/6"));

    QVERIFY(app.files().loadAtStart(example("countdown.hex")));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F8); // F8 in the exercise window grades too
    QVERIFY(graded.wait(60000));
    QCOMPARE(window.windowTitle(), QStringLiteral("課題 — countdown-exercise.json — 6/6"));

    // A file that is not there: the box says so, and the simulator starts all the same.
    RecordingMessageSink otherMessages;
    SimulatorApp other(
        otherMessages, [](const QString &, const QStringList &) { return QString(); },
        [] { return QString(); });
    other.start({}, QStringLiteral("/nonexistent/ex.json"));
    QCOMPARE(otherMessages.records.size(), std::size_t(1));
    QVERIFY(otherMessages.records[0].text.contains(
        QStringLiteral("/nonexistent/ex.json: no such file")));
    QVERIFY(!other.exercises().session().exercise());
    QVERIFY(other.mainWindow().isVisible());
}

QTEST_MAIN(ExerciseGradingTest)
#include "exercise_grading_test.moc"
