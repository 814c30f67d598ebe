#pragma once

#include <QFontMetrics>
#include <QPushButton>

namespace zanto {

// A button that stands for a block of a diagram. Its caption is centred and broken wherever the
// width ends, so that a tall, narrow block reads top to bottom one character a line.
class BlockButton : public QPushButton {
    Q_OBJECT
public:
    explicit BlockButton(const QString &caption, QWidget *parent = nullptr);

    // The caption as painted in a block of `size`: broken one character a line in an upright
    // block, else as given (the painter wraps it anywhere).
    static QString shownCaption(const QString &caption, QSize size, const QFontMetrics &metrics);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zanto
