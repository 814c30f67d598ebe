#include "simulator/exercise/exercise_window.h"

#include "common/ui/lasting_icon.h"
#include "grading/exercise_view.h"
#include "grading/grade_report.h"
#include "grading/plant_plot.h"
#include "grading/watch_view.h"
#include "simulator/exercise/exercise_session.h"
#include "simulator/exercise/test_watch.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zanto {

namespace {

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

QIcon drawnLamp(std::optional<bool> passed);

// A lamp as the rows show it: green when the test passed, red when it failed, an empty ring
// before it has been graded. Three icons for the program's life: every grading shows them anew.
QIcon lampIcon(std::optional<bool> passed)
{
    const QString name = !passed ? QStringLiteral("lamp ungraded")
                         : *passed ? QStringLiteral("lamp passed")
                                   : QStringLiteral("lamp failed");
    return lastingIcon(name, [passed] { return drawnLamp(passed); });
}

QIcon drawnLamp(std::optional<bool> passed)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    if (passed)
        painter.setBrush(*passed ? QColor(0, 255, 0) : QColor(255, 0, 0));
    painter.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return QIcon(pixmap);
}

} // namespace

ExerciseWindow::ExerciseWindow(ExerciseSession &session,
                               std::function<bool(const QString &)> deviceFound, QWidget *parent)
    : QWidget(parent, Qt::Window), m_session(session), m_deviceFound(std::move(deviceFound))
{
    setObjectName(QStringLiteral("Form8"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 520);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label1"));
    m_title->setWordWrap(true);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({QString(), QCoreApplication::translate("Exercise", "得点"),
                             QCoreApplication::translate("Exercise", "テスト"),
                             QCoreApplication::translate("Exercise", "期待"),
                             QCoreApplication::translate("Exercise", "結果"),
                             QCoreApplication::translate("Exercise", "この実行"),
                             QCoreApplication::translate("Exercise", "装置")});
    // The texts of a failed test share the room left; every other column fits its contents.
    QHeaderView *header = m_list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(Expected, QHeaderView::Stretch);
    header->setSectionResizeMode(Found, QHeaderView::Stretch);
    // Double click and Enter both activate a row.
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        if (!m_session.grading())
            emit watchRequested(m_list->indexOfTopLevelItem(item));
    });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &ExerciseWindow::showDetail);

    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("Label3"));
    m_detail->setWordWrap(true);
    m_detail->setTextFormat(Qt::RichText);
    m_detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_plot = new QLabel(this);
    m_plot->setObjectName(QStringLiteral("Picture1"));
    m_plot->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *detailPane = new QWidget;
    auto *detailLayout = new QVBoxLayout(detailPane);
    detailLayout->addWidget(m_detail);
    detailLayout->addWidget(m_plot);
    detailLayout->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Detail"));
    scroll->setWidget(detailPane);
    scroll->setWidgetResizable(true);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label2"));
    m_status->setWordWrap(true);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 1000);
    m_grade = new QPushButton(QCoreApplication::translate("Exercise", "採点"), this);
    m_grade->setObjectName(QStringLiteral("Command1"));
    m_cancel = new QPushButton(QCoreApplication::translate("Exercise", "中止"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    auto *close = new QPushButton(QCoreApplication::translate("Exercise", "閉じる"), this);
    close->setObjectName(QStringLiteral("Command3"));
    connect(m_grade, &QPushButton::clicked, this, &ExerciseWindow::gradeRequested);
    connect(m_cancel, &QPushButton::clicked, &m_session, &ExerciseSession::cancel);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // F8 grades from here too, as it does in the main windows.
    auto *f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(f8, &QShortcut::activated, this, &ExerciseWindow::gradeRequested);

    // A run made by hand in the main window becomes a test of the exercise, saved as a new file.
    m_recordName = new QLineEdit(this);
    m_recordName->setObjectName(QStringLiteral("RecordName"));
    m_recordName->setPlaceholderText(QCoreApplication::translate("Exercise", "テストの名前"));
    m_recordPoints = new QDoubleSpinBox(this);
    m_recordPoints->setObjectName(QStringLiteral("RecordPoints"));
    m_recordPoints->setRange(0, 1000000);
    m_recordPoints->setDecimals(1);
    m_recordPoints->setValue(1);
    m_recordPoints->setSuffix(QCoreApplication::translate("Exercise", " 点"));
    auto *record =
        new QPushButton(QCoreApplication::translate("Exercise", "この実行をテストにする"), this);
    record->setObjectName(QStringLiteral("Command4"));
    connect(record, &QPushButton::clicked, this, [this] {
        emit recordRequested(m_recordName->text().trimmed(), m_recordPoints->value());
    });
    auto *recordRow = new QHBoxLayout;
    recordRow->addWidget(m_recordName, 1);
    recordRow->addWidget(m_recordPoints);
    recordRow->addWidget(record);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_progress);
    bottom->addWidget(m_grade);
    bottom->addWidget(m_cancel);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_list, 2);
    layout->addWidget(scroll, 3);
    layout->addLayout(recordRow);
    layout->addLayout(bottom);

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(50);
    connect(m_progressTimer, &QTimer::timeout, this, &ExerciseWindow::tickProgress);

    connect(&m_session, &ExerciseSession::opened, this, &ExerciseWindow::rebuild);
    connect(&m_session, &ExerciseSession::gradingStarted, this, [this] {
        showResult();
        gradingRunning(true);
        setStatus(QCoreApplication::translate("Exercise", "採点しています..."));
    });
    connect(&m_session, &ExerciseSession::graded, this, [this] {
        gradingRunning(false);
        showResult();
        const SubmissionResult &result = *m_session.result();
        QString status =
            text(gradedMemoryText(result)) +
            QCoreApplication::translate(
                "Exercise", "テストをダブルクリックすると，その実行をステップ実行で見られます．");
        if (const std::string hidden = hiddenTestsText(result); !hidden.empty())
            status += QLatin1Char('\n') + text(hidden);
        setStatus(status);
    });
    connect(&m_session, &ExerciseSession::gradingCancelled, this, [this] {
        gradingRunning(false);
        showResult();
        setStatus(QCoreApplication::translate("Exercise", "採点を中止しました．"));
    });
    rebuild();
}

