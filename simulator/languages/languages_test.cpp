// Every window of every program, first as it is (Japanese), then with English installed: each
// caption, label and button text fits the fixed box it stands in (its QFontMetrics width against
// the control), and in English no text a user sees holds a Japanese character. A table over the
// catalogue: every entry has an English text, and it is not the Japanese one.
#include "assembler/assembler_window.h"
#include "common/ui/block_button.h"
#include "common/ui/language.h"
#include "common/ui/message_sink.h"
#include "core/workbench/run_counts.h"
#include "devices/pad/pad_window.h"
#include "devices/plant/plant_window.h"
#include "simulator/editor/code_view.h"
#include "simulator/editor/listing_column.h"
#include "simulator/editor/source_editor.h"
#include "simulator/simulator_app.h"
#include "trainers/alu/alu_window.h"
#include "trainers/controller/controller_window.h"
#include "trainers/counter/counter_window.h"
#include "trainers/memory/memory_window.h"
#include "trainers/port/port_window.h"
#include "trainers/register/register_window.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Kana, kanji and the full-width forms: what an English face must not show.
bool holdsJapanese(const QString &text)
{
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(japanese);
}

QString shown(QString text)
{
    // "&F" marks a key; "&&" is one ampersand.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 %2 in %3")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
             w->window()->objectName());
}

// Room for the text in a control: the label's contents, the button's face less its frame, the
// check box's less its indicator.
int roomFor(const QWidget *w)
{
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return w->width() - 20;
    if (qobject_cast<const QAbstractButton *>(w))
        return w->width() - 4;
    return w->contentsRect().width();
}

// The texts that do not fit their controls, one line for each.
QStringList overflows(QWidget *window)
{
    QStringList found;
    const auto check = [&](QWidget *w, const QString &text, bool wraps) {
        if (text.isEmpty() || !w->isVisibleTo(window))
            return;
        // A check box or option sized to its text fits it, but may then reach past the window.
        const QRect placed(w->mapTo(window, QPoint(0, 0)), w->size());
        const bool sizedToText = qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w);
        if (sizedToText && !window->rect().contains(placed))
            found << QStringLiteral("%1: \"%2\" reaches past its window (%3,%4 %5x%6 in %7x%8)")
                         .arg(describe(w), text)
                         .arg(placed.x())
                         .arg(placed.y())
                         .arg(placed.width())
                         .arg(placed.height())
                         .arg(window->width())
                         .arg(window->height());
        const QFontMetrics fm(w->font());
        const int room = roomFor(w);
        if (wraps) {
            const QRect needed = fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text);
            if (needed.width() > room || needed.height() > w->height())
                found << QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                             .arg(describe(w), text)
                             .arg(needed.width())
                             .arg(needed.height())
                             .arg(room)
                             .arg(w->height());
            return;
        }
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (fm.horizontalAdvance(line) > room)
                found << QStringLiteral("%1: \"%2\" is %3 wide, has %4")
                             .arg(describe(w), line)
                             .arg(fm.horizontalAdvance(line))
                             .arg(room);
    };
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            continue; // laid out by the label itself, over as many lines as it needs
        check(label, label->text(), label->wordWrap());
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // A block of a diagram breaks its caption over its height (a narrow block stands
        // upright): it fits when the lines fit the height.
        const bool block =
            QLatin1String(button->metaObject()->className()) == QLatin1String("zanto::BlockButton");
        if (block) {
            const QString caption = zanto::BlockButton::shownCaption(button->text(), button->size(),
                                                                     button->fontMetrics());
            const QRect needed = button->fontMetrics().boundingRect(
                QRect(0, 0, button->width() - 4, 10000), Qt::TextWrapAnywhere, caption);
            if (button->isVisibleTo(window) && needed.height() > button->height() - 4)
                found << QStringLiteral("%1: \"%2\" needs %3 high, has %4")
                             .arg(describe(button), button->text())
                             .arg(needed.height())
                             .arg(button->height() - 4);
            continue;
        }
        check(button, shown(button->text()), false);
    }
    // A box's hint while it is empty, and what a spin box shows with its suffix.
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        const bool spin = qobject_cast<QAbstractSpinBox *>(box->parentWidget()) != nullptr;
        const QString text = spin                    ? box->text()
                             : box->text().isEmpty() ? box->placeholderText()
                                                     : QString();
        const QFontMetrics fm(box->font());
        const int room = box->contentsRect().width() - 4; // the frame's inner margins
        if (!text.isEmpty() && box->isVisibleTo(window) && fm.horizontalAdvance(text) > room)
            found << QStringLiteral("%1: \"%2\" is %3 wide, has %4")
                         .arg(describe(box), text)
                         .arg(fm.horizontalAdvance(text))
                         .arg(room);
    }
    return found;
}

