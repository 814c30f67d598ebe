#include "grading/duplicate_keys.h"

namespace zanto {

std::string DuplicateKeyWatch::childPath() const
{
    if (m_levels.empty())
        return {};
    const Level &parent = m_levels.back();
    if (parent.object)
        return parent.path.empty() ? parent.key : parent.path + "." + parent.key;
    return parent.path + "[" + std::to_string(parent.items) + "]";
}

void DuplicateKeyWatch::childDone()
{
    if (!m_levels.empty() && !m_levels.back().object)
        ++m_levels.back().items;
}

void DuplicateKeyWatch::see(nlohmann::json::parse_event_t event, const nlohmann::json &parsed)
{
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
    case Event::object_start:
    case Event::array_start:
        m_levels.push_back({event == Event::object_start, childPath(), {}, {}, 0});
        break;
    case Event::object_end:
    case Event::array_end:
        if (!m_levels.empty())
            m_levels.pop_back();
        childDone();
        break;
    case Event::key: {
        if (m_levels.empty())
            break;
        Level &level = m_levels.back();
        level.key = parsed.get<std::string>();
        if (!level.keys.insert(level.key).second && !m_first)
            m_first = childPath();
        break;
    }
    case Event::value:
        childDone();
        break;
    }
}

} // namespace zanto
