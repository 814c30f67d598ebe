#include "common/ui/paint_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace zanto {

PaintPacer::PaintPacer(QWidget &window, int intervalMs, std::function<bool()> paced)
    : QObject(&window), m_window(window), m_intervalMs(intervalMs), m_paced(std::move(paced)),
      m_held(this)
{
    setObjectName(QStringLiteral("PaintPacer"));
    m_held.setSingleShot(true);
    m_held.setTimerType(Qt::PreciseTimer);
    connect(&m_held, &QTimer::timeout, this, &PaintPacer::release);
    window.installEventFilter(this);
}

bool PaintPacer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window || event->type() != QEvent::UpdateRequest || m_releasing)
        return QObject::eventFilter(watched, event);
    if (!m_paced || !m_paced()) {
        // Unpaced (again): this paint also draws whatever a held request was waiting for.
        m_held.stop();
        m_lastPaint.start();
        return QObject::eventFilter(watched, event);
    }
    if (m_held.isActive())
        return true; // the held request paints this change too
    const qint64 since = m_lastPaint.isValid() ? m_lastPaint.elapsed() : m_intervalMs;
    if (since < m_intervalMs) {
        m_held.start(static_cast<int>(m_intervalMs - since));
        return true;
    }
    m_lastPaint.start();
    return QObject::eventFilter(watched, event);
}

// Qt asks no more until the request it made has been answered: answer it now, by the same
// event, which paints everything that changed meanwhile.
void PaintPacer::release()
{
    m_lastPaint.start();
    m_releasing = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&m_window, &request);
    m_releasing = false;
}

} // namespace zanto
