#include "simulator/ports/port_tick.h"

#include "common/ui/clipboard_fake.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zanto;

namespace {

class PortTickTest : public ::testing::Test {
protected:
    PortTickTest()
    {
        tick.onOutcome = [this](PortTick::Outcome outcome) { outcomes.push_back(outcome); };
    }

    void switches(std::uint8_t bits)
    {
        for (int bit = 0; bit < 8; ++bit)
            tick.setSwitch(bit, bits & (1U << bit));
    }

    MachineState machine;
    FakeClipboardPort clipboard;
    int shown = 0;
    PortTick tick{machine, clipboard, [this] { ++shown; }};
    std::vector<PortTick::Outcome> outcomes;
};

struct ExchangeCase {
    const char *name;
    QString clipboardText;
    bool cut;
    std::uint8_t swbits;
    std::uint8_t outport;
    std::uint8_t inport; // expected
    QString written;     // expected
};

class PortExchange : public PortTickTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(PortExchange, CombinesTheDeviceByteAndWritesTheOutputPortBack)
{
    const ExchangeCase &c = GetParam();
    clipboard.text = c.clipboardText;
    clipboard.cut = c.cut;
    switches(c.swbits);
    machine.outport = c.outport;
    machine.inport = 0x5A; // whatever the last tick left
    tick.setExtio(true);

    tick.Timer2_Timer();

