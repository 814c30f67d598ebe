#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QMessageBox;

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

} // namespace zanto
