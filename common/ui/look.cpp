#include "common/ui/look.h"

#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

namespace zanto {

namespace {

// The style of the application, but a push button's panel is filled flat inside its frame.
class FlatFaceStyle : public QProxyStyle {
public:
    // Fusion's frame with its focus outline is two pixels wide, its corners rounded within them.
    static constexpr int kFrame = 2;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_PanelButtonCommand)
            return;
        QColor face = option->palette.color(QPalette::Button);
        // A pressed button still looks pressed.
        if (option->state & (State_Sunken | State_On))
            face = face.darker(115);
        painter->fillRect(option->rect.adjusted(kFrame, kFrame, -kFrame, -kFrame), face);
    }
};

} // namespace

QFont diagramFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans Mono CJK JP")});
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void useFlatFace(QPushButton *button)
{
    // One style for every button of the process; it lives as long as the application.
    static QStyle *const flat = new FlatFaceStyle;
    if (button->style() != flat)
        button->setStyle(flat);
}

void setButtonColour(QPushButton *button, const QColor &colour)
{
    useFlatFace(button);
    QPalette palette = button->palette();
    if (palette.color(QPalette::Button) == colour)
        return;
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
}

} // namespace zanto
