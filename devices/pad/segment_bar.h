#pragma once

#include <QColor>
#include <QWidget>

namespace zanto {

// One bar of a seven-segment digit: a filled rectangle whose colour the pad sets.
class SegmentBar : public QWidget {
public:
    explicit SegmentBar(QWidget *parent = nullptr);

    QColor fillColor() const { return m_fill; }
    // Repaints only when the colour changes: the pad sets every bar every 10 ms.
    void setFillColor(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill{192, 192, 192};
};

} // namespace zanto
