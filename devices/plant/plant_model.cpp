#include "devices/plant/plant_model.h"

#include "common/porttext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zanto {

float plantStep(float T, float P, float Ta)
{
    const double t = T;
    return static_cast<float>(t + 0.05 * P - 0.05 * (t - Ta));
}

std::optional<std::uint8_t> sensorByte(float T)
{
    if (!(T >= 0.0f))
        return std::nullopt;
    if (T > 255.0f)
        return 255;
    return static_cast<std::uint8_t>(std::floor(T));
}

Rgb oilColour(float T)
{
    Rgb colour{0, 0, 255}; // blue
    if (T > 50)
        colour = {0, 255, 255}; // cyan
    if (T > 100)
        colour = {0, 255, 0}; // green
    if (T > 150)
        colour = {255, 255, 0}; // yellow
    if (T > 200)
        colour = {255, 128, 0}; // orange
    if (T > 250)
        colour = {255, 0, 0}; // red
    return colour;
}

Rgb coilColour(float P)
{
    std::uint8_t red = 0;
    if (P > 25)
        red = 64;
    if (P > 50)
        red = 128;
    if (P > 100)
        red = 192;
    if (P > 150)
        red = 255;
    return {red, 0, 0};
}

std::string formatTenths(float value)
{
    const double tenths = std::round(static_cast<double>(value) * 10.0);
    if (!std::isfinite(tenths) || std::fabs(tenths) > 1e17) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
        return buffer;
    }
    const long long whole = std::llabs(static_cast<long long>(tenths));
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(whole / 10) + "." + std::to_string(whole % 10);
    return text;
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool startsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return true;
}

} // namespace

std::optional<double> numericReading(std::string_view text)
{
    // Blanks count for nothing anywhere in the number, as in "1 000".
    std::string compact;
    for (char c : text)
        if (!isBlank(c))
            compact += c;

    std::size_t i = 0;
    std::string number;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
        number += compact[i++];
    const std::string_view rest = std::string_view(compact).substr(i);
    if (startsWithWord(rest, "inf") || startsWithWord(rest, "nan"))
        return std::nullopt;

    int digits = 0;
    while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) {
        number += compact[i++];
        ++digits;
    }
    if (i < compact.size() && compact[i] == '.') {
        number += compact[i++];
        while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) {
            number += compact[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E' || compact[i] == 'd' ||
                               compact[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-'))
            exponent += compact[j++];
        bool exponentDigits = false;
        while (j < compact.size() && std::isdigit(static_cast<unsigned char>(compact[j]))) {
            exponent += compact[j++];
            exponentDigits = true;
        }
        if (exponentDigits)
            number += exponent;
    }
    const double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > kReadingLimit)
        return std::nullopt;
    return value;
}

double graphX(int n, double width)
{
    return n * width / kGraphSteps;
}

double graphY(float T, double height)
{
    return (200.0 - T) * height / 200.0;
}

std::optional<std::string> PlantModel::exchange(std::string_view clipboardText)
{
    const std::string_view text = isValidPortText(clipboardText) ? clipboardText : kZeroPortText;
    heater = readPortText(text).output;
    P = heater;
    const auto byte = sensorByte(T);
    if (!byte)
        return std::nullopt;
    sensor = *byte;
    return bitsText(sensor) + std::string(text.substr(8, 8));
}

void PlantModel::raise()
{
    if (external)
        return;
    // The limit holds also for a power typed beyond it by hand.
    P = std::min(P + 1.0f, 255.0f);
}

void PlantModel::lower()
{
    if (external)
        return;
    P = std::max(P - 1.0f, 0.0f);
}

void PlantModel::powerTextChanged(std::string_view text)
{
    if (external)
        return;
    if (const auto value = numericReading(text))
        P = static_cast<float>(*value);
}

void PlantModel::ambientTextChanged(std::string_view text)
{
    if (const auto value = numericReading(text))
        Ta = static_cast<float>(*value);
}

bool PlantModel::advanceGraph()
{
    if (n > kGraphSteps - 1) {
        n = 0;
        return true;
    }
    ++n;
    return false;
}

} // namespace zanto
