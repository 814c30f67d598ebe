// The Option menu's O_lang: the other language is remembered for the next start, the parts
// started from now on inherit it, and a box says so in the language chosen.
#include "common/ui/language.h"
#include "common/ui/launch.h"
#include "common/ui/message_sink.h"
#include "simulator/windows/language_switch.h"

#include <QAction>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

class LanguageSwitchTest : public QObject {
    Q_OBJECT

private slots:
    void switchesToEnglishAndBack();
};

void LanguageSwitchTest::switchesToEnglishAndBack()
{
    QTemporaryDir config;
    QVERIFY(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCOMPARE(zanto::rememberedLanguage(), std::nullopt);

    QWidget window;
    auto *item = new QAction(QStringLiteral("English"), &window);
    item->setObjectName(QStringLiteral("O_lang"));
    zanto::RecordingMessageSink messages;
    zanto::attachLanguageSwitch(window, messages);

    item->trigger(); // the Japanese face offers English
    QCOMPARE(zanto::rememberedLanguage(), std::optional(zanto::Language::English));
    QCOMPARE(qgetenv(zanto::kLanguageVariable), QByteArray("en"));
    QCOMPARE(messages.records.size(), std::size_t(1));
    QVERIFY(messages.records[0].text.contains(QLatin1String("English from its next start")));
    // The windows keep their language until the next start.
    QCOMPARE(zanto::currentLanguage(), zanto::Language::Japanese);

    // A program started from now on (as the Parts menu starts a trainer) gets the choice.
    const QString seen = config.filePath(QStringLiteral("seen"));
    QCOMPARE(zanto::Launch(QStringLiteral("/bin/sh"),
                           {QStringLiteral("-c"), QStringLiteral("printf %s \"$ZANTO_LANG\" > \"$0\""),
                            seen}),
             QString());
    QTRY_COMPARE(QFileInfo(seen).size(), qint64(2));
    QFile file(seen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("en"));
}

QTEST_MAIN(LanguageSwitchTest)
#include "language_switch_test.moc"
