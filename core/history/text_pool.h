#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// Numbers the texts a window shows, so that a history record holds two bytes for each instead
// of a copy. A window shows few distinct texts (the engine's dozen traces, the 256 mnemonics,
// the empty text), so the pool stays small and is kept for the window's life.
class TextPool {
public:
    static constexpr std::uint16_t kEmpty = 0;

    TextPool() { id({}); }

    std::uint16_t id(std::string_view text)
    {
        if (auto found = m_ids.find(text); found != m_ids.end())
            return found->second;
        const auto number = static_cast<std::uint16_t>(m_texts.size());
        m_texts.emplace_back(text);
        m_ids.emplace(m_texts.back(), number);
        return number;
    }
    const std::string &text(std::uint16_t id) const { return m_texts.at(id); }
    std::size_t size() const { return m_texts.size(); }

private:
    std::vector<std::string> m_texts;
    std::map<std::string, std::uint16_t, std::less<>> m_ids;
};

} // namespace zanto
