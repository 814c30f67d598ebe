// Figures of the source editor on the platform it is started on (run it under Xvfb, or with
// QT_QPA_PLATFORM=offscreen):
//   keystroke - from one key typed into a source of N lines to the marks, the listing column
//               and the error list shown anew (the translation itself and the window's update),
//               not counting the rest of kAnalysisDelayMs the editor waits for the next key;
//               median and worst of many keys, for 30, 101 (the most lines the translator
//               takes) and 200 lines (refused at line 102: one mark);
//   rest      - timer events the whole program receives in 3 s with the editor open and nothing
//               typed.
// Usage: source_editor_bench [keystroke|rest|all]
#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/editor/code_view.h"
#include "simulator/editor/editor_questions.h"
#include "simulator/editor/source_editor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zanto;

namespace {

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A source of n lines: a title, then a loop of instructions with a label, a reference and a
// comment on each, and one typo, so that there is a mark to keep.
QString source(int lines)
{
    QStringList text{QStringLiteral(";bench")};
    const char *body[] = {"LOOP%1: LD   COUNT", "  ; count down", "  SUB  ONE",
                          "  JPNZ LOOP%1", "  ST   &H1F"};
    for (int i = 1; i < lines - 3; ++i)
        text << QString::fromLatin1(body[i % 5]).replace(QLatin1String("%1"), QString::number(i / 5));
    text << QStringLiteral("  ADDD 1") << QStringLiteral("COUNT: DB 5") << QStringLiteral("ONE: DB 1");
    return text.join('\n');
}

class TimerCounter : public QObject {
public:
    int count = 0;
    QStringList receivers;
    const QObject *ignored = nullptr; // the bench's own timer that ends the wait

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && watched != ignored) {
            ++count;
            receivers << QString::fromLatin1(watched->metaObject()->className());
        }
        return false;
    }
};

void keystroke()
{
    RecordingMessageSink messages;
    RecordingQuestions questions;
    ProgramStore store;
    SourceEditor editor(messages, questions, {{}, &store, {}});
    editor.resize(860, 640);
    editor.show();
    runFor(200);
    for (const int lines : {30, 101, 200}) {
        editor.text()->setPlainText(source(lines));
        editor.analyzeNow();
        runFor(50);
        std::vector<double> ms;
        for (int i = 0; i < 200; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QElapsedTimer clock;
            clock.start();
            QApplication::sendEvent(editor.text(), &press);
            editor.analyzeNow(); // what the timer does once the typing rests
            editor.repaint();    // the marks, the column and the list on the screen
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(editor.text(), &back);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("keystroke  %3d lines: median %6.2f ms, worst %6.2f ms over %zu keys "
                    "(%zu marks; target 50 ms)\n",
                    lines, ms[ms.size() / 2], ms.back(), ms.size(),
                    editor.analysis().marks.size());
    }
}

int timerEventsIn3s()
{
    TimerCounter counter;
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    counter.ignored = &end;
    qApp->installEventFilter(&counter);
    end.start(3000);
    loop.exec();
    qApp->removeEventFilter(&counter);
    if (counter.count)
        std::printf("           (%s)\n", qPrintable(counter.receivers.join(QStringLiteral(", "))));
    return counter.count;
}

void rest()
{
    RecordingMessageSink messages;
    RecordingQuestions questions;
    ProgramStore store;
    SourceEditor editor(messages, questions, {{}, &store, {}});
    editor.show();
    editor.text()->setPlainText(source(101));
    runFor(500); // the translation after the text came in
    std::printf("rest       %d timer events in 3 s with the editor open, the text not focused "
                "(target 0)\n",
                timerEventsIn3s());
    editor.activateWindow();
    editor.text()->setFocus();
    runFor(200);
    std::printf("rest       %d timer events in the 3 s after the caret came into the text (it "
                "blinks, %d ms a phase)\n",
                timerEventsIn3s(), QApplication::cursorFlashTime() / 2);
    runFor(SourceEditor::kBlinkRestMs);
    std::printf("rest       %d timer events in 3 s, %d s after the last key (target 0)\n",
                timerEventsIn3s(), SourceEditor::kBlinkRestMs / 1000);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("all");
    if (what == QLatin1String("keystroke") || what == QLatin1String("all"))
        keystroke();
    if (what == QLatin1String("rest") || what == QLatin1String("all"))
        rest();
    return 0;
}
