#include "trainers/memory/memory_model.h"

#include "common/hextext.h"

namespace zanto::memory {

namespace {

// An address box without any digit ("", "x") addresses nothing, although its reading is 0:
// writing into word 00H from an emptied box would surprise the student.
std::optional<int> addressedRow(const std::string &text)
{
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        if (hexDigitValue(c) < 0)
            return std::nullopt;
        return rowOf(Hexvalue(text));
    }
    return std::nullopt;
}

} // namespace

std::optional<int> rowOf(unsigned address)
{
    for (int r = 0; r < kRows; ++r)
        if (kRowTable[r].address == address)
            return r;
    return std::nullopt;
}

MemoryTrainer::MemoryTrainer()
{
    // Row 0 keeps the box's initial text; the others open with a blank before the zero.
    m_cells.fill(" 0");
    m_cells[0] = "0";
}

void MemoryTrainer::setCellText(int row, const std::string &text)
{
    if (row < 0 || row >= kRows)
        return;
    m_cells[row] = text; // the lamps follow the text
}

void MemoryTrainer::setAddressText(const std::string &text)
{
    if (text == m_address)
        return;
    m_address = text;
    if (m_readmode)
        Memread();
}

void MemoryTrainer::setDataText(const std::string &text)
{
    if (text == m_data)
        return;
    m_data = text;
    if (m_readmode)
        Memread();
}

void MemoryTrainer::pressAddress(int row)
{
    if (row >= 0 && row < kRows)
        setAddressText(kRowTable[row].text);
}

void MemoryTrainer::selectRow(int row)
{
    m_selrow = row;
    m_decoderLit = true;
}

void MemoryTrainer::Memwrite()
{
    // An address without a row writes nothing and leaves the decoder line as it was.
    if (const auto row = addressedRow(m_address)) {
        setCellText(*row, m_data);
        selectRow(*row);
    }
}

void MemoryTrainer::Memread()
{
    if (const auto row = addressedRow(m_address)) {
        // The copy changes the data box, which reads once more and copies the same text.
        setDataText(m_cells[*row]);
        selectRow(*row);
    }
}

void MemoryTrainer::Pathclear()
{
    m_decoderLit = false;
    m_litPath = LitPath::None;
}

void MemoryTrainer::clock()
{
    if (m_readmode) {
        Memread();
        m_litPath = LitPath::Read;
    } else {
        Memwrite();
        m_litPath = LitPath::Write;
    }
}

void MemoryTrainer::selectWrite()
{
    m_readmode = false;
    Pathclear();
}

void MemoryTrainer::selectRead()
{
    m_readmode = true;
    clock();
}

void MemoryTrainer::reset()
{
    Pathclear();
    m_selrow = 0;
    // In read mode these changes read as usual, before the cells are cleared.
    setDataText("0");
    setAddressText("0");
    for (int r = 0; r < kRows; ++r)
        setCellText(r, "0");
    Pathclear();
}

unsigned MemoryTrainer::lamps(int row) const
{
    return HexvalueLowByte(m_cells[row]);
}

void MemoryTrainer::save(trainer::TrainerState &state) const
{
    for (int row = 0; row < kRows; ++row)
        state.put("cell" + std::to_string(row), m_cells[static_cast<std::size_t>(row)]);
    state.put("address", m_address);
    state.put("data", m_data);
    state.put("readmode", m_readmode);
    state.put("selrow", m_selrow);
    state.put("decoderLit", m_decoderLit);
    state.put("litPath", static_cast<int>(m_litPath));
}

void MemoryTrainer::restore(const trainer::TrainerState &state)
{
    for (int row = 0; row < kRows; ++row)
        state.take("cell" + std::to_string(row), m_cells[static_cast<std::size_t>(row)]);
    state.take("address", m_address);
    state.take("data", m_data);
    state.take("readmode", m_readmode);
    state.take("selrow", m_selrow, 0, kRows - 1);
    state.take("decoderLit", m_decoderLit);
    int path = static_cast<int>(m_litPath);
    state.take("litPath", path, static_cast<int>(LitPath::None), static_cast<int>(LitPath::Read));
    m_litPath = static_cast<LitPath>(path);
}

} // namespace zanto::memory
