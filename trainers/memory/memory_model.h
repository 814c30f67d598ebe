#pragma once

#include "trainers/frame/trainer_state.h"

#include <array>
#include <optional>
#include <string>

namespace zanto::memory {

inline constexpr int kRows = 9;

// The nine words the trainer shows: rows 0..6 are addresses 00H..06H, rows 7 and 8 are 1CH and
// 1DH; the addresses between have no row.
struct RowInfo {
    unsigned address;
    const char *caption; // the address button's caption
    const char *text;    // what the button puts into the address box
};
inline constexpr std::array<RowInfo, kRows> kRowTable{{
    {0x00, "00", "0"},
    {0x01, "01", "1"},
    {0x02, "02", "2"},
    {0x03, "03", "3"},
    {0x04, "04", "4"},
    {0x05, "05", "5"},
    {0x06, "06", "6"},
    {0x1C, "1C", "1C"},
    {0x1D, "1D", "1D"},
}};

// The row of an address value, none for an address without a row.
std::optional<int> rowOf(unsigned address);

// Which bus path is lit after the last clock: none after a mode change to write and after reset.
enum class LitPath { None, Write, Read };

// The main memory trainer's state and rules. Texts are kept exactly as typed (a word is the text
// of its cell box; its value is the hexadecimal reading of that text). Every setter behaves like
// a change event of its box: setting the text a box already holds does nothing, and a change of
// the address or data box in read mode reads, which may change the data box once more.
class MemoryTrainer {
public:
    MemoryTrainer(); // the state the window opens with

    // The student's (or the program's) changes of the boxes.
    void setCellText(int row, const std::string &text);
    void setAddressText(const std::string &text);
    void setDataText(const std::string &text);

    void pressAddress(int row); // address button: the row's text into the address box
    void clock();               // "クロック"
    void selectWrite();         // "書込"
    void selectRead();          // "読出": read mode, and at once one clock
    void reset();               // "リセット"

    const std::string &cellText(int row) const { return m_cells[row]; }
    const std::string &addressText() const { return m_address; }
    const std::string &dataText() const { return m_data; }
    bool readmode() const { return m_readmode; }
    int selrow() const { return m_selrow; }
    // The decoder output line of selrow() is the only one that can be lit.
    bool decoderLit() const { return m_decoderLit; }
    LitPath litPath() const { return m_litPath; }
    // The byte row's lamps show: the low eight bits of the cell's hexadecimal reading.
    unsigned lamps(int row) const;

    // The values, kept and given back (see trainer::TrainerState).
    void save(trainer::TrainerState &state) const;
    void restore(const trainer::TrainerState &state);

private:
    void Memwrite();
    void Memread();
    void Pathclear();
    void selectRow(int row);

    std::array<std::string, kRows> m_cells;
    std::string m_address = "0";
    std::string m_data = "0";
    bool m_readmode = false;
    int m_selrow = 0;
    bool m_decoderLit = false;
    LitPath m_litPath = LitPath::None;
};

} // namespace zanto::memory
