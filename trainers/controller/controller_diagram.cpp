#include "trainers/controller/controller_diagram.h"

#include "common/arrowhead.h"
#include "common/translate.h"
#include "trainers/controller/controller_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <string>

namespace zanto::controller_diagram {

using namespace zanto::controller;

namespace {

// Decoder matrix: one vertical trunk per input, one row per decoder output.
enum Trunk {
    TAdd,
    TShift,
    TLoad,
    TStore,
    TJpc,
    TJpnz,
    TCarry,
    TNotCarry,
    TZero,
    TNotZero,
    TS0,
    TS1,
    TS2,
    TS3,
    kTrunks
};
constexpr double kTrunkX0 = 330;
constexpr double kTrunkPitch = 16;
double trunkX(int t) {
    return kTrunkX0 + t * kTrunkPitch;
}

constexpr int kRowY0 = 44;
constexpr int kRowPitch = 36;
int rowY(int i) {
    return kRowY0 + i * kRowPitch;
}
constexpr int kOutputX = 560;
constexpr int kOutputWidth = 50;

// Opcode decoder ("DECODER") outputs, ADD first.
constexpr Rect kOpcodeDecoder{20, 114, 112, 174};
int opcodeY(int k) {
    return 134 + k * 19;
}

// Flags: check boxes at the right of their frames, each wire tapped for its NOT gate.
constexpr int kCarryY = 341;
constexpr int kZeroY = 387;
constexpr double kFlagX = 250;
constexpr double kTapX = 270;
constexpr Rect kNotCarry{282, 346, 30, 16};
constexpr Rect kNotZero{282, 392, 30, 16};

// State register and its decoder ("デコーダ").
constexpr Rect kStateRegister{10, 420, 176, 30};
constexpr Rect kStateDecoder{40, 474, 116, 104};
int stateY(int s) {
    return 500 + s * 22;
}

// Microcode ROM.
constexpr double kBusX = 630;
constexpr int kRomX = 652;
constexpr int kRomWidth = 48;
int romY(int r) {
    return kRowY0 + r * kRowPitch;
}
constexpr double kWordEnd = 912;
double signalX(int k) {
    return 720 + k * 18;
}
constexpr double kNextBit1X = 884; // Line2_5
constexpr double kNextBit0X = 900; // Line2_4
constexpr double kLabelX = 936;
int signalTurnY(int k) {
    return 404 + (kSignals - 1 - k) * 22;
}
constexpr int kNextTurnY = 366;

// The wires of one decoder output row: state, opcode and flag inputs (empty for none).
struct RowWires {
    int output;
    const char *state;
    const char *opcode;
    const char *flag;
};
constexpr std::array<RowWires, kDecoderOutputs> kRowWires{{
    {1, "Line5_0", nullptr, nullptr},
    {2, "Line5_1", nullptr, nullptr},
    {3, "Line8_0", "Line10_0", nullptr},
    {4, "Line9_0", "Line10_1", nullptr},
    {5, "Line8_1", "Line11_0", nullptr},
    {11, "Line9_1", "Line11_1", nullptr},
    {6, "Line8_2", "Line12_0", nullptr},
    {7, "Line8_3", "Line13_0", nullptr},
    {8, "Line9_2", "Line13_1", nullptr},
    {9, "Line8_4", "Line14_1", "Line6_2"},
    {0, "Line8_5", "Line14_2", "Line6_4"},
    {10, "Line8_6", "Line15_0", "Line7_1"},
    {12, "Line8_7", "Line15_1", "Line7_3"},
}};

// Wire of each trunk, and of the feeder that brings its input from the left.
constexpr std::array<const char *, kTrunks> kTrunkWire{
    "Line4_0", "Line4_3", "Line4_4", "Line4_5", "Line14_0", "Line4_7", "Line6_1",
    "Line6_4", "Line7_0", "Line7_3", "Line5_0", "Line5_1",  "Line5_2", "Line5_3"};
constexpr std::array<const char *, kTrunks> kFeederWire{
    "Line4_0", "Line4_3", "Line4_4", "Line4_5", "Line4_6", "Line4_7", "Line6_0",
    "Line6_4", "Line7_0", "Line7_3", "Line5_0", "Line5_1", "Line5_2", "Line5_3"};

int opcodeTrunk(std::uint8_t opcodes) {
    for (int k = Shift; k <= Jpnz; ++k)
        if (opcodes == (1u << k))
            return TShift + (k - Shift);
    return TAdd;
}

int flagTrunk(FlagCondition flag) {
    switch (flag) {
    case FlagCondition::CarrySet:
        return TCarry;
    case FlagCondition::CarryClear:
        return TNotCarry;
    case FlagCondition::ZeroSet:
        return TZero;
    case FlagCondition::ZeroClear:
        return TNotZero;
    case FlagCondition::Any:
        break;
    }
    return -1;
}

class Builder {
public:
    void line(const std::string &wire, PointF a, PointF b, double width = 2) {
        const int n = ++m_count[wire];
        m_segments.push_back({n == 1 ? wire : wire + '/' + std::to_string(n), wire,
                              LineF{a.x, a.y, b.x, b.y}, width});
    }
    void path(const std::string &wire, std::initializer_list<PointF> points, double width = 2) {
        const PointF *previous = nullptr;
        for (const PointF &p : points) {
            if (previous)
                line(wire, *previous, p, width);
            previous = &p;
        }
    }
    void dot(const std::string &wire, PointF p) {
        line(wire, p - PointF(0.5, 0), p + PointF(0.5, 0), 5);
    }
    void arrow(const std::string &wire, PointF from, PointF tip) {
        line(wire, from, tip);
        for (const LineF &stroke : arrowheadStrokes(LineF{from.x, from.y, tip.x, tip.y}))
            line(wire, PointF(stroke.x1, stroke.y1), PointF(stroke.x2, stroke.y2));
    }
    std::vector<Segment> take() { return std::move(m_segments); }

private:
    std::vector<Segment> m_segments;
    std::map<std::string, int> m_count;
};

// The heights of a decoder row's inputs (state, opcode, flag), spread around the row's own.
std::vector<double> inputYs(int y, int inputs) {
    switch (inputs) {
    case 3:
        return {double(y - 7), double(y), double(y + 7)};
    case 2:
        return {double(y - 5), double(y + 5)};
    default:
        return {double(y)};
    }
}

constexpr double kFarAway = 1e9;
// Centre to centre, between a branch and a feeder that runs beside it; below it two lines read
// as one thick one.
constexpr double kFeederClearance = 6;

// A feeder runs from the left to its own trunk, so it crosses the branches of every trunk left
// of that one: how close a branch of `trunk` at height y comes to such a feeder.
double feederClearance(int trunk, double y, const std::array<double, kTrunks> &feedY) {
    double clearance = kFarAway;
    for (int f = trunk + 1; f < kTrunks; ++f)
        clearance = std::min(clearance, std::abs(feedY[f] - y));
    return clearance;
}

// The order of a row's inputs from top to bottom: state, opcode, flag unless a branch would then
// run along another input's feeder (SHIFT's branch to "04H" lay exactly on the STORE feeder);
// otherwise the order that keeps farthest from every feeder.
std::vector<int> clearOrder(std::size_t inputs,
                            const std::function<double(const std::vector<int> &)> &clearance) {
    std::vector<int> order(inputs);
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> best = order;
    double bestClearance = clearance(order);
    while (bestClearance < kFeederClearance && std::next_permutation(order.begin(), order.end())) {
        if (const double c = clearance(order); c > bestClearance) {
            best = order;
            bestClearance = c;
        }
    }
    return best;
}

void buildMatrix(Builder &b) {
    // Where each trunk is fed, and the rows it reaches.
    std::array<double, kTrunks> feedY{};
    feedY[TAdd] = opcodeY(1);
    for (int t = TShift; t <= TJpnz; ++t)
        feedY[t] = opcodeY(t - TShift + 3);
    feedY[TCarry] = kCarryY;
    feedY[TNotCarry] = kNotCarry.centerY() + 1;
    feedY[TZero] = kZeroY;
    feedY[TNotZero] = kNotZero.centerY() + 1;
    for (int s = 0; s < kStates; ++s)
        feedY[TS0 + s] = stateY(s);

    struct Branch {
        int trunk;
        double y;
        std::string wire;
    };
    std::vector<Branch> branches;
    const auto table = decoderTable();
    for (int i = 0; i < kDecoderOutputs; ++i) {
        const DecoderRow &row = table[i];
        const RowWires &names = kRowWires[i];
        std::vector<Branch> inputs{{TS0 + row.state, 0, std::string(names.state)}};
        if (names.opcode)
            inputs.push_back({opcodeTrunk(row.opcodes), 0, std::string(names.opcode)});
        if (names.flag)
            inputs.push_back({flagTrunk(row.flag), 0, std::string(names.flag)});
        const std::vector<double> ys = inputYs(rowY(i), int(inputs.size()));
        const std::vector<int> order = clearOrder(inputs.size(), [&](const std::vector<int> &o) {
            double c = kFarAway;
            for (std::size_t k = 0; k < inputs.size(); ++k)
                c = std::min(c, feederClearance(inputs[o[k]].trunk, ys[k], feedY));
            return c;
        });
        for (std::size_t k = 0; k < inputs.size(); ++k)
            branches.push_back({inputs[order[k]].trunk, ys[k], inputs[order[k]].wire});
    }

    for (int t = 0; t < kTrunks; ++t) {
        double top = feedY[t];
        double bottom = feedY[t];
        for (const Branch &br : branches) {
            if (br.trunk == t) {
                top = std::min(top, br.y);
                bottom = std::max(bottom, br.y);
            }
        }
        const std::string wire = std::string(kTrunkWire[t]);
        b.line(wire, PointF(trunkX(t), top), PointF(trunkX(t), bottom));
        for (const Branch &br : branches) {
            if (br.trunk != t)
                continue;
            b.line(br.wire, PointF(trunkX(t), br.y), PointF(kOutputX, br.y));
            if (br.y > top && br.y < bottom)
                b.dot(br.wire, PointF(trunkX(t), br.y));
        }
        if (feedY[t] > top && feedY[t] < bottom)
            b.dot(std::string(kFeederWire[t]), PointF(trunkX(t), feedY[t]));
    }

    // Opcode decoder outputs; ADD, SUB and NAND drive one wire.
    const double out = kOpcodeDecoder.right() + 1;
    for (int k = 0; k < 3; ++k)
        b.line(std::string("Line4_0"), PointF(out, opcodeY(k)), PointF(out + 14, opcodeY(k)));
    b.line(std::string("Line4_0"), PointF(out + 14, opcodeY(0)), PointF(out + 14, opcodeY(2)));
    b.line(std::string("Line4_0"), PointF(out + 14, feedY[TAdd]),
           PointF(trunkX(TAdd), feedY[TAdd]));
    for (int t = TShift; t <= TJpnz; ++t)
        b.line(std::string(kFeederWire[t]), PointF(out, feedY[t]),
               PointF(trunkX(t), feedY[t]));

    // Flags and their NOT gates.
    auto flag = [&b](const std::string &wire, const std::string &notInput, const std::string &notWire, int y,
                     const Rect &gate, double trunk, double notTrunk) {
        b.line(wire, PointF(kFlagX, y), PointF(trunk, y));
        b.dot(wire, PointF(kTapX, y));
        const double gateY = gate.centerY() + 1;
        b.path(notInput, {PointF(kTapX, y), PointF(kTapX, gateY), PointF(gate.left(), gateY)});
        b.line(notWire, PointF(gate.right() + 1, gateY), PointF(notTrunk, gateY));
    };
    flag(std::string("Line6_0"), std::string("Line6_3"), std::string("Line6_4"), kCarryY,
         kNotCarry, trunkX(TCarry), trunkX(TNotCarry));
    flag(std::string("Line7_0"), std::string("Line7_2"), std::string("Line7_3"), kZeroY,
         kNotZero, trunkX(TZero), trunkX(TNotZero));

    // State decoder outputs.
    for (int s = 0; s < kStates; ++s)
        b.line(std::string(kFeederWire[TS0 + s]),
               PointF(kStateDecoder.right() + 1, stateY(s)), PointF(trunkX(TS0 + s), stateY(s)));
}

void buildRom(Builder &b) {
    // Decoder outputs onto the microcode address bus.
    const std::string bus = std::string("addressBus");
    for (int i = 0; i < kDecoderOutputs; ++i)
        b.line(bus, PointF(kOutputX + kOutputWidth, rowY(i)), PointF(kBusX, rowY(i)));
    b.line(bus, PointF(kBusX, rowY(0)), PointF(kBusX, rowY(kDecoderOutputs - 1)), 3);

    int nextState[kRomRows] = {};
    for (const DecoderRow &row : decoderTable())
        nextState[row.address] = row.nextState;

    for (int r = 0; r < kRomRows; ++r) {
        const std::string wire = std::string("Line1_") + std::to_string(r);
        const double y = romY(r);
        b.line(wire, PointF(kBusX, y), PointF(kRomX, y));
        b.line(wire, PointF(kRomX + kRomWidth, y), PointF(kWordEnd, y));
        if (r > 0 && r < kDecoderOutputs - 1)
            b.dot(wire, PointF(kBusX, y));
        const std::uint16_t driven = romSignals(r);
        for (int k = 0; k < kSignals; ++k)
            if (driven & (1u << k))
                b.dot(wire, PointF(signalX(k), y));
        if (nextState[r] & 2)
            b.dot(wire, PointF(kNextBit1X, y));
        if (nextState[r] & 1)
            b.dot(wire, PointF(kNextBit0X, y));
    }

    const double top = romY(0) - 14;
    for (int k = 0; k < kSignals; ++k) {
        const std::string wire = std::string("Line3_") + std::to_string(k);
        const int turn = signalTurnY(k);
        b.line(wire, PointF(signalX(k), top), PointF(signalX(k), turn));
        b.arrow(wire, PointF(signalX(k), turn), PointF(kLabelX - 4, turn));
    }
    b.line(std::string("Line2_5"), PointF(kNextBit1X, top), PointF(kNextBit1X, kNextTurnY));
    b.arrow(std::string("Line2_5"), PointF(kNextBit1X, kNextTurnY),
            PointF(kLabelX - 4, kNextTurnY));
    b.line(std::string("Line2_4"), PointF(kNextBit0X, top),
           PointF(kNextBit0X, kNextTurnY - 10));
    b.arrow(std::string("Line2_4"), PointF(kNextBit0X, kNextTurnY - 10),
            PointF(kLabelX - 4, kNextTurnY - 10));
}

void buildFixed(Builder &b) {
    // Opcode bits into the opcode decoder, and on to the ALU.
    const std::string opcodeBus = std::string("opcodeBus");
    b.arrow(opcodeBus, PointF(61, 80), PointF(61, kOpcodeDecoder.top() - 1));
    b.line(opcodeBus, PointF(55, 104), PointF(67, 96), 1);
    b.arrow(opcodeBus, PointF(61, 88), PointF(104, 88));
    // State register into its decoder.
    const std::string stateBus = std::string("stateBus");
    b.arrow(stateBus, PointF(98, kStateRegister.bottom() + 1),
            PointF(98, kStateDecoder.top() - 1));
    b.line(stateBus, PointF(92, 466), PointF(104, 458), 1);
    // Clock into the state register.
    b.arrow(std::string("clock"), PointF(24, 612), PointF(24, kStateRegister.bottom() + 2));
    // Width mark of the address bus.
    b.line(std::string("addressBus"), PointF(kBusX - 6, 474), PointF(kBusX + 6, 466), 1);
}

std::vector<Control> buildControls() {
    std::vector<Control> c;
    auto add = [&c](const std::string &name, Kind kind, const std::string &text, Rect rect) {
        c.push_back({name, kind, text, rect});
    };
    auto fixed = [&add](Kind kind, const std::string &text, Rect rect) {
        add(std::string(), kind, text, rect);
    };
    // Captions that end where their wire starts.
    auto rightAligned = [&c](Kind kind, const std::string &text, Rect rect) {
        c.push_back({std::string(), kind, text, rect, Align::Right});
    };

    // Frames first: they stand beneath the controls they hold.
    fixed(Kind::Frame, translate("Trainer", "命令レジスタ"), {10, 6, 256, 80});
    fixed(Kind::Frame, translate("Trainer", "オペコード"), {18, 24, 86, 56});
    fixed(Kind::Frame, translate("Trainer", "オペランド"), {110, 24, 150, 56});
    fixed(Kind::Frame, translate("Trainer", "フラグ"), {136, 292, 130, 116});
    fixed(Kind::Frame, translate("Trainer", "キャリー"), {144, 310, 116, 44});
    fixed(Kind::Frame, translate("Trainer", "ゼロ"), {144, 356, 116, 44});

    for (int i = 0; i < 3; ++i)
        add(std::string("Check1_") + std::to_string(i), Kind::Check, std::string(), {28 + i * 26, 48, 18, 18});
    for (int i = 3; i < 8; ++i)
        add(std::string("Check1_") + std::to_string(i), Kind::Check, std::string(),
            {120 + (i - 3) * 28, 48, 18, 18});
    add(std::string("Check2"), Kind::Check, std::string(), {232, kCarryY - 9, 18, 18});
    add(std::string("Check3"), Kind::Check, std::string(), {232, kZeroY - 9, 18, 18});

    rightAligned(Kind::Digit, std::string("3"), {40, 94, 12, 14});
    fixed(Kind::Caption, translate("Trainer", "ALUへ"), {108, 80, 60, 16});

    fixed(Kind::Box, std::string("DECODER"), kOpcodeDecoder);
    const char *opcodes[] = {"ADD", "SUB", "NAND", "SHIFT", "LOAD", "STORE", "JPC", "JPNZ"};
    for (int k = 0; k < 8; ++k)
        rightAligned(Kind::Caption, std::string(opcodes[k]),
                     {kOpcodeDecoder.right() - 62, opcodeY(k) - 8, 58, 16});

    fixed(Kind::Box, std::string("NOT"), kNotCarry);
    fixed(Kind::Box, std::string("NOT"), kNotZero);

    fixed(Kind::Box, translate("Trainer", "ステータス（状態）レジスタ"), kStateRegister);
    add(std::string("Text3"), Kind::StateText, std::string("00"), {194, 424, 34, 22});
    fixed(Kind::Digit, std::string("2"), {108, 454, 12, 14});
    fixed(Kind::Box, translate("Trainer", "デコーダ"), kStateDecoder);
    for (int s = 0; s < kStates; ++s)
        rightAligned(Kind::Caption, std::string("S") + std::to_string(s),
                     {kStateDecoder.right() - 30, stateY(s) - 8, 26, 16});

    fixed(Kind::Caption, translate("Trainer", "制御論理回路"), {int(kTrunkX0) - 6, 4, 200, 18});
    const auto table = decoderTable();
    for (int i = 0; i < kDecoderOutputs; ++i)
        add(std::string("Command2_") + std::to_string(table[i].output), Kind::Output,
            std::string(table[i].caption),
            {kOutputX, rowY(i) - 12, kOutputWidth, 24});
    add(std::string("Command2_") + std::to_string(kStopOutput), Kind::Output, translate("Trainer", "強制停止"),
        {kOutputX - 8, 540, kOutputWidth + 16, 26});
    fixed(Kind::Caption, translate("Trainer", "命令レジスタが全ビットHの時クロックを無効にする"),
          {kOutputX - 140, 590, 360, 18});
    fixed(Kind::Digit, std::string("4"), {int(kBusX) + 6, 450, 12, 14});

    fixed(Kind::Caption, translate("Trainer", "マイクロコード ROM"), {kRomX - 8, 4, 200, 18});
    for (int r = 0; r < kRomRows; ++r)
        add(std::string("Command1_") + std::to_string(r), Kind::RomRow, "0" + std::to_string(r) + "H",
            {kRomX, romY(r) - 11, kRomWidth, 22});

    for (int k = 0; k < kSignals; ++k) {
        const std::string_view text = signalCaption(k);
        add(std::string("Label4_") + std::to_string(k), Kind::Signal,
            translate("Trainer", std::string(text).c_str()),
            {int(kLabelX), signalTurnY(k) - 9, 124, 18});
    }
    const std::string_view next = signalCaption(kNextStateLabel);
    add(std::string("Label4_") + std::to_string(kNextStateLabel), Kind::Signal,
        translate("Trainer", std::string(next).c_str()),
        {int(kLabelX), kNextTurnY - 14, 64, 18});
    add(std::string("Text1"), Kind::StateText, std::string("00"),
        {int(kLabelX) + 66, kNextTurnY - 16, 34, 22});

    add(std::string("Command9"), Kind::Button, translate("Trainer", "クロック"), {10, 612, 92, 32});
    add(std::string("Command13"), Kind::Button, translate("Trainer", "リセット"), {110, 612, 92, 32});
    add(std::string("Command14"), Kind::Button, translate("Trainer", "閉じる"),
        {kClientSize.width - 102, 612, 92, 32});
    return c;
}

} // namespace

const std::vector<Control> &controls() {
    static const std::vector<Control> table = buildControls();
    return table;
}

const std::vector<Segment> &segments() {
    static const std::vector<Segment> table = [] {
        Builder b;
        buildMatrix(b);
        buildRom(b);
        buildFixed(b);
        return b.take();
    }();
    return table;
}

const std::map<std::string, std::vector<std::string>> &wireSegments() {
    static const std::map<std::string, std::vector<std::string>> table = [] {
        std::map<std::string, std::vector<std::string>> t;
        for (const Segment &s : segments())
            t[s.wire].push_back(s.name);
        return t;
    }();
    return table;
}

Rect romFrame() {
    return {kRomX - 10, romY(0) - 18, int(kWordEnd) - kRomX + 20,
            romY(kRomRows - 1) - romY(0) + 36};
}

} // namespace zanto::controller_diagram
