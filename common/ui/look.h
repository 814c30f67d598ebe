#pragma once

#include <QColor>
#include <QFont>

class QPushButton;

namespace zanto {

// The colours that show state in every window: green for a lit path or a selected button, light
// grey for an unselected button or a background.
inline const QColor kLitColour{0, 255, 0};
inline const QColor kIdleGrey{192, 192, 192};

// The font of the diagrams: a Japanese Gothic at a fixed pixel size, so that the fixed-size
// windows look the same whatever the desktop's font settings.
QFont diagramFont(int pixelSize);

// Sets a button's face colour (a no-op when it already has it, to spare a repaint), drawn flat.
void setButtonColour(QPushButton *button, const QColor &colour);

// Draws the button's face as one flat fill of its palette's button colour, inside the style's
// frame and focus mark, instead of the style's gradient: state colours show exactly as given.
void useFlatFace(QPushButton *button);

} // namespace zanto
