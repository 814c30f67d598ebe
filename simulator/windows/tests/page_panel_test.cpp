// The page's main window shows at every clock pulse what the desktop's main window shows: the
// same lit lamps, box texts, lit lines, trace and mnemonic, phase after phase, through a reset
// and a step back. The desktop window runs at the fastest clock, the page's machine room at
// 0.5 s, pulse by pulse.
#include "common/ui/lamp.h"
#include "common/ui/message_sink.h"
#include "common/ui/path_canvas.h"
#include "core/machine/program_store.h"
#include "core/workbench/workbench.h"
#include "simulator/run/run_controller.h"
#include "simulator/windows/main_window.h"
#include "web/core/diagram_json.h"
#include "web/core/panel_json.h"

#include <nlohmann/json.hpp>

#include <QLineEdit>
#include <QTest>

#include <random>
#include <set>

using namespace zanto;

namespace {

struct Picture {
    std::set<std::string> lamps;
    std::set<std::string> lines;
    std::map<std::string, std::string> boxes;
    std::string trace;
    std::string mnemonic;
    friend bool operator==(const Picture &, const Picture &) = default;
};

std::string describe(const Picture &p)
{
    std::string text = "lamps:";
    for (const auto &l : p.lamps)
        text += " " + l;
    text += "\nlines:";
    for (const auto &l : p.lines)
        text += " " + l;
    text += "\nboxes:";
    for (const auto &[name, value] : p.boxes)
        text += " " + name + "=" + value;
    return text + "\ntrace: " + p.trace + "\nmnemonic: " + p.mnemonic + "\n";
}

Picture desktopPicture(MainWindow &form)
{
    Picture p;
    for (Lamp *lamp : form.canvas().findChildren<Lamp *>())
        if (lamp->isLit())
            p.lamps.insert(lamp->objectName().toStdString());
    for (const QString &line : form.canvas().litLines())
        p.lines.insert(line.toStdString());
    for (const char *name :
         {"Text19", "Text18", "Text17", "Text20", "Text23", "Text22", "Text25", "Text2", "Text16"})
        p.boxes[name] = form.findChild<QLineEdit *>(QLatin1String(name))->text().toStdString();
    p.trace = form.trace();
    p.mnemonic = form.findChild<QLineEdit *>(QStringLiteral("Text8"))->text().toStdString();
    return p;
}

Picture pagePicture(const Workbench &bench)
{
    const nlohmann::json shown = nlohmann::json::parse(web::panelJson(bench.panel()));
    Picture p;
    for (const auto &lamp : shown["lamps"])
        p.lamps.insert(lamp.get<std::string>());
    for (const auto &line : shown["lines"])
        p.lines.insert(line.get<std::string>());
    for (const auto &[name, value] : shown["boxes"].items())
        p.boxes[name] = value.get<std::string>();
    p.trace = bench.panel().trace();
    p.mnemonic = bench.panel().mnemonic();
    return p;
}

class PanelTest : public QObject {
    Q_OBJECT
private slots:
    void diagramNamesAreTheDesktops();
    void samePictureAtEveryPulse_data();
    void samePictureAtEveryPulse();
};

// The page builds its picture from the module's diagram: the desktop's lamps, lines and
// controls, by the same names and where the desktop puts them.
void PanelTest::diagramNamesAreTheDesktops()
{
    ProgramStore store;
    RecordingMessageSink messages;
    MainWindow form(store, messages);
    const nlohmann::json diagram = nlohmann::json::parse(web::diagramJson());

    std::map<std::string, QRect> lamps;
    for (const auto &lamp : diagram["lamps"]) {
        const auto r = lamp["rect"];
        lamps[lamp["name"].get<std::string>()] = QRect(r[0], r[1], r[2], r[3]);
    }
    std::map<std::string, QRect> desktopLamps;
    for (Lamp *lamp : form.canvas().findChildren<Lamp *>())
        desktopLamps[lamp->objectName().toStdString()] = lamp->geometry();
    QCOMPARE(lamps, desktopLamps);

    std::set<std::string> lines;
    for (const auto &segment : diagram["segments"])
        lines.insert(segment["name"].get<std::string>());
    for (const auto &arrow : diagram["arrows"]) {
        lines.insert(arrow["left"].get<std::string>());
        lines.insert(arrow["right"].get<std::string>());
    }
    std::set<std::string> desktopLines;
    for (const CanvasLine &line : form.canvas().lines())
        desktopLines.insert(line.name.toStdString());
    QCOMPARE(lines, desktopLines);

    for (const auto &control : diagram["controls"]) {
        const std::string name = control["name"].get<std::string>();
        auto *widget = form.canvas().findChild<QWidget *>(QString::fromStdString(name));
        QVERIFY2(widget, name.c_str());
        const auto r = control["rect"];
        if (control["kind"] != "bits") // placed by the width of its digits
            QCOMPARE(widget->geometry(), QRect(r[0], r[1], r[2], r[3]));
    }
}

void PanelTest::samePictureAtEveryPulse_data()
{
    QTest::addColumn<QList<int>>("program");
    QTest::newRow("countdown") << QList<int>{0x86, 0xBF, 0x27, 0xE1, 0xBF, 0xFF, 5, 1};
    // Every instruction, LD 1EH and ST 1FH among them, and the wrap past 1DH.
    QTest::newRow("all instructions") << QList<int>{0x1D, 0x3C, 0x5D, 0x7F, 0x60, 0x9E, 0xBF, 0xBE,
                                                    0xC0, 0xE0, 0xDC, 0x1C, 0x7E, 0x9F, 0xA3};
    std::mt19937 random(5);
    for (int k = 0; k < 4; ++k) {
        QList<int> words;
        for (int i = 0; i < kProgramWords; ++i)
            words << static_cast<int>(random() & 0xFF);
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(k))) << words;
    }
}

