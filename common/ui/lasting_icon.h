#pragma once

#include <QIcon>
#include <QMessageBox>
#include <QString>

#include <functional>

class QAbstractButton;

namespace zanto {

// An icon made once for the process, at the first call for its name, and kept until the
// application goes. Each icon made anew brings new pixmaps, and each new pixmap painted takes
// new entries in Qt's pixmap cache; Qt 6.4 keeps the text key of every entry the cache drops
// (some 240 bytes each), so a list or a row that made its icons again at every refill grew the
// heap for as long as the program ran. The same icon paints from the same entries.
QIcon lastingIcon(const QString &name, const std::function<QIcon()> &make);

// Where the desktop puts icons on the buttons of a box ("OK", "Yes", "No"), each box made gets
// new ones from the style: the standard buttons of `box` show the icons of the first box instead.
void useLastingButtonIcons(QMessageBox &box);

// The icon `button` shows now, kept under `name` in the one size the button paints (the style's
// icons hold the same picture in three sizes, up to 128 pixels, some 160 kB each).
QIcon lastingButtonIcon(const QString &name, const QAbstractButton &button);

// Shows the style's icon of `kind` in `box` as QMessageBox::setIcon does, drawn from an icon made
// once: setIcon makes the style's icon anew for each box. Make the box with NoIcon and call this.
void setLastingIcon(QMessageBox &box, QMessageBox::Icon kind);

} // namespace zanto
