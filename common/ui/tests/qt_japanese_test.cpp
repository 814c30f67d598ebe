// Qt's own texts in the windows come from Qt's Japanese translation: the edit menu of a text box
// and the standard buttons of a message box.
#include "common/ui/qt_japanese.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

class QtJapaneseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void editMenusOfTextBoxes_data();
    void editMenusOfTextBoxes();
    void standardButtonsOfMessageBoxes();

private:
    static QStringList actionTexts(QMenu *menu)
    {
        QStringList texts;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().section(QLatin1Char('\t'), 0, 0);
        return texts;
    }
};

void QtJapaneseTest::initTestCase()
{
    // The desktop's language must not matter.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(zanto::useJapaneseQtTexts(), "Qt's Japanese translation is not installed "
                                          "(qt6-translations-l10n)");
}

void QtJapaneseTest::editMenusOfTextBoxes_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("one-line box") << false;
    QTest::newRow("multi-line box") << true;
}

void QtJapaneseTest::editMenusOfTextBoxes()
{
    QFETCH(bool, multiLine);
    std::unique_ptr<QWidget> box;
    std::unique_ptr<QMenu> menu;
    if (multiLine) {
        auto *edit = new QPlainTextEdit;
        box.reset(edit);
        menu.reset(edit->createStandardContextMenu());
    } else {
        auto *edit = new QLineEdit;
        box.reset(edit);
        menu.reset(edit->createStandardContextMenu());
    }
    const QStringList texts = actionTexts(menu.get());
    for (const QString &japanese : {QStringLiteral("元に戻す(&U)"), QStringLiteral("やり直す(&R)"),
                                    QStringLiteral("切り取り(&T)"), QStringLiteral("コピー(&C)"),
                                    QStringLiteral("貼り付け(&P)"), QStringLiteral("削除")})
        QVERIFY2(texts.contains(japanese), qPrintable(texts.join(QLatin1String(" | "))));
    for (const QString &text : texts)
        QVERIFY2(!text.contains(QLatin1String("Undo")) && !text.contains(QLatin1String("Paste")),
                 qPrintable(text));
}

void QtJapaneseTest::standardButtonsOfMessageBoxes()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save |
                           QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    QCOMPARE(box.button(QMessageBox::Save)->text(), QStringLiteral("保存"));
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
}

QTEST_MAIN(QtJapaneseTest)
#include "qt_japanese_test.moc"
