#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zanto {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// One step of the oil vessel, a first-order lag towards Ta + P: each 200 ms closes 5 % of the gap.
// Computed in double and stored as a 32-bit float.
float plantStep(float T, float P, float Ta);

// The byte the sensor sends: 255 above 255 degrees, else the integer part. Below 0 there is none.
std::optional<std::uint8_t> sensorByte(float T);

Rgb oilColour(float T);  // blue, cyan, green, yellow, orange, red as the oil heats up
Rgb coilColour(float P); // black to full red with the heater power

// "###0.0": at least one integer digit and exactly one decimal, halves rounded away from zero.
std::string formatTenths(float value);

// The reading of a number typed into a box: blanks are skipped, then a decimal number with an
// optional sign, fraction and exponent; reading stops at the first character that cannot go on.
// A text without a number reads as 0. A number that is not finite or beyond 10^6 in size has no
// reading (nullopt): the box keeps its last good value.
std::optional<double> numericReading(std::string_view text);

inline constexpr double kReadingLimit = 1e6;

// The graph: 500 steps across the width, 200 degrees at the top down to 0 at the bottom.
inline constexpr int kGraphSteps = 500;
double graphX(int n, double width);
double graphY(float T, double height);

// The plant device's state and rules, without a window.
class PlantModel {
public:
    float Ta = 25.0f;
    float T = 25.0f;
    float P = 0.0f;
    std::uint8_t sensor = 0;
    std::uint8_t heater = 0;
    bool external = false;
    int n = 0; // graph step of the next point

    // Exchange of one tick: takes the heater byte from characters 9 to 16 as P and returns the
    // text to put on the clipboard, or nullopt when there is no sensor byte (T below 0).
    std::optional<std::string> exchange(std::string_view clipboardText);

    // One plant step; false when it left T as it was (the plant is at rest until P or Ta change).
    bool step()
    {
        const float before = T;
        T = plantStep(T, P, Ta);
        return T != before;
    }

    void raise(); // "上げる": manual mode only, at most 255
    void lower(); // "下げる": manual mode only, at least 0

    // Text3 changed: manual mode only. Text1 changed: in both modes.
    void powerTextChanged(std::string_view text);
    void ambientTextChanged(std::string_view text);

    // After the point of step n is drawn: true when the sweep is full and the graph restarts.
    bool advanceGraph();
};

} // namespace zanto
