#include "common/ui/lasting_file_dialog.h"

#include "common/ui/lasting_icon.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QIdentityProxyModel>
#include <QPixmap>
#include <QPointer>

namespace zanto {

namespace {

// The file model gives its first column's header a new image at every call, to line the title
// up with the names after their icons: handed on as one lasting icon, it lines up the same.
class LastingHeaderIcons : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const QVariant made = QIdentityProxyModel::headerData(section, orientation, role);
        if (role != Qt::DecorationRole || !made.isValid())
            return made;
        return lastingIcon(QStringLiteral("file list header %1 %2").arg(orientation).arg(section),
                           [&made] {
                               QIcon icon = qvariant_cast<QIcon>(made);
                               return icon.isNull() ? QIcon(qvariant_cast<QPixmap>(made)) : icon;
                           });
    }
};

// One provider for every file dialog: it keeps the icons it has handed out.
QFileIconProvider *lastingIconProvider()
{
    static QPointer<QObject> owner;
    static QFileIconProvider *provider = nullptr;
    if (!owner) {
        owner = new QObject(QCoreApplication::instance());
        auto *made = new QFileIconProvider;
        QObject::connect(owner, &QObject::destroyed, [made] { delete made; });
        provider = made;
    }
    return provider;
}

} // namespace

void useLastingIcons(QFileDialog &dialog)
{
    if (!dialog.proxyModel())
        dialog.setProxyModel(new LastingHeaderIcons(&dialog));
    if (QCoreApplication::instance())
        dialog.setIconProvider(lastingIconProvider());
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        if (button->icon().isNull())
            continue;
        // The tool buttons are known by their names, the dialog's buttons by their standard kind.
        QString name = button->objectName();
        if (name.isEmpty())
            if (auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget()))
                name = QStringLiteral("standard %1").arg(box->standardButton(button));
        if (name.isEmpty() || name == QLatin1String("standard 0"))
            continue;
        button->setIcon(lastingButtonIcon(QStringLiteral("file dialog ") + name, *button));
    }
}

} // namespace zanto
