#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace zanto {

// Paints a window at most once per interval while `paced()` is true. Every change of a widget
// asks its top-level window for one paint of everything changed so far (Qt's update request);
// while paced, a request that comes sooner than the interval after the last paint is held back
// and answered once the interval is over, so changes that come faster than the eye can follow
// are drawn together. Whatever changed is still drawn, just up to one interval later. While
// `paced()` is false every request is answered at once, as without the pacer.
// A child of the window; it runs a timer only while it holds a request back.
class PaintPacer : public QObject {
public:
    PaintPacer(QWidget &window, int intervalMs, std::function<bool()> paced);

    int intervalMs() const { return m_intervalMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void release();

    QWidget &m_window;
    const int m_intervalMs;
    std::function<bool()> m_paced;
    QElapsedTimer m_lastPaint;
    QTimer m_held;
    bool m_releasing = false;
};

} // namespace zanto
