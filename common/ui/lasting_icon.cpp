#include "common/ui/lasting_icon.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QHash>
#include <QMessageBox>
#include <QObject>
#include <QPointer>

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
        const QIcon made = button->icon();
        button->setIcon(lastingIcon(QStringLiteral("box button %1").arg(kind), [&made] { return made; }));
    }
}

} // namespace zanto
