#include "common/translate.h"

#include <atomic>

namespace zanto {

namespace {
// Set once by a face at start; the grader's worker threads only read it.
std::atomic<TextLookup> g_lookup{nullptr};
} // namespace

void setTextLookup(TextLookup lookup)
{
    g_lookup.store(lookup);
}

std::string translate(const char *context, const char *source)
{
    if (const TextLookup lookup = g_lookup.load())
        if (const char *found = lookup(context, source))
            return found;
    return source;
}

std::string translateLines(const char *context, std::string_view text)
{
    if (!g_lookup.load())
        return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::size_t lineEnd = end > start && text[end - 1] == '\r' ? end - 1 : end;
        out += translate(context, std::string(text.substr(start, lineEnd - start)).c_str());
        out.append(text.substr(lineEnd, end - lineEnd + (end < text.size() ? 1 : 0)));
        start = end + 1;
    }
    return out;
}

std::string fill(const std::string &pattern, std::initializer_list<std::string> arguments)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t n =
            next >= '1' && next <= '9' ? std::size_t(next - '1') : arguments.size();
        if (pattern[i] == '%' && n < arguments.size()) {
            text += *(arguments.begin() + n);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace zanto
