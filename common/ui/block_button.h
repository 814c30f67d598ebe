#pragma once

#include <QPushButton>

namespace zanto {

// A button that stands for a block of a diagram. Its caption is centred and broken wherever the
// width ends, so that a tall, narrow block reads top to bottom one character a line.
class BlockButton : public QPushButton {
    Q_OBJECT
public:
    explicit BlockButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zanto
