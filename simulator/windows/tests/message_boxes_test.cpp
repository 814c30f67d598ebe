// The simulator with its real message boxes: while a box of any of its windows is open, the
// other windows take neither keys nor clicks, so no phase runs behind the box.
#include "common/ui/message_sink.h"
#include "core/machine/program_store.h"
#include "simulator/run/run_controller.h"
#include "simulator/windows/file_menu.h"
#include "simulator/windows/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace zanto;

class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aLoadSaveBoxHoldsOffTheMainWindow_data();
    void aLoadSaveBoxHoldsOffTheMainWindow();

private:
    static QWidget *topLevel(const char *name)
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String(name) && window->isVisible())
                return window;
        return nullptr;
    }
    static QMessageBox *openBox() { return qobject_cast<QMessageBox *>(topLevel("MessageBox")); }
    // Through the window system, as a student's key or click arrives.
    void pressF3() { QTest::keyClick(m_form->windowHandle(), Qt::Key_F3); }
    void clickFetchExecute()
    {
        auto *button = m_form->findChild<QPushButton *>(QStringLiteral("Command14"));
        QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(m_form.get(), button->rect().center()));
    }

    ProgramStore m_store;
    BoxMessageSink m_messages;
    std::unique_ptr<MainWindow> m_form;
};

void MessageBoxesTest::init()
{
    m_store.Mem.fill(0);
    m_form = std::make_unique<MainWindow>(m_store, m_messages);
    m_form->run().setCkperiod(0);
    new FileMenu(m_form.get(), m_store, m_messages); // as the program wires it
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void MessageBoxesTest::cleanup()
{
    delete openBox();
    m_form.reset();
}

void MessageBoxesTest::aLoadSaveBoxHoldsOffTheMainWindow_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("F3") << "key";
    QTest::newRow("click on フェッチ/実行") << "click";
}

void MessageBoxesTest::aLoadSaveBoxHoldsOffTheMainWindow()
{
    QFETCH(QString, input);
    const auto runAPhase = [&] { input == QLatin1String("key") ? pressF3() : clickFetchExecute(); };
    QSignalSpy phases(&m_form->run(), &RunController::phaseStarted);

    m_form->findChild<QAction *>(QStringLiteral("H_open"))->trigger();
    QWidget *loadSave = topLevel("Form3");
    QVERIFY(loadSave);
    QTest::mouseClick(loadSave->findChild<QPushButton *>(QStringLiteral("Command1")),
                      Qt::LeftButton); // "読込" with no file name
    QMessageBox *box = openBox();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("ファイル名が入力されていません．"));

    m_form->activateWindow();
    runAPhase();
    QCOMPARE(phases.count(), 0);
    QCOMPARE(m_form->machine().pc, 0);

    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!openBox());
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    runAPhase();
    QCOMPARE(phases.count(), 1);
    QTRY_VERIFY(!m_form->run().phaseRunning());
    QCOMPARE(m_form->machine().pc, 1);
}

QTEST_MAIN(MessageBoxesTest)
#include "message_boxes_test.moc"
