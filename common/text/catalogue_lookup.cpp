#include "common/text/catalogue_lookup.h"

#include "common/translate.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QTranslator>

#include <atomic>

namespace zanto {

namespace {

std::atomic<const QTranslator *> g_translator{nullptr};

// The UTF-8 of every text looked up is kept for as long as the process lives, since the
// libraries hold on to the pointer only while they copy it; the grader looks up from threads.
const char *qtLookup(const char *context, const char *source)
{
    const QTranslator *translator = g_translator.load();
    const QString translated = translator ? translator->translate(context, source)
                                          : QCoreApplication::translate(context, source);
    if (translated.isEmpty())
        return nullptr;
    QByteArray utf8 = translated.toUtf8();
    if (utf8 == source)
        return nullptr;
    static QMutex mutex;
    static QHash<QByteArray, QByteArray> texts;
    QMutexLocker lock(&mutex);
    const QByteArray key = QByteArray(context) + '\x04' + source;
    auto it = texts.find(key);
    if (it == texts.end())
        it = texts.insert(key, std::move(utf8));
    return it->constData();
}

} // namespace

void useCatalogueForPlainTexts(const QTranslator *translator)
{
    g_translator.store(translator);
    setTextLookup(&qtLookup);
}

} // namespace zanto