ExerciseWindow::~ExerciseWindow() = default;

void ExerciseWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}

void ExerciseWindow::gradingRunning(bool running)
{
    m_progress->setVisible(running);
    m_cancel->setVisible(running);
    m_list->setEnabled(!running);
    m_progress->setValue(0);
    if (running)
        m_progressTimer->start();
    else
        m_progressTimer->stop();
}

void ExerciseWindow::tickProgress()
{
    m_progress->setValue(static_cast<int>(m_session.progress() * 1000));
}

// The rows for the tests of a newly opened exercise.
void ExerciseWindow::rebuild()
{
    m_watch = nullptr;
    m_watchedTest = -1;
    m_list->clear();
    const Exercise *exercise = m_session.exercise();
    m_title->setText(exercise ? text(exerciseTitle(*exercise)) : QString());
    bool devices = false;
    if (exercise) {
        for (std::size_t i = 0; i < exercise->tests.size(); ++i) {
            const ExerciseTest &test = exercise->tests[i];
            auto *item = new QTreeWidgetItem(m_list);
            item->setText(Name, text(test.name));
            const QString program = deviceProgram(test);
            if (program.isEmpty())
                continue;
            devices = true;
            if (!m_deviceFound(program)) {
                item->setText(Device,
                              QCoreApplication::translate("Exercise", "IOparts に %1 がありません")
                                  .arg(program));
                continue;
            }
            auto *start =
                new QPushButton(QCoreApplication::translate("Exercise", "%1 を起動").arg(program));
            start->setObjectName(QStringLiteral("Command4_%1").arg(i));
            connect(start, &QPushButton::clicked, this,
                    [this, program] { emit deviceRequested(program); });
            m_list->setItemWidget(item, Device, start);
        }
    }
    m_list->setColumnHidden(Device, !devices);
    gradingRunning(m_session.grading());
    showResult();
    setStatus(exercise ? QCoreApplication::translate("Exercise", kGradePrompt.data()) : QString());
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void ExerciseWindow::showResult()
{
    ++m_shownResults;
    setWindowTitle(m_session.caption());
    const Exercise *exercise = m_session.exercise();
    const SubmissionResult *result = m_session.result();
    for (int i = 0; exercise && i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        const ExerciseTest &test = exercise->tests[i];
        const TestResult *tested =
            result && std::size_t(i) < result->tests.size() ? &result->tests[i] : nullptr;
        const TestRowTexts row = testRowTexts(test, tested);
        item->setIcon(Lamp, lampIcon(row.passed));
        item->setText(Lamp, text(row.lamp));
        item->setText(Points, text(row.points));
        item->setText(Expected, text(row.expected));
        item->setText(Found, text(row.found));
        item->setToolTip(Expected, item->text(Expected));
        item->setToolTip(Found, item->text(Found));
    }
    showWatch();
    showDetail();
}

void ExerciseWindow::setWatch(int test, TestWatch *watch)
{
    if (m_watch)
        disconnect(m_watch, nullptr, this, nullptr);
    m_watchedTest = test;
    m_watch = watch;
    if (watch)
        connect(watch, &TestWatch::changed, this, [this] {
            showWatch();
            showDetail();
        });
    showWatch();
    showDetail();
}

// The column "この実行": how the watched run went, or what watching a device test needs.
void ExerciseWindow::showWatch()
{
    const Exercise *exercise = m_session.exercise();
    for (int i = 0; exercise && i < m_list->topLevelItemCount(); ++i) {
        const ExerciseTest &test = exercise->tests[i];
        const QString program = deviceProgram(test);
        QString note;
        if (!program.isEmpty())
            note = m_deviceFound(program)
                       ? QCoreApplication::translate("Exercise",
                                                     "%1 と外部入出力「許可する」で見られます")
                             .arg(program)
                       : QCoreApplication::translate("Exercise",
                                                     "IOparts に %1 がないので見られません")
                             .arg(program);
        if (i == m_watchedTest && m_watch)
            note = text(watchNoteText(m_watch->watched(), program.toStdString()));
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        item->setText(Watched, note);
        item->setToolTip(Watched, note);
    }
}

// The selected test in full, with a plant test's curve and a pad test's display byte.
void ExerciseWindow::showDetail()
{
    const Exercise *exercise = m_session.exercise();
    QTreeWidgetItem *item = m_list->currentItem();
    const int i = item ? m_list->indexOfTopLevelItem(item) : -1;
    if (!exercise || i < 0) {
        m_detail->clear();
        m_plot->clear();
        m_plotted = {-1, m_shownResults};
        return;
    }
    const ExerciseTest &test = exercise->tests[i];
    const SubmissionResult *result = m_session.result();
    const TestResult *tested =
        result && std::size_t(i) < result->tests.size() ? &result->tests[i] : nullptr;
    auto escaped = [](const std::string &s) { return text(s).toHtmlEscaped(); };
    const TestDetailTexts detail = testDetailTexts(test, tested);
    QString html = QStringLiteral("<b>%1</b>").arg(escaped(detail.heading));
    for (const std::string &line : detail.lines)
        html += QStringLiteral("<br>") + escaped(line);
    if (i == m_watchedTest && m_watch)
        html +=
            QStringLiteral("<br>") + escaped(watchDetailLine(item->text(Watched).toStdString()));
    m_detail->setText(html);
    // The plot is drawn once per row and result, not at every phase of a watch.
    const std::pair<int, unsigned> plotted{i, m_shownResults};
    if (plotted == m_plotted)
        return;
    m_plotted = plotted;
    if (tested && test.plant && !tested->plant.empty())
        m_plot->setPixmap(
            QPixmap::fromImage(plantPlot(test.name, tested->plant, test.expect.temperature)));
    else
        m_plot->clear();
}

} // namespace zanto
