// The plain reading of files (common/files) against Qt's reading that the programs had before it:
// a text file must read the same whichever program opens it, byte for byte, also where it holds
// bytes that are no character.
#include "common/files/text_decoding.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zanto {
namespace {

std::string qtShiftJis(const std::string &bytes)
{
    QStringDecoder decoder("Shift_JIS");
    return QString(decoder.decode(QByteArrayView(bytes.data(), bytes.size()))).toStdString();
}

bool qtTakesAsUtf8(const std::string &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder.decode(QByteArrayView(bytes.data(), bytes.size())));
    return !decoder.hasError();
}

std::string hex(const std::string &bytes)
{
    std::string text;
    for (const unsigned char byte : bytes)
        text += "0123456789ABCDEF"[byte >> 4], text += "0123456789ABCDEF"[byte & 15], text += ' ';
    return text;
}

// FFH is never UTF-8, so every text after it is read as Shift-JIS.
void expectShiftJisAsQt(const std::string &bytes)
{
    const std::string text = "\xFF" + bytes;
    ASSERT_EQ(files::decodeFileText(text), qtShiftJis(text)) << hex(text);
}

TEST(ShiftJisReading, EveryByteAndBytePairReadsAsQtReadIt)
{
    ASSERT_TRUE(QStringDecoder("Shift_JIS").isValid());
    for (int first = 0; first < 256; ++first) {
        expectShiftJisAsQt(std::string(1, char(first)));
        for (int second = 0; second < 256; ++second)
            expectShiftJisAsQt(std::string{char(first), char(second)});
    }
}

TEST(ShiftJisReading, ALeadByteBeforeAnyByteAndRandomTextsReadAsQtReadThem)
{
    for (int lead = 0x80; lead < 256; ++lead)
        for (int trail = 0; trail < 256; ++trail)
            for (const char next : {'\x00', '\x40', '\x7F', '\x81', '\xA1', '\xE0', '\xFC', '\xFF'})
                expectShiftJisAsQt(std::string{char(lead), char(trail), next});
    std::mt19937 random(932);
    for (int i = 0; i < 100000; ++i) {
        std::string text(random() % 16, '\0');
        for (char &byte : text)
            byte = char(random());
        expectShiftJisAsQt(text);
    }
}

TEST(Utf8Reading, TakesAsUtf8ExactlyWhatQtTookAsUtf8)
{
    std::mt19937 random(8);
    const auto check = [](const std::string &bytes) {
        ASSERT_EQ(files::isValidUtf8(bytes), qtTakesAsUtf8(bytes)) << hex(bytes);
    };
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second) {
            check(std::string{char(first), char(second)});
            for (const char third : {'\x80', '\x9F', '\xA0', '\xBF', '\xC0', 'A'})
                for (const char fourth : {'\x80', '\xBF', 'A'})
                    check(std::string{char(first), char(second), third, fourth});
        }
    for (int i = 0; i < 100000; ++i) {
        std::string text(random() % 8, '\0');
        for (char &byte : text)
            byte = char(0x80 + random() % 128);
        check(text);
    }
}

} // namespace
} // namespace zanto
