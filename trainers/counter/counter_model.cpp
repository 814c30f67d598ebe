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

void CounterTrainer::save(trainer::TrainerState &state) const
{
    state.put("pc", m_pcval);
    state.put("ir", m_irval);
}

void CounterTrainer::restore(const trainer::TrainerState &state)
{
    int pc = m_pcval;
    state.take("pc", pc, 0, kPcLast);
    m_pcval = static_cast<std::uint8_t>(pc);
    state.take("ir", m_irval, 0, 0xFF);
}

} // namespace zanto
