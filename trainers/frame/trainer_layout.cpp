#include "trainers/frame/trainer_layout.h"

#include <algorithm>
#include <string_view>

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

namespace {

bool captioned(Kind kind)
{
    return kind == Kind::Button || kind == Kind::Block || kind == Kind::CheckBox ||
           kind == Kind::Option || kind == Kind::Group;
}

const AccessibleName *nameFor(const Layout &layout, std::string_view control)
{
    for (const AccessibleName &n : layout.names)
        if (control == n.control)
            return &n;
    return nullptr;
}

// A control's own caption, else its name in the layout's table; a row's elements are named by
// the row, which the table calls by its first element's name or, for all rows of a prefix, by
// the prefix.
void nameControl(const Layout &layout, PlacedControl &c, const ControlRow *row, int bit)
{
    if (captioned(c.kind) && c.text && *c.text) {
        c.label = c.text;
        return;
    }
    if (row) {
        const AccessibleName *n = nameFor(layout, elementName(row->prefix, row->first));
        if (!n)
            n = nameFor(layout, row->prefix);
        if (n) {
            c.label = n->text;
            c.bit = n->bit == kEachBit ? bit : n->bit;
            return;
        }
    }
    if (const AccessibleName *n = nameFor(layout, c.name)) {
        c.label = n->text;
        c.bit = n->bit >= 0 ? n->bit : kNoBit;
    }
}

bool focusable(Kind kind)
{
    return kind == Kind::Button || kind == Kind::TextBox || kind == Kind::Switch ||
           kind == Kind::CheckBox || kind == Kind::Option;
}

int middle(const Rect &r) { return r.y + r.height / 2; }
bool within(int y, const Rect &r) { return y >= r.y && y < r.y + r.height; }

} // namespace

std::vector<PlacedControl> placedControls(const Layout &layout)
{
    std::vector<PlacedControl> placed;
    for (const Control &c : layout.controls) {
        placed.push_back({c.name, c.kind, c.text, c.rect});
        nameControl(layout, placed.back(), nullptr, -1);
    }
    for (const ControlRow &row : layout.rows)
        for (int i = 0; i <= row.last - row.first; ++i) {
            placed.push_back({elementName(row.prefix, row.first + i), row.kind, nullptr,
                              Rect(row.origin + row.step * i, row.size)});
            nameControl(layout, placed.back(), &row, i);
        }
    return placed;
}

std::string accessibleName(const PlacedControl &c)
{
    if (!c.label)
        return {};
    const std::string text = translate("Trainer", c.label);
    return c.bit < 0 ? text
                     : fill(translate("Trainer", "%1 ビット%2"), {text, std::to_string(c.bit)});
}

std::vector<std::string> readingOrder(const std::vector<PlacedControl> &controls)
{
    std::vector<const PlacedControl *> stops;
    for (const PlacedControl &c : controls)
        if (focusable(c.kind))
            stops.push_back(&c);
    std::stable_sort(stops.begin(), stops.end(), [](const PlacedControl *a, const PlacedControl *b) {
        return a->rect.y < b->rect.y;
    });
    std::vector<std::string> order;
    for (std::size_t start = 0; start < stops.size();) {
        const Rect &head = stops[start]->rect;
        std::size_t end = start + 1;
        while (end < stops.size() && within(middle(stops[end]->rect), head) &&
               within(middle(head), stops[end]->rect))
            ++end;
        std::stable_sort(stops.begin() + start, stops.begin() + end,
                         [](const PlacedControl *a, const PlacedControl *b) {
                             return a->rect.x < b->rect.x;
                         });
        for (std::size_t k = start; k < end; ++k)
            order.push_back(stops[k]->name);
        start = end;
    }
    return order;
}

} // namespace zanto::trainer
