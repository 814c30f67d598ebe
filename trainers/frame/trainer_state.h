#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace zanto::trainer {

// A trainer window's values as named numbers and texts, so that a face can keep the window and
// give it back later (the page keeps it across a reload). Reading is forgiving: a field that is
// missing, or a number outside the range its field allows, leaves that value as it stands, so a
// record spoilt on its way never puts a model into a state its rules cannot reach.
struct TrainerState {
    std::map<std::string, long long> numbers;
    std::map<std::string, std::string> texts;

    void put(const std::string &name, long long value) { numbers[name] = value; }
    void put(const std::string &name, std::string text) { texts[name] = std::move(text); }

    void take(const std::string &name, bool &value) const;
    void take(const std::string &name, std::uint8_t &value) const;
    // A number in [low, high].
    void take(const std::string &name, int &value, int low, int high) const;
    void take(const std::string &name, std::string &text) const;
};

} // namespace zanto::trainer
