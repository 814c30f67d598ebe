#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace zanto {

class ExerciseSession;
class TestWatch;

// The exercise window (Form8), caption "課題 — FILE — SCORE/MAX": the exercise's title and one
// row per test with a lamp (pass or fail), the points earned of the test's points, its name,
// and for a failed test what was expected and what was found, as zanto-cli grade --json gives
// them. Under the rows, the selected test in full: its texts, a plant test's temperature curve
// drawn by the plant window's graph code with the range it expects, a pad test's display byte
// expected and found. While a grading runs, a progress bar and "中止". A double click or Enter on
// a row asks to watch that test; the row then says how the watched run went.
class ExerciseWindow : public QWidget {
    Q_OBJECT
public:
    // deviceFound tells whether the folder IOparts holds a device program.
    ExerciseWindow(ExerciseSession &session, std::function<bool(const QString &)> deviceFound,
                   QWidget *parent = nullptr);
    ~ExerciseWindow() override;

    // The test being watched, to be shown in its row (null: none).
    void setWatch(int test, TestWatch *watch);
    void setStatus(const QString &text);

    QTreeWidget *list() const { return m_list; }

    enum Column { Lamp, Points, Name, Expected, Found, Watched, Device, Columns };

signals:
    void gradeRequested();
    void watchRequested(int test);
    void deviceRequested(const QString &program);
    // "この実行をテストにする" with the name and points typed beside it.
    void recordRequested(const QString &name, double points);

private:
    void rebuild();
    void showResult();
    void showWatch();
    void showDetail();
    void gradingRunning(bool running);
    void tickProgress();

    ExerciseSession &m_session;
    std::function<bool(const QString &)> m_deviceFound;
    QLabel *m_title = nullptr;
    QTreeWidget *m_list = nullptr;
    QLabel *m_detail = nullptr;
    QLabel *m_plot = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_grade = nullptr;
    QPushButton *m_cancel = nullptr;
    QLineEdit *m_recordName = nullptr;
    QDoubleSpinBox *m_recordPoints = nullptr;
    QTimer *m_progressTimer = nullptr;
    int m_watchedTest = -1;
    unsigned m_shownResults = 0;               // counts the results shown, for the plot below
    std::pair<int, unsigned> m_plotted{-1, 0}; // the row and result the plot shows
    QPointer<TestWatch> m_watch;
};

} // namespace zanto
