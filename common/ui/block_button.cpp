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

QString BlockButton::shownCaption(const QString &caption, QSize size, const QFontMetrics &metrics)
{
    // An upright block (taller than three of its widths) reads from top to bottom, one
    // character a line, as a Japanese caption falls there by itself; words of Latin letters
    // would otherwise break wherever the width ends.
    const int room = size.width() - 4;
    if (size.height() <= 3 * size.width() || caption.contains(QLatin1Char('\n')) ||
        metrics.horizontalAdvance(caption) <= room)
        return caption;
    QStringList characters;
    for (const QChar c : caption)
        characters << (c == QLatin1Char(' ') ? QString() : QString(c));
    return characters.join(QLatin1Char('\n'));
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
    painter.drawText(QRectF(rect()).adjusted(2, 2, -2, -2),
                     shownCaption(caption, size(), fontMetrics()), layout);
}

} // namespace zanto
