#pragma once

#include "common/ui/look.h"

#include <QColor>
#include <QFont>
#include <Qt>

#include <functional>

class QLabel;
class QLineEdit;
class QMainWindow;
class QStatusBar;
class QString;
class QTimer;
class QWidget;

namespace zanto {

class RunController;
struct MachineState;

// What the full and the compact main window look like alike: the light grey background, the
// Japanese font and the grey caption boxes with fixed texts.
inline const QColor kMainWindowBackground = kIdleGrey;

// Background and buttons C0C0C0H; greyed items (the Edit menu, "Print HEX") in the classic dark
// grey, readable on that background.
void applyMainWindowPalette(QWidget &window);

// At the fastest clock a phase takes well under a millisecond and no display step stays on the
// screen, so painting each phase would draw 200 pictures a second that nobody can tell apart:
// the window paints at most once per kFastestClockPaintMs then, 25 pictures a second as in a
// film, and always shows the latest state. (Measured under Xvfb: 20 ms costs some two points
// of a core more than 40 ms, for nothing anyone sees.) At every other clock each change is
// painted at once, so that each display step is on the screen for its whole clock wait.
inline constexpr int kFastestClockPaintMs = 40;
void paceFastestClock(QWidget &window, const RunController &run);

QLabel *captionBox(const QString &text, QWidget *parent,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A status line under the client area (StatusBar1), where the window says what its boxes cannot,
// such as why an automatic run stopped. Empty otherwise.
QStatusBar *addStatusLine(QMainWindow &window);

// A red frame round a box that asks to be looked at: the red of a lit lamp, which also frames
// a marked word in the memory map window. The box carries the property "marked" meanwhile.
void setMarked(QLineEdit *box, bool marked);

} // namespace zanto
