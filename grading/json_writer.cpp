#include "grading/json_writer.h"

#include "grading/display_text.h"

#include <cstdio>

namespace zanto {

std::string jsonString(std::string_view bytes)
{
    // Bytes that are not UTF-8 are written out as \xHH, as in every report, so that the JSON is
    // always valid UTF-8 and never carries a raw byte a terminal could act on.
    const std::string valid = validUtf8(bytes);
    const std::string_view text = valid;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A C1 control (U+0080 to U+009F, C2 80 to C2 9F): some terminals act on it.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x",
                          static_cast<unsigned char>(text[i + 1]));
            out += buffer;
            ++i;
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
    return out;
}

} // namespace zanto