void PanelTest::samePictureAtEveryPulse()
{
    QFETCH(QList<int>, program);
    ProgramStore store;
    RecordingMessageSink messages;
    messages.autoClose = true;
    MainWindow form(store, messages);
    form.show();
    for (int i = 0; i < program.size(); ++i)
        store.Mem[i] = static_cast<std::uint8_t>(program[i]);
    form.run().setCkperiod(0);
    std::vector<Picture> desktop;
    connect(&form.run(), &RunController::clockPulse, &form,
            [&] { desktop.push_back(desktopPicture(form)); });

    Workbench bench;
    for (int i = 0; i < program.size(); ++i)
        bench.store().Mem[i] = static_cast<std::uint8_t>(program[i]);
    bench.advance(10); // the first port tick
    QCOMPARE(describe(pagePicture(bench)), describe(desktopPicture(form)));

    constexpr long long wait = kClockWaitMs[1];
    for (int phase = 0; phase < 70; ++phase) {
        const std::string where = "phase " + std::to_string(phase + 1) + "\n";
        desktop.clear();
        form.run().runphase();
        std::vector<Picture> page;
        bench.runphase();
        bench.advance(1); // each wait of 2 x 500 ms below then ends on the next pulse
        while (bench.phaseRunning()) {
            if (bench.messagePending()) {
                bench.messageClosed();
                continue;
            }
            page.push_back(pagePicture(bench));
            bench.advance(2 * wait);
        }
        QCOMPARE(page.size(), desktop.size());
        for (std::size_t k = 0; k < page.size(); ++k)
            QCOMPARE(where + describe(page[k]), where + describe(desktop[k]));
        QCOMPARE(where + describe(pagePicture(bench)), where + describe(desktopPicture(form)));
        if (phase == 40) {
            form.run().stepBack();
            bench.stepBack();
            QCOMPARE("back\n" + describe(pagePicture(bench)),
                     "back\n" + describe(desktopPicture(form)));
        }
    }
    form.Machreset();
    bench.Machreset();
    QCOMPARE(describe(pagePicture(bench)), describe(desktopPicture(form)));
}

} // namespace

QTEST_MAIN(PanelTest)
#include "page_panel_test.moc"
