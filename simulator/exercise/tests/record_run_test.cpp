// "この実行をテストにする": a run made by hand becomes a test of the exercise, saved as a new file;
// the test passes on the program that made it and fails on another; a file changed on disk since
// it was opened is overwritten only when the teacher says so.

#include "exercise_fixture.h"

#include "grading/exercise_file.h"
#include "grading/grading.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QtTest>

using namespace zanto;
using namespace zanto::test;

namespace {

// LD 1EH, ST 1FH, LD 1EH, ST 1FH, FF.
const std::vector<std::uint8_t> kEchoTwice{0x9E, 0xBF, 0x9E, 0xBF, 0xFF};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

LoadedProgram program(const std::vector<std::uint8_t> &words)
{
    LoadedProgram loaded;
    loaded.image = MachineCodeImage{"", words};
    return loaded;
}

} // namespace

class RecordRunTest : public QObject {
    Q_OBJECT
private slots:
    void aRunBecomesATest();
};

void RecordRunTest::aRunBecomesATest()
{
    ExerciseFixture f;
    const QString original =
        f.file(QStringLiteral("hw.json"), bytesOf(example("countdown-exercise.json")));
    QVERIFY(f.open(original));
    QString chosen = f.dir.filePath(QStringLiteral("hw-echo.json"));
    f.menu().setSaveChooser([&](QWidget *, const QString &,
                                std::function<void(const QString &)> done) { done(chosen); });
    QStringList asked;
    bool answer = false;
    f.menu().setQuestion([&](QWidget *, const QString &text, std::function<void(bool)> yes) {
        asked << text;
        yes(answer);
    });
    auto record = [&](const QString &name, double points) {
        f.window().findChild<QLineEdit *>(QStringLiteral("RecordName"))->setText(name);
        f.window().findChild<QDoubleSpinBox *>(QStringLiteral("RecordPoints"))->setValue(points);
        f.window().findChild<QPushButton *>(QStringLiteral("Command4"))->click();
    };

    // The teacher's run: the echo with 5 on the input switches, reset, run to FFH.
    MainWindow &form = f.app.mainWindow();
    f.type(kEchoTwice);
    f.action(nullptr, "R_reset")->trigger();
    setInputPort(MainWindowHandle::of(form), 5);
    record(QStringLiteral("echo 5"), 2); // not run yet
    QCOMPARE(f.messages.records.back().text,
             QStringLiteral("テストにできる実行がありません．リセットしてから実行し，"
                            "FFH で止まるまで進めてください．"));
    f.action(nullptr, "R_auto")->trigger();
    QTRY_VERIFY(form.machine().halted);
    record(QString(), 2);
    QCOMPARE(f.messages.records.back().text, QStringLiteral("テストの名前を入れてください．"));
    const std::size_t boxes = f.messages.records.size();
    record(QStringLiteral("echo 5"), 2);
    QCOMPARE(f.messages.records.size(), boxes);
    QVERIFY(asked.isEmpty()); // a new file: nothing to ask

    const ExerciseRead saved = readExercise(chosen);
    QVERIFY2(saved.exercise, saved.error.c_str());
    QCOMPARE(saved.exercise->tests.size(), std::size_t(6));
    const ExerciseTest &test = saved.exercise->tests.back();
    QCOMPARE(test.name, std::string("echo 5"));
    QCOMPARE(test.points, 2.0);
    QCOMPARE(test.inputs, (std::vector<std::uint8_t>{5, 5}));
    QCOMPARE(*test.expect.outputs, (std::vector<std::uint8_t>{5, 5}));
    QCOMPARE(bytesOf(original), bytesOf(example("countdown-exercise.json"))); // left as it was
    QCOMPARE(f.session().path(), chosen);                                     // and the new open
    QCOMPARE(f.window().windowTitle(), QStringLiteral("課題 — hw-echo.json"));

    // The test passes on the program that made it, and fails on another.
    QVERIFY(gradeProgram(program(kEchoTwice), *saved.exercise, "echo").tests.back().passed);
    QVERIFY(
        !gradeProgram(program({0x9E, 0xBF, 0xFF}), *saved.exercise, "once").tests.back().passed);

    // A name taken already is refused, nothing written.
    record(QStringLiteral("echo 5"), 1);
    QVERIFY(f.messages.records.back().text.startsWith(QStringLiteral("テストを加えられません．")));
    QVERIFY(f.messages.records.back().text.contains(QStringLiteral("two tests have this name")));

    // Over the open file, edited on disk meanwhile: asked first; "no" leaves the edit alone.
    QFile edit(chosen);
    QVERIFY(edit.open(QIODevice::Append));
    edit.write("\n");
    edit.close();
    const QByteArray edited = bytesOf(chosen);
    record(QStringLiteral("again"), 1);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].startsWith(QStringLiteral("課題ファイルは開いたあとで変わっています．")));
    QCOMPARE(bytesOf(chosen), edited);
    answer = true;
    record(QStringLiteral("again"), 1);
    QCOMPARE(asked.size(), 2);
    QVERIFY(bytesOf(chosen).contains("\"again\""));
    QCOMPARE(f.session().exercise()->tests.size(), std::size_t(7));
}

QTEST_MAIN(RecordRunTest)
#include "record_run_test.moc"
