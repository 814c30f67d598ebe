// The counter of phases and instructions in both main windows: the same figures as
// zanto-cli run --stats for the example programs, one phase off at a step back, zero at a reset.

#include "exercise_fixture.h"

#include "core/workbench/run_counts.h"
#include "tools/cli/run_command.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QStatusBar>
#include <QtTest>

#include <sstream>

using namespace zanto;
using namespace zanto::test;

namespace {

// The figures zanto-cli run --stats --json gives for a machine-code file.
RunCounts statsOf(const QString &path)
{
    std::ostringstream out, err;
    runCommand({path.toStdString(), "--stats", "--json"}, out, err);
    const QJsonObject stats =
        QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object()["stats"].toObject();
    RunCounts counts;
    counts.phases = stats["phases"].toInteger(-1);
    counts.instructions = stats["instructions"].toInteger(-1);
    return counts;
}

QString counter(QMainWindow &window)
{
    auto *label = window.findChild<QLabel *>(QStringLiteral("RunCounts"));
    // The compact window shows the two counts on two lines.
    return label ? label->text().replace(QLatin1Char('\n'), QChar(0x3000))
                 : QStringLiteral("(no RunCounts)");
}

QString text(const RunCounts &counts)
{
    return QString::fromStdString(runCountsText(counts));
}

} // namespace

class RunCountsTest : public QObject {
    Q_OBJECT
private slots:
    void equalsTheStatsOfTheCli_data();
    void equalsTheStatsOfTheCli();
};

void RunCountsTest::equalsTheStatsOfTheCli_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("program");
    for (const char *program : {"countdown.hex", "add.hex", "multiply.hex"}) {
        QTest::newRow(qPrintable(QStringLiteral("full %1").arg(program))) << false << program;
        QTest::newRow(qPrintable(QStringLiteral("compact %1").arg(program))) << true << program;
    }
}

void RunCountsTest::equalsTheStatsOfTheCli()
{
    QFETCH(bool, compact);
    QFETCH(QString, program);
    const RunCounts stats = statsOf(example(qPrintable(program)));
    QVERIFY(stats.phases > 0 && stats.instructions > 0);

    ExerciseFixture f;
    QMainWindow *window = &f.app.mainWindow();
    if (compact) {
        f.action(nullptr, "R_size")->trigger();
        window = f.app.sizeSwitch().compact();
        QVERIFY(window && window->isVisible());
        ExerciseFixture::fastest(*window);
    }
    QCOMPARE(counter(*window), QStringLiteral("フェーズ 0　命令 0"));
    QVERIFY(f.app.files().loadAtStart(example(qPrintable(program))));
    f.action(window, "R_auto")->trigger();
    QTRY_COMPARE(counter(*window), text(stats));

    // A step back takes its phase off (the stop at FFH, a fetch: no instruction).
    f.action(window, "R_back")->trigger();
    RunCounts back = stats;
    --back.phases;
    QTRY_COMPARE(counter(*window), text(back));
    // The phase before it executed an instruction: that one comes off too.
    f.action(window, "R_back")->trigger();
    --back.phases;
    --back.instructions;
    QTRY_COMPARE(counter(*window), text(back));

    f.action(window, "R_reset")->trigger();
    QTRY_COMPARE(counter(*window), QStringLiteral("フェーズ 0　命令 0"));
}

QTEST_MAIN(RunCountsTest)
#include "run_counts_test.moc"
