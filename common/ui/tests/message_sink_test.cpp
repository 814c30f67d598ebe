// The real message boxes: each one holds off every other window of the program until it is
// closed, whichever window it was opened over.
#include "common/ui/message_sink.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace zanto;

class MessageSinkTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aBoxHoldsOffTheKeysOfEveryOtherWindow_data();
    void aBoxHoldsOffTheKeysOfEveryOtherWindow();
    void okClosesTheBoxOnceAndShowsTheProgramsTitle();

private:
    static QMessageBox *openBox()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                return box;
        return nullptr;
    }
    // Typed through the window system, as a student's keys arrive.
    static void type(QWidget *window, const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
    }

    BoxMessageSink m_sink;
    std::unique_ptr<QWidget> m_owner; // the window the box is opened over
    std::unique_ptr<QWidget> m_other; // another window of the same program
    QLineEdit *m_otherBox = nullptr;
};

void MessageSinkTest::init()
{
    m_owner = std::make_unique<QWidget>();
    m_owner->setGeometry(0, 0, 200, 100);
    m_owner->show();
    m_other = std::make_unique<QWidget>();
    m_other->setGeometry(300, 0, 200, 100);
    m_otherBox = new QLineEdit(m_other.get());
    m_other->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    QVERIFY(QTest::qWaitForWindowExposed(m_other.get()));
}

void MessageSinkTest::cleanup()
{
    if (QMessageBox *box = openBox())
        delete box;
    m_other.reset();
    m_owner.reset();
}

void MessageSinkTest::aBoxHoldsOffTheKeysOfEveryOtherWindow_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::newRow("opened over a window") << true;
    QTest::newRow("opened over no window") << false;
}

void MessageSinkTest::aBoxHoldsOffTheKeysOfEveryOtherWindow()
{
    QFETCH(bool, withParent);
    m_other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_other.get()));
    m_otherBox->setFocus();
    type(m_other.get(), QStringLiteral("ab"));
    QCOMPARE(m_otherBox->text(), QStringLiteral("ab"));

    m_sink.message(withParent ? m_owner.get() : nullptr, QStringLiteral("text"));
    QMessageBox *box = openBox();
    QVERIFY(box);
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    type(m_other.get(), QStringLiteral("cd"));
    QCOMPARE(m_otherBox->text(), QStringLiteral("ab"));

    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!openBox());
    m_other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_other.get()));
    type(m_other.get(), QStringLiteral("ef"));
    QCOMPARE(m_otherBox->text(), QStringLiteral("abef"));
}

void MessageSinkTest::okClosesTheBoxOnceAndShowsTheProgramsTitle()
{
    int closed = 0;
    m_sink.message(m_owner.get(), QStringLiteral("本文"), {}, [&closed] { ++closed; });
    QMessageBox *box = openBox();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("本文"));
    QCOMPARE(box->windowTitle(), QApplication::applicationName());
    QCOMPARE(closed, 0);
    box->button(QMessageBox::Ok)->click();
    QCOMPARE(closed, 1);
    QTRY_VERIFY(!openBox());
    QCOMPARE(closed, 1);
}

QTEST_MAIN(MessageSinkTest)
#include "message_sink_test.moc"
