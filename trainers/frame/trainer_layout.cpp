#include "trainers/frame/trainer_layout.h"

namespace zanto::trainer {

std::string elementName(const char *prefix, int index)
{
    return std::string(prefix) + '_' + std::to_string(index);
}

std::vector<std::string> lineArray(const char *prefix, int first, int last)
{
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(elementName(prefix, i));
    return names;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<PlacedControl> placedControls(const Layout &layout)
{
    std::vector<PlacedControl> placed;
    for (const Control &c : layout.controls)
        placed.push_back({c.name, c.kind, c.text, c.rect});
    for (const ControlRow &row : layout.rows)
        for (int i = 0; i <= row.last - row.first; ++i)
            placed.push_back({elementName(row.prefix, row.first + i), row.kind, nullptr,
                              Rect(row.origin + row.step * i, row.size)});
    return placed;
}

} // namespace zanto::trainer
