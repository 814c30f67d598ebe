#include "web/core/catalogue.h"

#include "common/translate.h"

#include <map>
#include <string>

namespace zanto::web {

namespace {

// Keyed by context \x04 Japanese; the map's nodes keep each English text where it is, so the
// pointer handed out stays valid until the next catalogue.
std::map<std::string, std::string, std::less<>> g_texts;

const char *lookup(const char *context, const char *source)
{
    std::string key(context);
    key += '\x04';
    key += source;
    const auto it = g_texts.find(key);
    return it == g_texts.end() ? nullptr : it->second.c_str();
}

} // namespace

void useCatalogue(std::string_view entries)
{
    setTextLookup(nullptr);
    g_texts.clear();
    while (!entries.empty()) {
        const std::size_t keyEnd = entries.find('\0');
        if (keyEnd == std::string_view::npos)
            break;
        const std::size_t textEnd = entries.find('\0', keyEnd + 1);
        if (textEnd == std::string_view::npos)
            break;
        g_texts.insert_or_assign(std::string(entries.substr(0, keyEnd)),
                                 std::string(entries.substr(keyEnd + 1, textEnd - keyEnd - 1)));
        entries.remove_prefix(textEnd + 1);
    }
    if (!g_texts.empty())
        setTextLookup(&lookup);
}

} // namespace zanto::web
