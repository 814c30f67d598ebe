#include "assembler/numeric_reading.h"

#include "common/hextext.h"

#include <algorithm>

namespace zanto {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Hands out the characters of a text with every blank left out.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    // The next character that is not a blank, '\0' at the end.
    char peek()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }
    void take() { m_end = ++m_pos; }
    // Just after the last character taken.
    std::size_t end() const { return m_end; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
};

long long grow(long long value, int base, int digit)
{
    return std::min(value * base + digit, kNumberLimit);
}

long long readHex(Reader &reader)
{
    long long value = 0;
    for (int digit; (digit = hexDigitValue(reader.peek())) >= 0; reader.take())
        value = grow(value, 16, digit);
    return value;
}

// Whether the fraction digits round the whole part up: above one half always, exactly one half
// only when the whole part is odd.
bool roundsUp(Reader &reader, long long whole)
{
    if (!isDigit(reader.peek()))
        return false;
    const char first = reader.peek();
    reader.take();
    bool restNonZero = false;
    for (char c; isDigit(c = reader.peek()); reader.take())
        restNonZero = restNonZero || c != '0';
    if (first != '5')
        return first > '5';
    return restNonZero || whole % 2 == 1;
}

long long readDecimal(Reader &reader)
{
    bool negative = false;
    if (reader.peek() == '+' || reader.peek() == '-') {
        negative = reader.peek() == '-';
        reader.take();
    }
    long long value = 0;
    for (char c; isDigit(c = reader.peek()); reader.take())
        value = grow(value, 10, c - '0');
    if (reader.peek() == '.') {
        reader.take();
        if (roundsUp(reader, value))
            value = std::min(value + 1, kNumberLimit);
    }
    return negative ? -value : value;
}

} // namespace

NumberReading readNumberExtent(std::string_view text)
{
    Reader reader(text);
    NumberReading reading;
    if (reader.peek() == '&') {
        reader.take();
        if (reader.peek() != 'H' && reader.peek() != 'h') {
            reading.end = reader.end();
            return reading;
        }
        reader.take();
        reading.hexadecimal = true;
        reading.value = readHex(reader);
    } else {
        reading.value = readDecimal(reader);
    }
    reading.end = reader.end();
    return reading;
}

long long readNumber(std::string_view text)
{
    return readNumberExtent(text).value;
}

} // namespace zanto
