#pragma once

class QFileDialog;

namespace zanto {

// Makes Qt's own file dialog paint from icons that last for the program's life: its buttons'
// and tool buttons' icons, the file list's icons and the file list header's empty decoration,
// which the file model makes anew at every paint of the header. Each new icon's pixmaps leave
// their keys in Qt's pixmap cache index (see lasting_icon.h), so a dialog opened again and again,
// or one left open in the detail view, grew the heap for as long as the program ran. Call it
// right after the dialog is made; what the dialog shows stays the same.
void useLastingIcons(QFileDialog &dialog);

} // namespace zanto
