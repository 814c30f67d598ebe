#include "common/ui/lasting_icon.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHash>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStyle>

namespace zanto {

namespace {

// Owned by the application, so that the pixmaps go before the application does.
class LastingIcons : public QObject {
public:
    using QObject::QObject;
    QHash<QString, QIcon> icons;
};

} // namespace

QIcon lastingIcon(const QString &name, const std::function<QIcon()> &make)
{
    static QPointer<LastingIcons> kept;
    if (!kept) {
        if (!QCoreApplication::instance())
            return make();
        kept = new LastingIcons(QCoreApplication::instance());
    }
    auto found = kept->icons.constFind(name);
    if (found == kept->icons.cend())
        found = kept->icons.insert(name, make());
    return *found;
}

void useLastingButtonIcons(QMessageBox &box)
{
    for (QAbstractButton *button : box.buttons()) {
        const QMessageBox::StandardButton kind = box.standardButton(button);
        if (kind == QMessageBox::NoButton || button->icon().isNull())
            continue;
        button->setIcon(lastingButtonIcon(QStringLiteral("box button %1").arg(kind), *button));
    }
}

QIcon lastingButtonIcon(const QString &name, const QAbstractButton &button)
{
    const QSize size = button.iconSize();
    return lastingIcon(
        QStringLiteral("%1 %2x%3 %4")
            .arg(name)
            .arg(size.width())
            .arg(size.height())
            .arg(button.devicePixelRatio()),
        [&button, size] { return QIcon(button.icon().pixmap(size, button.devicePixelRatio())); });
}

void setLastingIcon(QMessageBox &box, QMessageBox::Icon kind)
{
    QStyle::StandardPixmap standard;
    switch (kind) {
    case QMessageBox::Information:
        standard = QStyle::SP_MessageBoxInformation;
        break;
    case QMessageBox::Warning:
        standard = QStyle::SP_MessageBoxWarning;
        break;
    case QMessageBox::Critical:
        standard = QStyle::SP_MessageBoxCritical;
        break;
    case QMessageBox::Question:
        standard = QStyle::SP_MessageBoxQuestion;
        break;
    default:
        box.setIcon(kind);
        return;
    }
    // Kept in the one size the box shows: the style's icon holds it in three, up to 128 pixels.
    const int extent = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const QSize size(extent, extent);
    const qreal ratio = box.devicePixelRatio();
    const QIcon icon =
        lastingIcon(QStringLiteral("box icon %1 %2 %3").arg(kind).arg(extent).arg(ratio), [&] {
            return QIcon(box.style()->standardIcon(standard, nullptr, &box).pixmap(size, ratio));
        });
    box.setIconPixmap(icon.pixmap(size, ratio));
}

} // namespace zanto
