#pragma once

#include <QColor>
#include <QWidget>

namespace zanto {

// A round lamp of a block diagram: filled solid when lit, only its outline when unlit.
class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget *parent = nullptr);

    bool isLit() const { return m_lit; }
    // Schedules a repaint only when the state changes; callers that must show the change at
    // once (the clock lamp) call repaint() themselves.
    void setLit(bool lit);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &colour);

    QSize sizeHint() const override { return {12, 12}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void describe();

    bool m_lit = false;
    QColor m_fill{255, 0, 0};
};

} // namespace zanto
