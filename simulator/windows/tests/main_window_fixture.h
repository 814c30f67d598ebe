#pragma once

// The real main window with its own store and a recording message sink, and a way to read what
// a student sees at each clock pulse.

#include "common/ui/hex_box.h"
#include "common/ui/lamp.h"
#include "common/ui/message_sink.h"
#include "common/ui/path_canvas.h"
#include "core/machine/program_store.h"
#include "simulator/run/run_controller.h"
#include "simulator/windows/main_diagram_qt.h"
#include "simulator/windows/main_window.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <initializer_list>
#include <memory>

namespace zanto::test {

struct MainWindowFixture {
    explicit MainWindowFixture(std::initializer_list<int> program = {})
    {
        int address = 0;
        for (int word : program)
            store.Mem[address++] = static_cast<std::uint8_t>(word);
        messages.autoClose = true;
        form = std::make_unique<MainWindow>(store, messages);
        form->show();
        QObject::connect(&form->run(), &RunController::clockPulse, form.get(), [this] {
            pulses << snapshot();
            checkLampRows();
        });
    }

    // Every lamp row shows the value of its hex box; a mismatch is noted in lampFaults.
    void checkLampRows()
    {
        auto value = [this](const char *name) { return box(name).toUInt(nullptr, 16); };
        const unsigned ir = value("Text22") * 32 + value("Text23");
        const struct {
            const char *lamps;
            int count;
            unsigned expected;
        } rows[] = {{"Shape9", 5, value("Text20") & 0x1F},
                    {"Shape8", 8, ir},
                    {"Shape3", 8, value("Text18")},
                    {"Shape4", 8, value("Text17")},
                    {"Shape5", 8, value("Text19")}};
        for (const auto &row : rows)
            if (lampValue(row.lamps, row.count) != row.expected)
                lampFaults << QStringLiteral("%1 shows %2, box %3")
                                  .arg(QLatin1String(row.lamps))
                                  .arg(lampValue(row.lamps, row.count), 0, 16)
                                  .arg(row.expected, 0, 16);
    }

    template <typename T> T *child(const char *name) const
    {
        T *widget = form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qWarning("no control %s", name);
        return widget;
    }
    QAction *action(const char *name) const { return child<QAction>(name); }
    void click(const char *button) const
    {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    // The controls as they stand for the current phase, also in the middle of an automatic run
    // at the fastest clock, where they otherwise take it with the next picture.
    QString box(const char *name) const
    {
        form->present();
        return child<QLineEdit>(name)->text();
    }
    bool lit(const QString &lamp) const
    {
        form->present();
        return form->lamp(lamp)->isLit();
    }
    QString traceShown() const
    {
        form->present();
        return child<QPlainTextEdit>("Text3")->toPlainText();
    }

    // The data paths whose every line is lit, in the order of the path enum.
    QStringList litPaths() const
    {
        form->present();
        QStringList paths;
        for (int p = 0; p < kPathCount; ++p) {
            bool all = true;
            for (const QString &line : main_diagram::pathLines(static_cast<Path>(p)))
                all = all && form->canvas().isLit(line);
            if (all)
                paths << QString::fromUtf8(pathName(static_cast<Path>(p)).data());
        }
        return paths;
    }

    // Status lamps as four characters (forced stop, fetch, execute, clock), '.' when unlit.
    QString statusLamps() const
    {
        QString s;
        const char marks[] = "SFEC";
        for (int i = 0; i < 4; ++i)
            s +=
                lit(QStringLiteral("Shape10_%1").arg(i)) ? QLatin1Char(marks[i]) : QLatin1Char('.');
        return s;
    }
    // The lit decoder lamps by number.
    QString decoderLamps() const
    {
        QString s;
        for (int i = 0; i < 8; ++i)
            if (lit(QStringLiteral("Shape7_%1").arg(i)))
                s += QString::number(i);
        return s.isEmpty() ? QStringLiteral("-") : s;
    }
    QString flagLamps() const
    {
        return QString(lit(QStringLiteral("Shape11")) ? QLatin1Char('C') : QLatin1Char('.')) +
               (lit(QStringLiteral("Shape2")) ? QLatin1Char('Z') : QLatin1Char('.'));
    }
    // A lamp row read as a number, element i as bit i.
    unsigned lampValue(const char *prefix, int count = 8) const
    {
        unsigned value = 0;
        for (int i = 0; i < count; ++i)
            if (lit(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i)))
                value |= 1U << i;
        return value;
    }

    // One line per clock pulse: the registers' boxes, the memory access boxes, the lamps, the
    // first line of the trace and the lit paths.
    QString snapshot() const
    {
        const QString heading = traceShown().section(QLatin1Char('\n'), 0, 0);
        return QStringLiteral(
                   "PC=%1 IR=%2:%3 ACC=%4 ALU=%5 OUT=%6 | M %7:%8 | %9 dec=%10 %11 | %12 | %13")
            .arg(box("Text20"), box("Text22"), box("Text23"), box("Text18"), box("Text17"),
                 box("Text19"), box("Text25"), box("Text2"), statusLamps(), decoderLamps(),
                 flagLamps(), heading, litPaths().join(QLatin1Char(' ')));
    }

    ProgramStore store;
    RecordingMessageSink messages;
    std::unique_ptr<MainWindow> form;
    QStringList pulses;
    QStringList lampFaults;
};

} // namespace zanto::test
