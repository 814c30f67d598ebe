#include "trainers/port/port_model.h"

#include "common/translate.h"
#include "trainers/frame/trainer_rules.h"

#include "common/hextext.h"

#include <utility>

namespace zanto {

std::string_view deviceName(PortAddress address)
{
    switch (address) {
    case PortAddress::Memory:
        return QT_TRANSLATE_NOOP("Trainer", "メインメモリ");
    case PortAddress::Input:
        return QT_TRANSLATE_NOOP("Trainer", "入力ポート");
    case PortAddress::Output:
        return QT_TRANSLATE_NOOP("Trainer", "出力ポート");
    }
    return {};
}

void PortTrainer::select(PortAddress address)
{
    m_selected = address;
    m_inputPath = address == PortAddress::Input;
    m_outputPath = address == PortAddress::Output;
    m_dataEnabled = address != PortAddress::Input;
    showSwitchesOnTheBus();
}

void PortTrainer::setSwitch(int bit, bool on)
{
    if (bit < 0 || bit >= kBits)
        return;
    m_inswitch = static_cast<std::uint8_t>(trainer::switchRule(m_inswitch, bit, on));
    showSwitchesOnTheBus();
}

void PortTrainer::setDataText(std::string text)
{
    m_dataText = std::move(text);
    showSwitchesOnTheBus();
}

bool PortTrainer::isDataAboveByte() const
{
    return Hexvalue(m_dataText) > 0xFF;
}

bool PortTrainer::clock()
{
    if (m_selected != PortAddress::Output || isDataAboveByte())
        return false;
    m_outlatch = static_cast<std::uint8_t>(Hexvalue(m_dataText));
    return true;
}

void PortTrainer::reset()
{
    m_outlatch = 0;
    for (int bit = kBits - 1; bit >= 0; --bit)
        setSwitch(bit, false);
}

void PortTrainer::showSwitchesOnTheBus()
{
    if (m_selected == PortAddress::Input)
        m_dataText = hexText(m_inswitch);
}

void PortTrainer::save(trainer::TrainerState &state) const
{
    state.put("inswitch", m_inswitch);
    state.put("outlatch", m_outlatch);
    state.put("selected", static_cast<int>(m_selected));
    state.put("data", m_dataText);
    state.put("dataEnabled", m_dataEnabled);
    state.put("inputPath", m_inputPath);
    state.put("outputPath", m_outputPath);
}

void PortTrainer::restore(const trainer::TrainerState &state)
{
    state.take("inswitch", m_inswitch);
    state.take("outlatch", m_outlatch);
    int selected = static_cast<int>(m_selected);
    state.take("selected", selected, static_cast<int>(PortAddress::Memory),
               static_cast<int>(PortAddress::Output));
    m_selected = static_cast<PortAddress>(selected);
    state.take("data", m_dataText);
    state.take("dataEnabled", m_dataEnabled);
    state.take("inputPath", m_inputPath);
    state.take("outputPath", m_outputPath);
}

} // namespace zanto
