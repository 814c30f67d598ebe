#pragma once

#include "common/ui/look.h"
#include "core/panel/panel.h"
#include "core/workbench/run_counts.h"

#include <QColor>
#include <QFont>
#include <Qt>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QRect;
class QString;
class QWidget;

namespace zanto {

class RunController;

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

// A change of the panel is painted now, or once after the wake that is running, in which the
// workbench may run many phases (an assistive technology is told each change at once): false
// marks the window dirty for the picture after the wake.
bool paintsNow(const RunController *run, bool &dirty);
// While display steps stay on the screen, the trace, the mnemonic and the clock lamp are
// repainted at once when they change.
struct PanelParts {
    QWidget *trace;
    QWidget *mnemonic;
    QWidget *clockLamp;
};
void repaintAtOnce(const RunController *run, Panel::Part part, const PanelParts &parts);
// The note takes the panel's text (a breakpoint stop) when it differs from the one shown, and is
// hidden while there is none.
void showStopNote(QLabel &note, std::string &shown, const std::string &text);

QLabel *captionBox(const QString &text, QWidget *parent,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A note in a free corner of the client area (StatusBar1, the page's name for it too), where the
// window says what its boxes cannot: why an automatic run stopped. It lies inside the client area,
// beside the box framed in red at the stop, so that the window keeps its size; a line under the
// client area made it taller than the described client area and its menu bar. The text wraps
// within the place given, at the pixel size given.
QLabel *addStopNote(QWidget &client, const QRect &place, int pixelSize);
// The counter of phases and instructions since the last reset (RunCounts), in a free place of
// the client area, the two counts on two lines; it takes the workbench's counts, painted with
// the rest of the picture.
QLabel *addRunCounter(QWidget &client, const QRect &place, int pixelSize);
void showRunCounts(QLabel &counter, const RunCounts &counts);

// A red frame round a box that asks to be looked at: the red of a lit lamp, which also frames
// a marked word in the memory map window. The box carries the property "marked" meanwhile.
void setMarked(QLineEdit *box, bool marked);

} // namespace zanto