// Every text of a window a user reads: its caption, labels, buttons, group titles, menus and
// the headers of its lists.
QStringList visibleTexts(QWidget *window)
{
    QStringList texts{window->windowTitle()};
    for (QLabel *w : window->findChildren<QLabel *>())
        texts << w->text();
    for (QAbstractButton *w : window->findChildren<QAbstractButton *>())
        texts << w->text();
    for (QGroupBox *w : window->findChildren<QGroupBox *>())
        texts << w->title();
    for (QAction *a : window->findChildren<QAction *>())
        if (a->objectName() != QLatin1String("O_lang")) // the other language, named in itself
            texts << a->text();
    for (QMenu *m : window->findChildren<QMenu *>())
        texts << m->title();
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        texts << box->placeholderText();
    for (QAbstractSpinBox *spin : window->findChildren<QAbstractSpinBox *>())
        texts << spin->text();
    // The headers of the lists and their rows (the exercise window's expected and found texts).
    for (QTreeWidget *tree : window->findChildren<QTreeWidget *>())
        for (int c = 0; c < tree->columnCount(); ++c) {
            texts << tree->headerItem()->text(c);
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                texts << (*it)->text(c) << (*it)->toolTip(c);
        }
    for (QListWidget *list : window->findChildren<QListWidget *>())
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
    // The source editor's listing column and the lines its mnemonics show under the pointer.
    if (auto *editor = qobject_cast<zanto::SourceEditor *>(window)) {
        texts << editor->listing()->lines();
        for (const zanto::SourceToken &token : editor->analysis().tokens)
            texts << QString::fromStdString(token.hover);
    }
    return texts;
}

} // namespace

class LanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void catalogueEntries_data();
    void catalogueEntries();
    void textsFitAndHoldNoJapaneseInEnglish();

private:
    // Opens every window of every program; they live until the next call.
    QList<QWidget *> openEveryWindow();
    void checkWindows(bool english);

    QTemporaryDir m_config;
    QString m_studentCopy;
    QString m_formCounter;
    QStringList m_formProblems;
    zanto::RecordingMessageSink m_messages;
    std::vector<std::unique_ptr<QObject>> m_kept;
    std::unique_ptr<zanto::SimulatorApp> m_simulator;
};

void LanguagesTest::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    QDir::setCurrent(QStringLiteral(ZANTO_EXAMPLES_DIR));
    // The example with one more test, hidden: its students' copy counts it and leaves it out.
    QFile teacher(QStringLiteral("countdown-exercise.json"));
    QVERIFY(teacher.open(QIODevice::ReadOnly));
    QJsonObject exercise = QJsonDocument::fromJson(teacher.readAll()).object();
    QVERIFY(!exercise.isEmpty());
    exercise[QStringLiteral("student_copy")] =
        QJsonObject{{QStringLiteral("hidden_tests"), 3}, {QStringLiteral("hidden_points"), 4}};
    m_studentCopy = m_config.filePath(QStringLiteral("countdown-student.json"));
    QFile copy(m_studentCopy);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    QVERIFY(copy.write(QJsonDocument(exercise).toJson()) > 0);
}

