// The choice of language: the option, ZANTO_LANG and the remembered choice in that order, and
// what installing English changes (the catalogue, the plain libraries' lookup, Qt's own texts,
// the variable the started programs inherit).
#include "common/translate.h"
#include "common/ui/language.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using zanto::Language;

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void optionTakenOutOfArguments_data();
    void optionTakenOutOfArguments();
    void choiceInOrder_data();
    void choiceInOrder();
    void englishInstalled();
    void missingCatalogueKeepsJapanese();

private:
    QTemporaryDir m_config;
};

Q_DECLARE_METATYPE(std::optional<Language>)

void LanguageTest::initTestCase()
{
    QVERIFY(m_config.isValid());
    // QSettings of this test only, never the user's own.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void LanguageTest::init()
{
    qunsetenv(zanto::kLanguageVariable);
    QFile::remove(m_config.filePath(QStringLiteral("zanto/zanto.conf")));
}

void LanguageTest::optionTakenOutOfArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("rest");
    const QString p = QStringLiteral("ZANTO");
    QTest::newRow("none") << QStringList{p, "a.hex"} << QString() << QStringList{p, "a.hex"};
    QTest::newRow("two words") << QStringList{p, "--lang", "en", "a.hex"} << "en"
                               << QStringList{p, "a.hex"};
    QTest::newRow("with =") << QStringList{p, "a.hex", "--lang=en"} << "en"
                            << QStringList{p, "a.hex"};
    QTest::newRow("last, no code")
        << QStringList{p, "a.hex", "--lang"} << QString() << QStringList{p, "a.hex"};
    QTest::newRow("file named like a code stays")
        << QStringList{p, "en", "--lang", "ja"} << "ja" << QStringList{p, "en"};
}

void LanguageTest::optionTakenOutOfArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, code);
    QFETCH(QStringList, rest);
    QCOMPARE(zanto::takeLanguageOption(arguments), code);
    QCOMPARE(arguments, rest);
}

void LanguageTest::choiceInOrder_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<std::optional<Language>>("remembered");
    QTest::addColumn<Language>("chosen");
    const std::optional<Language> none;
    QTest::newRow("nothing chosen") << ""
                                    << "" << none << Language::Japanese;
    QTest::newRow("remembered") << ""
                                << "" << std::optional(Language::English) << Language::English;
    QTest::newRow("variable over remembered")
        << ""
        << "ja" << std::optional(Language::English) << Language::Japanese;
    QTest::newRow("option over variable") << "en"
                                          << "ja" << none << Language::English;
    QTest::newRow("option ja over remembered en")
        << "ja"
        << "" << std::optional(Language::English) << Language::Japanese;
    QTest::newRow("unknown option") << "fr"
                                    << "en" << none << Language::Japanese;
    QTest::newRow("unknown variable")
        << ""
        << "de" << std::optional(Language::English) << Language::Japanese;
}

void LanguageTest::choiceInOrder()
{
    QFETCH(QString, option);
    QFETCH(QString, variable);
    QFETCH(std::optional<Language>, remembered);
    QFETCH(Language, chosen);
    if (!variable.isEmpty())
        qputenv(zanto::kLanguageVariable, variable.toLatin1());
    if (remembered)
        zanto::rememberLanguage(*remembered);
    QCOMPARE(zanto::rememberedLanguage(), remembered);
    QCOMPARE(zanto::chooseLanguage(option), chosen);
}

void LanguageTest::englishInstalled()
{
    const QString catalogue = qEnvironmentVariable("ZANTO_BIN") + QStringLiteral("/translations");
    QVERIFY2(QFile::exists(catalogue + QStringLiteral("/zanto_en.qm")), qPrintable(catalogue));
    QCOMPARE(zanto::translate("Assembler", "アセンブルが完了しました．"),
             std::string("アセンブルが完了しました．"));

    QVERIFY(zanto::installLanguage(Language::English, {QStringLiteral("/nonexistent"), catalogue}));
    QCOMPARE(zanto::currentLanguage(), Language::English);
    QCOMPARE(qgetenv(zanto::kLanguageVariable), QByteArray("en"));
    // A text of a plain library, and one the catalogue lacks.
    QCOMPARE(zanto::translate("Assembler", "アセンブルが完了しました．"),
             std::string("Assembly complete."));
    QCOMPARE(zanto::translate("Assembler", "カタログにない文"), std::string("カタログにない文"));
    // Qt's own buttons stay Qt's English: the Japanese translation of Qt is not loaded.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
             QStringLiteral("Cancel"));
}

void LanguageTest::missingCatalogueKeepsJapanese()
{
    QVERIFY(!zanto::installLanguage(Language::English, {QStringLiteral("/nonexistent")}));
    QCOMPARE(zanto::currentLanguage(), Language::Japanese);
    QCOMPARE(qgetenv(zanto::kLanguageVariable), QByteArray("ja"));
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
