#include "trainers/frame/trainer_state.h"

namespace zanto::trainer {

namespace {

bool number(const TrainerState &state, const std::string &name, long long low, long long high,
            long long &out)
{
    const auto found = state.numbers.find(name);
    if (found == state.numbers.end() || found->second < low || found->second > high)
        return false;
    out = found->second;
    return true;
}

} // namespace

void TrainerState::take(const std::string &name, bool &value) const
{
    long long n = 0;
    if (number(*this, name, 0, 1, n))
        value = n != 0;
}

void TrainerState::take(const std::string &name, std::uint8_t &value) const
{
    long long n = 0;
    if (number(*this, name, 0, 0xFF, n))
        value = static_cast<std::uint8_t>(n);
}

void TrainerState::take(const std::string &name, int &value, int low, int high) const
{
    long long n = 0;
    if (number(*this, name, low, high, n))
        value = static_cast<int>(n);
}

void TrainerState::take(const std::string &name, std::string &text) const
{
    if (const auto found = texts.find(name); found != texts.end())
        text = found->second;
}

} // namespace zanto::trainer
