#include "common/ui/language.h"

#include "common/text/catalogue_lookup.h"
#include "common/ui/qt_japanese.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTranslator>

#include <cstdio>

namespace zanto {

namespace {

Language g_current = Language::Japanese;

const QString kSettingsKey = QStringLiteral("language");

QSettings userSettings()
{
    return QSettings(QStringLiteral("zanto"), QStringLiteral("zanto"));
}

} // namespace

std::optional<Language> languageFromCode(const QString &code)
{
    if (code == QLatin1String("ja"))
        return Language::Japanese;
    if (code == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

QString languageCode(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

QString takeLanguageOption(QStringList &arguments)
{
    const QString option = QLatin1String(kLanguageOption);
    const QString withValue = option + QLatin1Char('=');
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == option) {
            const QString code = arguments.value(i + 1);
            arguments.remove(i, qMin<qsizetype>(2, arguments.size() - i));
            return code;
        }
        if (arguments[i].startsWith(withValue)) {
            const QString code = arguments[i].mid(withValue.size());
            arguments.removeAt(i);
            return code;
        }
    }
    return {};
}

Language chooseLanguage(const QString &option)
{
    const QString sources[] = {option, qEnvironmentVariable(kLanguageVariable)};
    for (const QString &code : sources) {
        if (code.isEmpty())
            continue;
        if (const auto language = languageFromCode(code))
            return *language;
        std::fprintf(stderr, "zanto: unknown language \"%s\" (ja or en); using Japanese\n",
                     code.toLocal8Bit().constData());
        return Language::Japanese;
    }
    return rememberedLanguage().value_or(Language::Japanese);
}

std::optional<Language> rememberedLanguage()
{
    return languageFromCode(userSettings().value(kSettingsKey).toString());
}

void rememberLanguage(Language language)
{
    QSettings settings = userSettings();
    settings.setValue(kSettingsKey, languageCode(language));
    settings.sync();
}

bool installLanguage(Language language, const QStringList &catalogueFolders)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (language == Language::Japanese || !app) {
        g_current = Language::Japanese;
        if (app)
            useJapaneseQtTexts();
        qputenv(kLanguageVariable, "ja");
        return language == Language::Japanese;
    }
    // Owned by the application, which keeps it as long as it lives.
    auto *translator = new QTranslator(app);
    for (const QString &folder : catalogueFolders) {
        if (translator->load(QStringLiteral("zanto_en"), folder)) {
            QCoreApplication::installTranslator(translator);
            useCatalogueForPlainTexts();
            g_current = Language::English;
            qputenv(kLanguageVariable, "en");
            return true;
        }
    }
    delete translator;
    std::fprintf(stderr,
                 "zanto: the English catalogue zanto_en.qm was not found; using Japanese\n");
    installLanguage(Language::Japanese, {});
    return false;
}

Language currentLanguage()
{
    return g_current;
}

QStringList catalogueFoldersBesideProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    return {here.filePath(QStringLiteral("translations")),
            here.filePath(QStringLiteral("../translations"))};
}

QStringList startInChosenLanguage()
{
    QStringList arguments = QCoreApplication::arguments();
    const QString option = takeLanguageOption(arguments);
    installLanguage(chooseLanguage(option), catalogueFoldersBesideProgram());
    return arguments;
}

} // namespace zanto
