#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zanto {

// Watches a JSON text as it is parsed for a key given twice in one object, which the parser
// would otherwise settle silently by keeping the last value. The parser tells it every event
// (see); afterwards first() is the path of the first repeated key ("tests",
// "tests[1].expect.z"), if any.
class DuplicateKeyWatch {
public:
    // parsed is the key's text for a key event and is not looked at otherwise.
    void see(nlohmann::json::parse_event_t event, const nlohmann::json &parsed);
    const std::optional<std::string> &first() const { return m_first; }

private:
    struct Level {
        bool object = false;
        std::string path;
        std::set<std::string> keys; // of an object
        std::string key;            // of an object: the key whose value is being read
        std::size_t items = 0;      // of a list: the values read so far
    };

    std::string childPath() const;
    void childDone();

    std::vector<Level> m_levels;
    std::optional<std::string> m_first;
};

} // namespace zanto
