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
    // Compared as it stands, without a QString made for every redraw of an unchanged value.
    const std::string hex = hexText(value);
    const QLatin1String shown(hex.data(), static_cast<qsizetype>(hex.size()));
    if (text() != shown)
        setText(shown);
}

void HexBox::setShownText(const QString &text)
{
    if (text != this->text())
        setText(text);
}

} // namespace zanto
