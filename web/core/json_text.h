#pragma once

#include <string>
#include <string_view>

namespace zanto::web {

// Appends text as a JSON string: quotes, backslash and control characters escaped; UTF-8 passes
// through unchanged. Everything the page reads from the module comes as JSON made this way.
void appendJsonString(std::string &out, std::string_view text);

inline std::string jsonString(std::string_view text)
{
    std::string out;
    appendJsonString(out, text);
    return out;
}

} // namespace zanto::web
