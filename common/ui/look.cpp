#include "common/ui/look.h"

#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

#include <deque>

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
        if (element != PE_PanelButtonCommand) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The style keeps each panel it draws in Qt's pixmap cache under a name that holds the
        // palette's cache key, and every colour change of a button gives its palette a new key:
        // each flash of a button would leave a bevel in the cache that is never drawn again, and
        // its name in the cache's index even after the cache is emptied. Drawn with one lasting
        // palette per set of colours, a button in a colour it had before reuses its panel.
        // A copy of the option's own kind: the style reads a button's features from it.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton lasting(*button);
            lasting.palette = lastingPalette(option->palette);
            QProxyStyle::drawPrimitive(element, &lasting, painter, widget);
        } else {
            QStyleOption lasting(*option);
            lasting.palette = lastingPalette(option->palette);
            QProxyStyle::drawPrimitive(element, &lasting, painter, widget);
        }
        QColor face = option->palette.color(QPalette::Button);
        // A pressed button still looks pressed.
        if (option->state & (State_Sunken | State_On))
            face = face.darker(115);
        painter->fillRect(option->rect.adjusted(kFrame, kFrame, -kFrame, -kFrame), face);
    }

private:
    // The first palette seen with the colours of `palette`, so that its cache key stays the same.
    const QPalette &lastingPalette(const QPalette &palette) const
    {
        for (const QPalette &known : m_palettes)
            if (known == palette)
                return known;
        // A few colours per program; a desktop that keeps changing its colours starts again.
        if (m_palettes.size() >= kMaxPalettes)
            m_palettes.clear();
        m_palettes.push_back(palette);
        return m_palettes.back();
    }

    static constexpr std::size_t kMaxPalettes = 32;
    mutable std::deque<QPalette> m_palettes;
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
