#include "trainers/memory/memory_layout.h"

#include "trainers/memory/memory_model.h"

#include <deque>
#include <string>
#include <vector>

namespace zanto::memory {

namespace {

using trainer::Control;
using trainer::ControlRow;
using trainer::Head;
using trainer::Kind;
using trainer::Line;

constexpr int kRowHeight = 22;
constexpr int kLampPitch = 18;
// Rows 0..6 one under the other, a gap row for the addresses without a row, then 1C and 1D.
constexpr int rowTop(int row)
{
    return 62 + (row < 7 ? row : row + 1) * 34;
}
constexpr int kGapTop = 62 + 7 * 34;

constexpr int kCellX = 206;         // cell boxes
constexpr int kLampX = kCellX + 54; // lamp of bit 7
constexpr int kMemoryRight = kLampX + 7 * kLampPitch + 12 + 8;
constexpr int kWriteY = 128;                   // the bus into the memory
constexpr int kReadY = 304;                    // the bus out of it
constexpr int kJunctionX = kMemoryRight + 150; // where both buses meet before the data box
constexpr int kDataBoxY = 205;
constexpr int kDataMidY = kDataBoxY + 11;
constexpr int M = kMemoryRight; // the bus lines are placed from the memory's right edge
constexpr int kDataBoxX = kJunctionX + 20;

} // namespace

const trainer::Layout &memoryLayout()
{
    static const trainer::Layout layout = [] {
        // Names built at run time need storage that outlives the tables.
        static std::deque<std::string> names;
        auto name = [](std::string text) { return names.emplace_back(std::move(text)).c_str(); };

        static std::vector<Control> controls{
            {"Label1",
             Kind::Title,
             QT_TRANSLATE_NOOP("Trainer", "メインメモリ"),
             {kCellX + 20, 14, 160, 26}},
            {"Label2",
             Kind::Label,
             QT_TRANSLATE_NOOP("Trainer", "アドレスバス"),
             {58, 176, 80, 16}},
            {"Text2_1", Kind::TextBox, "0", {66, kDataBoxY, 40, 22}},
            {"Command2",
             Kind::Block,
             QT_TRANSLATE_NOOP("Trainer", "アドレスデコーダ"),
             {144, 58, 22, 342}},
            {"Label3", Kind::Label, "8", {120, kDataMidY - 22, 10, 14}},
            {"Label4",
             Kind::Label,
             QT_TRANSLATE_NOOP("Trainer", "・・・・・・・・"),
             {12, kGapTop + 2, 110, 18}},
            {"Label5",
             Kind::Label,
             QT_TRANSLATE_NOOP("Trainer", "・・・・・・・・"),
             {kCellX, kGapTop + 2, 160, 18}},
            {"Label6",
             Kind::Label,
             QT_TRANSLATE_NOOP("Trainer", "データバス"),
             {kDataBoxX - 8, kDataBoxY - 26, 72, 16}},
            {"Text2_0", Kind::TextBox, "0", {kDataBoxX, kDataBoxY, 44, 22}},
            {"Label7", Kind::Label, "8", {kMemoryRight + 134, kWriteY - 22, 10, 14}},
            {"Label8", Kind::Label, "8", {kMemoryRight + 134, kReadY - 22, 10, 14}},
            {"Command6_0",
             Kind::Button,
             QT_TRANSLATE_NOOP("Trainer", "書込"),
             {kDataBoxX - 10, 250, 64, 26}},
            {"Command6_1",
             Kind::Button,
             QT_TRANSLATE_NOOP("Trainer", "読出"),
             {kDataBoxX - 10, 280, 64, 26}},
            {"Command5",
             Kind::Button,
             QT_TRANSLATE_NOOP("Trainer", "クロック"),
             {kDataBoxX - 10, 320, 64, 26}},
            {"Command3",
             Kind::Button,
             QT_TRANSLATE_NOOP("Trainer", "リセット"),
             {kDataBoxX - 10, 350, 64, 26}},
            {"Command4",
             Kind::Button,
             QT_TRANSLATE_NOOP("Trainer", "閉じる"),
             {kDataBoxX - 10, 390, 64, 26}},
        };
        // Each row's box and lamps by its address button's caption.
        static std::vector<trainer::AccessibleName> accessibleNames{
            {"Text2_1", QT_TRANSLATE_NOOP("Trainer", "アドレスバス")},
            {"Text2_0", QT_TRANSLATE_NOOP("Trainer", "データバス")},
        };
        static std::vector<ControlRow> rows;
        static std::vector<Line> lines;
        for (int r = 0; r < kRows; ++r) {
            const int top = rowTop(r);
            const int mid = top + kRowHeight / 2;
            controls.push_back({name(trainer::elementName("Command1", r)),
                                Kind::Button,
                                kRowTable[r].caption,
                                {14, top, 40, kRowHeight}});
            controls.push_back({name(trainer::elementName("Text1", r)),
                                Kind::TextBox,
                                "0",
                                {kCellX, top, 44, kRowHeight}});
            accessibleNames.push_back({controls.back().name, kRowTable[r].caption});
            accessibleNames.push_back({name(trainer::elementName("Shape3", r * 8)), kRowTable[r].caption});
            rows.push_back({"Shape3",
                            Kind::Lamp,
                            r * 8,
                            r * 8 + 7,
                            {kLampX + 7 * kLampPitch, top + 5},
                            {-kLampPitch, 0},
                            {12, 12}});
            lines.push_back(
                {name(trainer::elementName("Line2", r)), {168, mid, kCellX - 3, mid}, Head::AtEnd});
        }

        // The address bus into the decoder, with its width mark.
        lines.push_back({"Line16", {106, kDataMidY, 138, kDataMidY}, Head::AtEnd});
        lines.push_back({"Line17", {118, kDataMidY + 6, 126, kDataMidY - 6}});

        // Write path, from the data box into the memory: the shared stem, up, left along the
        // bus, then fanned out into eight bit lines that end at the memory.
        lines.push_back({"Line22", {kDataBoxX - 2, kDataMidY, kJunctionX, kDataMidY}});
        lines.push_back({"Line31", {kJunctionX, kDataMidY, kJunctionX, kWriteY}});
        lines.push_back({"Line23", {kJunctionX, kWriteY, M + 100, kWriteY}});
        lines.push_back({"Line6", {M + 122, kWriteY + 6, M + 130, kWriteY - 6}});
        lines.push_back({"Line14", {M + 100, kWriteY, M + 60, kWriteY}});
        lines.push_back({"Line4", {M + 60, kWriteY, M + 42, kWriteY}});
        // Read path, from the memory out: eight bit lines fanned into the bus, right, up to the
        // stem, and the arrowhead at the data box.
        for (int k = 0; k < 8; ++k) {
            const int wy = kWriteY - 32 + k * 9;
            const int ry = kReadY - 32 + k * 9;
            lines.push_back({name(trainer::elementName("Line9", k)), {M + 42, kWriteY, M + 22, wy}});
            lines.push_back({name(trainer::elementName("Line12", 8 + k)), {M + 22, wy, M + 10, wy}});
            lines.push_back({name(trainer::elementName("Line11", 8 + k)),
                             {M + 10, wy, kMemoryRight, wy},
                             Head::AtEnd});
            lines.push_back({name(trainer::elementName("Line11", k)), {kMemoryRight, ry, M + 10, ry}});
            lines.push_back({name(trainer::elementName("Line12", k)), {M + 10, ry, M + 22, ry}});
            lines.push_back(
                {name(trainer::elementName("Line9", 24 + k)), {M + 22, ry, M + 42, kReadY}});
        }
        lines.push_back({"Line3", {M + 42, kReadY, M + 60, kReadY}});
        lines.push_back({"Line26", {M + 60, kReadY, M + 100, kReadY}});
        lines.push_back({"Line8", {M + 122, kReadY + 6, M + 130, kReadY - 6}});
        lines.push_back({"Line1", {M + 100, kReadY, kJunctionX, kReadY}});
        lines.push_back({"Line7", {kJunctionX, kReadY, kJunctionX, 260}});
        lines.push_back({"Line19", {kJunctionX, 260, kJunctionX, kDataMidY}});
        lines.push_back({"Line13", {kDataBoxX - 2, kDataMidY, kDataBoxX - 9, kDataMidY - 4}});
        lines.push_back({"Line15", {kDataBoxX - 2, kDataMidY, kDataBoxX - 9, kDataMidY + 4}});

        static const std::vector<trainer::Outline> outlines{
            {"Memory", {kCellX - 6, 54, kMemoryRight - kCellX + 6, 350}},
        };

        using trainer::lineArray;
        const std::vector<std::string> write = trainer::joined(
            {lineArray("Line11", 8, 15), lineArray("Line12", 8, 15), lineArray("Line9", 0, 7),
             {"Line4", "Line6", "Line22", "Line23", "Line31", "Line14"}});
        const std::vector<std::string> read = trainer::joined(
            {lineArray("Line11", 0, 7), lineArray("Line12", 0, 7), lineArray("Line9", 24, 31),
             {"Line3", "Line26", "Line8", "Line1", "Line7", "Line19", "Line22", "Line13",
              "Line15"}});
        return trainer::Layout{QT_TRANSLATE_NOOP("Trainer", "メインメモリ"),
                               {kDataBoxX + 64, 424},
                               controls,
                               rows,
                               lines,
                               outlines,
                               {{kWritePath, write}, {kReadPath, read}},
                               accessibleNames};
    }();
    return layout;
}

} // namespace zanto::memory
