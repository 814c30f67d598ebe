#pragma once

#include "common/ui/look.h"

#include <QColor>
#include <QFont>
#include <Qt>

class QLabel;
class QString;
class QWidget;

namespace zanto {

// What the full and the compact main window look like alike: the light grey background, the
// Japanese font and the grey caption boxes with fixed texts.
inline const QColor kMainWindowBackground = kIdleGrey;

// Background and buttons C0C0C0H; greyed items (the Edit menu, "Print HEX") in the classic dark
// grey, readable on that background.
void applyMainWindowPalette(QWidget &window);

QLabel *captionBox(const QString &text, QWidget *parent,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace zanto
