#include "trainers/counter/counter_model.h"

#include "trainers/frame/trainer_rules.h"

namespace zanto {

bool CounterTrainer::setSwitch(int bit, bool on)
{
    if (!isSwitchEnabled(bit))
        return false;
    m_irval = static_cast<int>(trainer::switchRule(static_cast<unsigned>(m_irval), bit, on));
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