void LanguagesTest::catalogueEntries_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");
    QTest::addColumn<bool>("finished");
    QFile file(QStringLiteral(ZANTO_CATALOGUE_TS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context, source;
    int entries = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            const QString english = xml.readElementText();
            QTest::addRow("%s %d", qPrintable(context), ++entries) << source << english << finished;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(entries > 250);
}

void LanguagesTest::catalogueEntries()
{
    QFETCH(QString, source);
    QFETCH(QString, english);
    QFETCH(bool, finished);
    QVERIFY2(finished, qPrintable(source));
    QVERIFY2(!english.isEmpty(), qPrintable(source));
    // Every entry holds Japanese (texts of names alone, such as ACC, are never marked).
    QVERIFY2(holdsJapanese(source), qPrintable(source));
    QVERIFY2(english != source, qPrintable(source));
    QVERIFY2(!holdsJapanese(english), qPrintable(english));
    // The numbers and names put into the text: the same ones, each once.
    static const QRegularExpression place(QStringLiteral("%\\d"));
    QStringList inSource, inEnglish;
    for (auto it = place.globalMatch(source); it.hasNext();)
        inSource << it.next().captured();
    for (auto it = place.globalMatch(english); it.hasNext();)
        inEnglish << it.next().captured();
    inSource.sort();
    inEnglish.sort();
    QCOMPARE(inEnglish, inSource);
}

QList<QWidget *> LanguagesTest::openEveryWindow()
{
    m_kept.clear();
    m_simulator.reset();
    m_messages.records.clear();
    const auto keep = [this](QWidget *w) {
        m_kept.emplace_back(w);
        w->show();
    };
    keep(new zanto::alu::AluWindow);
    keep(new zanto::ControllerWindow);
    keep(new zanto::CounterWindow);
    keep(new zanto::memory::MemoryWindow);
    keep(new zanto::PortWindow);
    keep(new zanto::RegisterWindow(m_messages));
    keep(new zanto::PadWindow);
    keep(new zanto::PlantWindow);
    keep(new zanto::AssemblerWindow(m_messages, QDir::currentPath()));

    // The students' copy of the example, so that the grading also says what waits for the
    // teacher's file.
    m_simulator = std::make_unique<zanto::SimulatorApp>(m_messages);
    m_simulator->start(QStringLiteral("add.hex"), m_studentCopy);
    QWidget &form = m_simulator->mainWindow();
    // Both main windows count the phases and instructions of a few steps, so that the counter
    // is measured with numbers in it.
    const auto step = [](QWidget &window) {
        auto *counter = window.findChild<QLabel *>(QStringLiteral("RunCounts"));
        QAction *phase = window.findChild<QAction *>(QStringLiteral("R_fe"));
        if (!counter || !phase)
            return;
        if (QAction *fastest = window.findChild<QAction *>(QStringLiteral("O_0")))
            fastest->trigger();
        for (int i = 0; i < 4; ++i) {
            const QString before = counter->text();
            phase->trigger(); // F3: one phase, shown as it ends
            QTest::qWaitFor([&] { return counter->text() != before; }, 3000);
        }
    };
    // The windows the menus open: load/save (with the memory map), the device and exercise
    // choosers, the source editor, then the compact window.
    for (const char *item : {"H_open", "P_io", "X_open", "A_edit", "A_srcedit", "X_grade"})
        if (QAction *action = form.findChild<QAction *>(QLatin1String(item)))
            action->trigger();
    step(form);
    // The compact window takes the main window's place and starts its own count: the main
    // window's counter is measured now.
    m_formCounter = form.findChild<QLabel *>(QStringLiteral("RunCounts"))->text();
    m_formProblems = overflows(&form);
    form.findChild<QAction *>(QStringLiteral("R_size"))->trigger();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &form && w->isVisible() && w->findChild<QLabel *>(QStringLiteral("RunCounts")))
            step(*w);
    // A source with an error, both traps of labels and comments, and more words than memory
    // holds, so that the editor lists errors and every kind of warning.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *editor = qobject_cast<zanto::SourceEditor *>(w)) {
            QString source = QStringLiteral(";TITLE\nLOOP: LD 1EH\nMOV 3\n"
                                            "JPC LOOP ; back\nADD 1 ; a: b\n");
            for (int i = 0; i < 30; ++i)
                source += QStringLiteral("ADD 0\n");
            // In a folder of the test's own: the unsaved text's recovery file lands beside it.
            editor->openFile(m_config.filePath(QStringLiteral("trial.asm")));
            editor->text()->setPlainText(source);
            editor->analyzeNow();
        }
    QTest::qWait(300); // the grading runs on a thread, and its rows come back by events
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu *>(w))
            windows << w;
    return windows;
}

