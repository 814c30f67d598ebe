#pragma once

#include <QColor>
#include <QString>

class QLineEdit;

namespace zanto {

// The ground of a box whose text is refused: a pale red that the black text still reads on.
inline const QColor kRefusedGround{255, 204, 204};

// Marks a text box whose text the program refuses (a value above FFH, say): a pale red ground
// and a tool tip that says why. When the student is typing into it (it has the focus) the tip
// shows at once rather than waiting for the mouse. An empty `why` takes the mark away again,
// with the ground the box had before.
void showRefusedText(QLineEdit *box, const QString &why);
bool isShownRefused(const QLineEdit *box);

} // namespace zanto
