#include "trainers/counter/counter_model.h"

namespace zanto {

bool CounterTrainer::setSwitch(int bit, bool on)
{
    if (!isSwitchEnabled(bit))
        return false;
    const int mask = 1 << bit;
    m_irval = on ? (m_irval | mask) : (m_irval & (255 - mask));
    return true;
}

void CounterTrainer::countUp()
{
    const int next = m_pcval + 1;
    m_pcval = static_cast<std::uint8_t>(next > kPcLast ? 0 : next);
}

void CounterTrainer::jump()
{
    m_pcval = static_cast<std::uint8_t>(m_irval);
}

void CounterTrainer::reset()
{
    m_pcval = 0;
    m_irval = 0;
}

} // namespace zanto
