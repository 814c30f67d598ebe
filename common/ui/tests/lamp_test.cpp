// A lamp tells a screen reader whether it is lit, as it shows it.
#include "common/ui/lamp.h"

#include <QAccessible>
#include <QtTest>

using namespace zanto;

class LampTest : public QObject {
    Q_OBJECT
private slots:
    void saysWhetherItIsLit();
};

void LampTest::saysWhetherItIsLit()
{
    Lamp lamp;
    lamp.setAccessibleName(QStringLiteral("キャリー"));
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&lamp);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("キャリー"));
    const QString states[] = {QStringLiteral("消灯"), QStringLiteral("点灯")};
    for (bool lit : {false, true, true, false}) {
        lamp.setLit(lit);
        QCOMPARE(reader->text(QAccessible::Description), states[lit]);
    }
}

QTEST_MAIN(LampTest)
#include "lamp_test.moc"
