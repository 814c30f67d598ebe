#include "trainers/register/register_model.h"

#include "trainers/frame/trainer_rules.h"

namespace zanto {

bool RegisterTrainer::isTicked(RegisterBox box) const
{
    switch (box) {
    case RegisterBox::Read:
        return m_read;
    case RegisterBox::InputSwitch:
        return m_inputSwitch;
    case RegisterBox::Led:
        return m_led;
    }
    return false;
}

void RegisterTrainer::setSwitch(int bit, bool on)
{
    if (bit < 0 || bit >= kBits)
        return;
    m_swval = static_cast<std::uint8_t>(trainer::switchRule(m_swval, bit, on));
    Regshow();
}

std::optional<BoxConflict> RegisterTrainer::setBox(RegisterBox box, bool ticked)
{
    switch (box) {
    case RegisterBox::Read:
        m_read = ticked;
        break;
    case RegisterBox::InputSwitch:
        m_inputSwitch = ticked;
        break;
    case RegisterBox::Led:
        m_led = ticked;
        return std::nullopt;
    }
    if (!(m_read && m_inputSwitch))
        return std::nullopt;
    // The box ticked last wins; the other driver is taken off the bus.
    if (box == RegisterBox::Read)
        return BoxConflict{kReleaseSwitchesMessage, RegisterBox::InputSwitch};
    return BoxConflict{kLoadStateMessage, RegisterBox::Read};
}

void RegisterTrainer::Regshow()
{
    m_outval = m_read ? m_regval : 0;
    m_inval = m_inputSwitch ? m_swval : 0;
    m_ledval = m_led ? static_cast<std::uint8_t>(m_inval | m_outval) : 0;
}

void RegisterTrainer::clock()
{
    m_regval = m_inval;
}

void RegisterTrainer::reset()
{
    m_regval = 0;
    Regshow();
}

void RegisterTrainer::save(trainer::TrainerState &state) const
{
    state.put("reg", m_regval);
    state.put("sw", m_swval);
    state.put("in", m_inval);
    state.put("out", m_outval);
    state.put("led", m_ledval);
    state.put("readBox", m_read);
    state.put("inputSwitchBox", m_inputSwitch);
    state.put("ledBox", m_led);
}

void RegisterTrainer::restore(const trainer::TrainerState &state)
{
    state.take("reg", m_regval);
    state.take("sw", m_swval);
    state.take("in", m_inval);
    state.take("out", m_outval);
    state.take("led", m_ledval);
    state.take("readBox", m_read);
    state.take("inputSwitchBox", m_inputSwitch);
    state.take("ledBox", m_led);
}

} // namespace zanto