    EXPECT_EQ(machine.inport, c.inport);
    ASSERT_EQ(clipboard.written.size(), 1);
    EXPECT_EQ(clipboard.written.front(), c.written);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(outcomes, std::vector{PortTick::Outcome::Exchanged});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PortExchange,
    ::testing::Values(
        ExchangeCase{"DeviceByte81OutputPort0F", "1000000100000000", false, 0x00, 0x0F, 0x81,
                     "1000000100001111"},
        ExchangeCase{"ZerosThenOnesGivesTheSwitches", "0000000011111111", false, 0x42, 0x0F, 0x42,
                     "0000000000001111"},
        ExchangeCase{"FourOnesAndSwitch0GiveF1", "1111000000000000", false, 0x01, 0x00, 0xF1,
                     "1111000000000000"},
        ExchangeCase{"OutputA5", "0000000000000000", false, 0x00, 0xA5, 0x00, "0000000010100101"},
        ExchangeCase{"DeviceHalfKeptWhateverTheOldOutputHalf", "1000101011111111", false, 0x00,
                     0x3C, 0x8A, "1000101000111100"},
        ExchangeCase{"SeventeenCharacters", "11110000000000000", false, 0x80, 0x0F, 0x80,
                     "0000000000001111"},
        ExchangeCase{"FifteenCharacters", "111100000000000", false, 0x00, 0x01, 0x00,
                     "0000000000000001"},
        ExchangeCase{"ForeignCharacter", "111100000000000x", false, 0x00, 0x01, 0x00,
                     "0000000000000001"},
        ExchangeCase{"FullWidthDigit", QStringLiteral("１111000000000000"), false, 0x00, 0x01, 0x00,
                     "0000000000000001"},
        ExchangeCase{"Blank", "1111000 00000000", false, 0x00, 0x01, 0x00, "0000000000000001"},
        ExchangeCase{"Empty", "", false, 0x02, 0xFF, 0x02, "0000000011111111"},
        ExchangeCase{"Sentence", QStringLiteral("クリップボードの文字列"), false, 0x00, 0x80, 0x00,
                     "0000000010000000"},
        ExchangeCase{"LongTextThatStartsLikeOne", "1111111111111111", true, 0x00, 0x00, 0x00,
                     "0000000000000000"}),
    [](const ::testing::TestParamInfo<ExchangeCase> &info) { return info.param.name; });

TEST_F(PortTickTest, SwitchesFeedTheInputPortWhileExternalIoIsOff)
{
    clipboard.text = "1111111100000000";
    tick.setSwitch(7, true);
    tick.setSwitch(0, true);
    tick.Timer2_Timer();
    EXPECT_EQ(machine.inport, 0x81);
    EXPECT_EQ(shown, 1);

    tick.setSwitch(7, false);
    tick.Timer2_Timer();
    EXPECT_EQ(machine.inport, 0x01);
    EXPECT_EQ(tick.Swbits(), 0x01);
    // The clipboard is left alone.
    EXPECT_EQ(clipboard.readCount, 0);
    EXPECT_TRUE(clipboard.written.isEmpty());
    EXPECT_EQ(clipboard.text, "1111111100000000");
}

TEST_F(PortTickTest, SwitchOnlyActsAtTheNextTick)
{
    tick.setSwitch(3, true);
    EXPECT_EQ(machine.inport, 0);
    EXPECT_EQ(shown, 0);
}

TEST_F(PortTickTest, FailedReadLeavesInportAndDrawsNothing)
{
    tick.setExtio(true);
    clipboard.failReads = true;
    machine.inport = 0x33;
    tick.setSwitch(0, true);
    tick.Timer2_Timer();
    EXPECT_EQ(machine.inport, 0x33);
    EXPECT_EQ(shown, 0);
    // Our half is written all the same, with the device half as last read: none yet.
    EXPECT_EQ(clipboard.written, QStringList{"0000000000000000"});
    EXPECT_EQ(outcomes, std::vector{PortTick::Outcome::ReadFailed});

    // The next tick tries again.
    clipboard.failReads = false;
    clipboard.text = "0000001000000000";
    tick.Timer2_Timer();
    EXPECT_EQ(machine.inport, 0x03);
    EXPECT_EQ(shown, 1);
}

// A clipboard owner that never answers would keep the clipboard for as long as it lives, and
// the exchange would stand still. After a read that got no answer the tick writes its half
// anyway, with the device's half as last read, and so takes the clipboard back; the next read is
// then answered by ourselves and the device's next write comes through again.
TEST_F(PortTickTest, FailedReadStillWritesTheOutputPortWithTheDeviceHalfAsLastRead)
{
    tick.setExtio(true);
    clipboard.text = "1000000100000000";
    tick.Timer2_Timer();
    ASSERT_EQ(machine.inport, 0x81);

    machine.outport = 0x3C;
    clipboard.failReads = true;
    clipboard.text = "0111111100000000"; // what an owner that does not answer would hold
    for (int i = 0; i < 2; ++i)
        tick.Timer2_Timer();
    EXPECT_EQ(machine.inport, 0x81);
    EXPECT_EQ(tick.clipboardInput(), 0x81);
    EXPECT_EQ(shown, 1); // the failed ticks draw nothing
    EXPECT_EQ(clipboard.written,
              (QStringList{"1000000100000000", "1000000100111100", "1000000100111100"}));
    EXPECT_EQ(clipboard.text, "1000000100111100");
    EXPECT_EQ(outcomes, (std::vector{PortTick::Outcome::Exchanged, PortTick::Outcome::ReadFailed,
                                     PortTick::Outcome::ReadFailed}));

    // Answered again: the device's new byte comes in.
    clipboard.failReads = false;
    clipboard.text = "0000001000111100";
    tick.Timer2_Timer();
    EXPECT_EQ(machine.inport, 0x02);
    EXPECT_EQ(clipboard.written.back(), "0000001000111100");
}

TEST_F(PortTickTest, FailedWriteKeepsTheNewInportButDrawsNothing)
{
    tick.setExtio(true);
    clipboard.text = "0100000000000000";
    clipboard.failWrites = true;
    tick.Timer2_Timer();
    EXPECT_EQ(machine.inport, 0x40);
    EXPECT_EQ(tick.clipboardInput(), 0x40);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(outcomes, std::vector{PortTick::Outcome::WriteFailed});
}

TEST_F(PortTickTest, SlowReadDropsTheTicksInBetweenAndUsesTheCurrentOutputPort)
{
    tick.setExtio(true);
    clipboard.holdReads = true;
    clipboard.text = "1000000000000000";
    tick.Timer2_Timer();
    tick.Timer2_Timer();
    tick.Timer2_Timer();
    EXPECT_EQ(clipboard.heldReads(), 1) << "one read at a time";
    machine.outport = 0xA5; // ST 1FH while the read was out

    EXPECT_EQ(clipboard.answerHeldReads(), 1);
    EXPECT_EQ(machine.inport, 0x80);
    ASSERT_EQ(clipboard.written.size(), 1);
    EXPECT_EQ(clipboard.written.front(), "1000000010100101");
    EXPECT_EQ(outcomes, (std::vector{PortTick::Outcome::Busy, PortTick::Outcome::Busy,
                                     PortTick::Outcome::Exchanged}));

    tick.Timer2_Timer();
    EXPECT_EQ(clipboard.heldReads(), 1);
}

TEST_F(PortTickTest, AnswerArrivingAfterExternalIoWasSwitchedIsDropped)
{
    tick.setExtio(true);
    clipboard.holdReads = true;
    clipboard.text = "1111111100000000";
    tick.Timer2_Timer();
    tick.setExtio(false);
    tick.Timer2_Timer(); // switches only
    tick.setExtio(true);
    clipboard.answerHeldReads();
    EXPECT_EQ(machine.inport, 0);
    EXPECT_TRUE(clipboard.written.isEmpty());
    EXPECT_EQ(outcomes.back(), PortTick::Outcome::Stale);

    // A fresh read goes out at the next tick.
    tick.Timer2_Timer();
    EXPECT_EQ(clipboard.heldReads(), 1);
}

TEST(PortTickLifetime, AnswerAfterTheTickIsGoneDoesNothing)
{
    MachineState machine;
    FakeClipboardPort clipboard;
    clipboard.holdReads = true;
    int shown = 0;
    auto tick = std::make_unique<PortTick>(machine, clipboard, [&] { ++shown; });
    tick->setExtio(true);
    tick->Timer2_Timer();
    tick.reset();
    clipboard.text = "1111111100000000";
    EXPECT_EQ(clipboard.answerHeldReads(), 1);
    EXPECT_EQ(machine.inport, 0);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(clipboard.written.isEmpty());
}

TEST_F(PortTickTest, EmptiesTheClipboard)
{
    clipboard.text = "something";
    tick.emptyClipboard();
    EXPECT_EQ(clipboard.text, QString());
    clipboard.failWrites = true;
    tick.emptyClipboard(); // a failure is ignored
}

// A window without switches: Inport follows the typed value while external I/O is off and the
// clipboard byte alone while it is on; the typed box is never redrawn from Inport.
TEST_F(PortTickTest, TypedInputFeedsInportWhileExternalIoIsOff)
{
    std::optional<std::uint8_t> typed = 0x1F;
    tick.setTypedInput([&typed] { return typed; });
    switches(0x80); // a window with a typed input has no switches; they must not leak in
    clipboard.text = "untouched";
    machine.inport = 0x5A;

    tick.Timer2_Timer();
    EXPECT_EQ(machine.inport, 0x1F);
    typed = std::nullopt; // an unusable text: the last value stays
    tick.Timer2_Timer();
    EXPECT_EQ(machine.inport, 0x1F);
    typed = 0;
    tick.Timer2_Timer();
    EXPECT_EQ(machine.inport, 0);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(clipboard.readCount, 0);
    EXPECT_TRUE(clipboard.written.isEmpty());

    switches(0);
    tick.setExtio(true);
    clipboard.text = "1000000100000000";
    machine.outport = 0x0F;
    tick.Timer2_Timer();
    EXPECT_EQ(machine.inport, 0x81);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(clipboard.written.size(), 1);
    EXPECT_EQ(clipboard.written.front(), QStringLiteral("1000000100001111"));
}

} // namespace
