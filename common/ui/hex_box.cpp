#include "common/ui/hex_box.h"

#include "common/hextext.h"

namespace zanto {

HexBox::HexBox(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    setText(QStringLiteral("0"));
    // The text margins of a line edit would clip two digits in a narrow box.
    setTextMargins(0, 0, 0, 0);
}

void HexBox::setValue(unsigned value)
{
    setShownText(QString::fromStdString(hexText(value)));
}

void HexBox::setShownText(const QString &text)
{
    if (text != this->text())
        setText(text);
}

} // namespace zanto
