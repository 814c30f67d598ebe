#include "common/ui/look.h"

#include <QPalette>
#include <QPushButton>

namespace zanto {

QFont diagramFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans Mono CJK JP")});
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void setButtonColour(QPushButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    if (palette.color(QPalette::Button) == colour)
        return;
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
}

} // namespace zanto
