#include "common/ui/refused_text.h"

#include <QLineEdit>
#include <QToolTip>
#include <QVariant>

namespace zanto {

namespace {

// Where the box keeps its own ground while it is marked.
constexpr const char *kOwnGround = "zantoOwnGround";

} // namespace

void showRefusedText(QLineEdit *box, const QString &why)
{
    const bool marked = isShownRefused(box);
    if (why.isEmpty()) {
        if (!marked)
            return;
        QPalette palette = box->palette();
        palette.setBrush(QPalette::Base, box->property(kOwnGround).value<QBrush>());
        box->setPalette(palette);
        box->setProperty(kOwnGround, QVariant());
        const QString reason = box->toolTip();
        box->setToolTip(QString());
        if (QToolTip::isVisible() && QToolTip::text() == reason)
            QToolTip::hideText();
        return;
    }
    if (!marked) {
        box->setProperty(kOwnGround, QVariant::fromValue(box->palette().brush(QPalette::Base)));
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, kRefusedGround);
        box->setPalette(palette);
    }
    const bool newReason = box->toolTip() != why;
    box->setToolTip(why);
    if (box->hasFocus() && (!marked || newReason))
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), why, box);
}

bool isShownRefused(const QLineEdit *box)
{
    return box->property(kOwnGround).isValid();
}

} // namespace zanto
