// Qt's file dialog paints from the same icons however often it is opened or repainted: each new
// icon's pixmaps leave their keys in Qt's pixmap cache index for the program's life, which grew
// the simulator's heap under long monkey runs while its editor's dialogs came and went.
#include "common/ui/lasting_file_dialog.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QHeaderView>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace zanto;

class LastingFileDialogTest : public QObject {
    Q_OBJECT
private slots:
    void theFileListHeaderPaintsFromOneIcon();
    void dialogsOneAfterAnotherShareTheirIcons();

private:
    std::unique_ptr<QFileDialog> madeDialog()
    {
        auto dialog = std::make_unique<QFileDialog>(nullptr, QStringLiteral("t"), m_dir.path());
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        useLastingIcons(*dialog);
        return dialog;
    }
    QTemporaryDir m_dir;
};

// The icon the file list's header paints, read as the header reads it from its model.
static QIcon headerIcon(const QFileDialog &dialog)
{
    const auto *header = dialog.findChild<QHeaderView *>();
    if (!header)
        return {};
    const QVariant decoration = header->model()->headerData(0, Qt::Horizontal, Qt::DecorationRole);
    const QIcon icon = qvariant_cast<QIcon>(decoration);
    return icon.isNull() ? QIcon(qvariant_cast<QPixmap>(decoration)) : icon;
}

void LastingFileDialogTest::theFileListHeaderPaintsFromOneIcon()
{
    const auto dialog = madeDialog();
    const QIcon first = headerIcon(*dialog);
    QVERIFY(!first.isNull()); // the decoration that lines the title up is still there
    QCOMPARE(first.availableSizes(), QIcon(QPixmap(16, 1)).availableSizes());
    QCOMPARE(headerIcon(*dialog).cacheKey(), first.cacheKey());
    QCOMPARE(headerIcon(*madeDialog()).cacheKey(), first.cacheKey());
}

void LastingFileDialogTest::dialogsOneAfterAnotherShareTheirIcons()
{
    const auto first = madeDialog();
    const auto second = madeDialog();
    QCOMPARE(second->iconProvider(), first->iconProvider());
    const auto buttons = first->findChildren<QAbstractButton *>();
    int withIcons = 0;
    for (QAbstractButton *button : buttons) {
        if (button->icon().isNull() || button->objectName().isEmpty())
            continue;
        ++withIcons;
        auto *twin = second->findChild<QAbstractButton *>(button->objectName());
        QVERIFY2(twin, qPrintable(button->objectName()));
        QCOMPARE(twin->icon().cacheKey(), button->icon().cacheKey());
    }
    QVERIFY(withIcons >= 4); // back, forward, up, new folder and the view modes
}

QTEST_MAIN(LastingFileDialogTest)
#include "lasting_file_dialog_test.moc"