void LanguagesTest::checkWindows(bool english)
{
    const QList<QWidget *> windows = openEveryWindow();
    QVERIFY2(windows.size() >= 15, qPrintable(QString::number(windows.size())));
    // The editor is among them with its marks: three errors (the wrong line, the label not found,
    // the word after the colon) and the three warnings.
    const auto editor = std::find_if(windows.begin(), windows.end(), [](QWidget *w) {
        return qobject_cast<zanto::SourceEditor *>(w) != nullptr;
    });
    QVERIFY(editor != windows.end());
    QCOMPARE(static_cast<zanto::SourceEditor *>(*editor)->errors()->count(), 6);
    // Every main window on the screen counted the steps, and the exercise window shows its
    // record row and the hidden tests' line.
    const QString zero = QString::fromStdString(zanto::runCountsText({}));
    int counters = 0;
    bool hiddenLine = false, recordRow = false;
    for (QWidget *window : windows) {
        if (auto *counter = window->findChild<QLabel *>(QStringLiteral("RunCounts"))) {
            QVERIFY2(counter->isVisibleTo(window) && counter->text() != zero,
                     qPrintable(counter->text()));
            ++counters;
        }
        for (QLabel *label : window->findChildren<QLabel *>())
            hiddenLine = hiddenLine || label->text().contains(
                                           QRegularExpression(QStringLiteral("3 [^\\n]*\\(4 ")));
        recordRow = recordRow || window->findChild<QLineEdit *>(QStringLiteral("RecordName"));
    }
    QCOMPARE(counters, 1);
    QVERIFY2(m_formCounter != zero, qPrintable(m_formCounter));
    QVERIFY(hiddenLine);
    QVERIFY(recordRow);
    QStringList problems = m_formProblems;
    if (english && holdsJapanese(m_formCounter))
        problems << QStringLiteral("Japanese in Form1: \"%1\"").arg(m_formCounter);
    for (QWidget *window : windows) {
        problems << overflows(window);
        if (english)
            for (const QString &text : visibleTexts(window))
                if (holdsJapanese(text))
                    problems
                        << QStringLiteral("Japanese in %1: \"%2\"").arg(window->objectName(), text);
    }
    // Boxes that came up while the windows opened (the grading's, for one) are texts too.
    if (english)
        for (const auto &record : m_messages.records)
            if (holdsJapanese(record.text))
                problems << QStringLiteral("Japanese in a box: \"%1\"").arg(record.text);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// ZANTO_TEST_LANG=en installs English before any window is made, as a program does at its
// start (the trainers' diagrams keep the texts of their first making); otherwise Japanese.
void LanguagesTest::textsFitAndHoldNoJapaneseInEnglish()
{
    const bool english = qEnvironmentVariable("ZANTO_TEST_LANG") == QLatin1String("en");
    if (english) {
        const QString catalogue =
            qEnvironmentVariable("ZANTO_BIN") + QStringLiteral("/translations");
        QVERIFY(zanto::installLanguage(zanto::Language::English, {catalogue}));
    }
    checkWindows(english);
    QCOMPARE(m_simulator->mainWindow().findChild<QAction *>(QStringLiteral("O_lang"))->text(),
             english ? QStringLiteral("日本語") : QStringLiteral("English"));
}

QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
