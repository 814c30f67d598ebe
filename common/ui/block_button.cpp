#include "common/ui/block_button.h"

#include "common/ui/look.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextOption>

namespace zanto {

BlockButton::BlockButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::TabFocus);
    useFlatFace(this);
}

void BlockButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    QTextOption layout(Qt::AlignCenter);
    layout.setWrapMode(QTextOption::WrapAnywhere);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(QRectF(rect()).adjusted(2, 2, -2, -2), caption, layout);
}

} // namespace zanto
