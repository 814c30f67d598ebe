#pragma once

#include "common/machinecode.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The words that an assembler listing shows in its closing table ("機械語出力結果", then one
// "アドレス=r  機械語=XX" line per address from 0), read from the end of the listing, where the
// table stands, so that source text quoted earlier cannot be mistaken for it. None when the
// table is not there or not numbered 0, 1, 2, ... in order.
inline std::optional<std::vector<std::string>> listedWords(std::string_view listing,
                                                           std::size_t count)
{
    std::vector<std::string_view> lines = zanto::splitLines(listing);
    if (lines.size() < count + 2)
        return std::nullopt;
    const std::size_t first = lines.size() - count;
    if (lines[first - 2] != "" || lines[first - 1] != "機械語出力結果")
        return std::nullopt;
    std::vector<std::string> words;
    for (std::size_t r = 0; r < count; ++r) {
        const std::string prefix = "アドレス=" + std::to_string(r) + "  機械語=";
        if (!lines[first + r].starts_with(prefix))
            return std::nullopt;
        words.emplace_back(lines[first + r].substr(prefix.size()));
    }
    return words;
}
