#pragma once

// What the trainer window tests share: the window under test, its controls looked up by name, and
// the readings of lamps and diagram lines they compare.

#include "common/ui/lamp.h"
#include "common/ui/path_canvas.h"

#include <QAbstractButton>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <memory>
#include <utility>

namespace zanto::trainer {

inline const QColor kGreen(0, 255, 0);
inline const QColor kGrey(192, 192, 192);

// The window under test for a Qt Test class that derives from QObject and from this: init()
// verifies open(...), cleanup() calls close().
template <class Window>
class TrainerWindowFixture {
protected:
    // Makes the window (a short wait scale keeps the flashes quick), shows it and waits until it is
    // on screen; false if it never gets there.
    template <class... Args>
    [[nodiscard]] bool open(Args &&...args)
    {
        m_window = std::make_unique<Window>(std::forward<Args>(args)...);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }
    void close() { m_window.reset(); }

    // Where the window's picture touches its own edges: the first and last columns and rows
    // that hold anything but the background, as "right edge at y=52"; empty when a margin of
    // the given width stays clear all round, so that nothing looks cut off.
    QString inkAtTheEdges(int margin = 2) const
    {
        const QImage image = m_window->grab().toImage();
        const QColor background = image.pixelColor(image.width() / 2, image.height() - 1);
        for (int d = 0; d < margin; ++d) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixelColor(d, y) != background)
                    return QStringLiteral("left edge at y=%1").arg(y);
                if (image.pixelColor(image.width() - 1 - d, y) != background)
                    return QStringLiteral("right edge at y=%1").arg(y);
            }
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, d) != background)
                    return QStringLiteral("top edge at x=%1").arg(x);
                if (image.pixelColor(x, image.height() - 1 - d) != background)
                    return QStringLiteral("bottom edge at x=%1").arg(x);
            }
        }
        return {};
    }

    // The one-line labels whose text is wider than their box, so that the box cuts it.
    QStringList clippedLabels() const
    {
        QStringList clipped;
        for (const QLabel *label : m_window->template findChildren<QLabel *>()) {
            if (label->wordWrap() || label->text().contains(QLatin1Char('\n')))
                continue;
            const int width = label->fontMetrics().horizontalAdvance(label->text()) +
                              2 * label->margin() + qMax(0, label->indent());
            if (width > label->contentsRect().width())
                clipped << label->objectName() + QLatin1Char(' ') + label->text();
        }
        return clipped;
    }

    // A control by its object name. A name the window does not have is a fault of the test or the
    // layout, so the test stops there rather than failing later on a null pointer.
    template <class T>
    T *child(const QString &name) const
    {
        T *widget = m_window->template findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    QString text(const QString &name) const { return child<QLineEdit>(name)->text(); }
    QPushButton *command(const QString &name) const { return child<QPushButton>(name); }
    void click(const QString &name) const
    {
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
    }
    PathCanvas *canvas() const { return child<PathCanvas>(QStringLiteral("Diagram")); }

    // The lamps prefix_0 .. prefix_(bits-1) as binary digits, the highest bit first: "10100101".
    QString lamps(const QString &prefix, int bits) const
    {
        QString pattern;
        for (int bit = bits - 1; bit >= 0; --bit)
            pattern += child<Lamp>(QStringLiteral("%1_%2").arg(prefix).arg(bit))->isLit()
                           ? QLatin1Char('1')
                           : QLatin1Char('0');
        return pattern;
    }
    // Fails naming the first of the lines that is lit.
    void expectDark(const QStringList &lines) const
    {
        for (const QString &line : lines)
            QVERIFY2(!canvas()->isLit(line), qPrintable(line));
    }

    std::unique_ptr<Window> m_window;
};

// Records the background colour a button is painted with, so that a flash shows even though the
// window is blocked while the button is green.
class PaintColours : public QObject {
public:
    explicit PaintColours(QPushButton *button) { button->installEventFilter(this); }
    QList<QColor> colours;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            colours << static_cast<QWidget *>(watched)->palette().color(QPalette::Button);
        return false;
    }
};

} // namespace zanto::trainer
