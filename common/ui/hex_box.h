#pragma once

#include <QLineEdit>

namespace zanto {

// A one-line box that shows a value as hex text. The program writes it and never reads it back.
class HexBox : public QLineEdit {
    Q_OBJECT
public:
    explicit HexBox(QWidget *parent = nullptr);

    // Sets the hex text of value; an unchanged text schedules no repaint.
    void setValue(unsigned value);
    void setShownText(const QString &text);
};

} // namespace zanto
