#include "trainers/controller/controller_diagram.h"

#include "common/ui/path_canvas.h"
#include "trainers/controller/controller_tables.h"

#include <QCoreApplication>
#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>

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
constexpr qreal kTrunkX0 = 330;
constexpr qreal kTrunkPitch = 16;
qreal trunkX(int t) {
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
constexpr QRect kOpcodeDecoder{20, 114, 112, 174};
int opcodeY(int k) {
    return 134 + k * 19;
}

// Flags: check boxes at the right of their frames, each wire tapped for its NOT gate.
constexpr int kCarryY = 341;
constexpr int kZeroY = 387;
constexpr qreal kFlagX = 250;
constexpr qreal kTapX = 270;
constexpr QRect kNotCarry{282, 346, 30, 16};
constexpr QRect kNotZero{282, 392, 30, 16};

// State register and its decoder ("デコーダ").
constexpr QRect kStateRegister{10, 420, 176, 30};
constexpr QRect kStateDecoder{40, 474, 116, 104};
int stateY(int s) {
    return 500 + s * 22;
}

// Microcode ROM.
constexpr qreal kBusX = 630;
constexpr int kRomX = 652;
constexpr int kRomWidth = 48;
int romY(int r) {
    return kRowY0 + r * kRowPitch;
}
constexpr qreal kWordEnd = 912;
qreal signalX(int k) {
    return 720 + k * 18;
}
constexpr qreal kNextBit1X = 884; // Line2_5
constexpr qreal kNextBit0X = 900; // Line2_4
constexpr qreal kLabelX = 936;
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
    void line(const QString &wire, QPointF a, QPointF b, qreal width = 2) {
        const int n = ++m_count[wire];
        m_segments.push_back({n == 1 ? wire : wire + QLatin1Char('/') + QString::number(n), wire,
                              QLineF(a, b), width});
    }
    void path(const QString &wire, std::initializer_list<QPointF> points, qreal width = 2) {
        const QPointF *previous = nullptr;
        for (const QPointF &p : points) {
            if (previous)
                line(wire, *previous, p, width);
            previous = &p;
        }
    }
    void dot(const QString &wire, QPointF p) {
        line(wire, p - QPointF(0.5, 0), p + QPointF(0.5, 0), 5);
    }
    void arrow(const QString &wire, QPointF from, QPointF tip) {
        line(wire, from, tip);
        for (const QLineF &stroke : arrowheadStrokes(QLineF(from, tip)))
            line(wire, stroke.p1(), stroke.p2());
    }
    std::vector<Segment> take() { return std::move(m_segments); }

private:
    std::vector<Segment> m_segments;
    std::map<QString, int> m_count;
};

// The heights of a decoder row's inputs (state, opcode, flag), spread around the row's own.
std::vector<qreal> inputYs(int y, int inputs) {
    switch (inputs) {
    case 3:
        return {qreal(y - 7), qreal(y), qreal(y + 7)};
    case 2:
        return {qreal(y - 5), qreal(y + 5)};
    default:
        return {qreal(y)};
    }
}

constexpr qreal kFarAway = 1e9;
// Centre to centre, between a branch and a feeder that runs beside it; below it two lines read
// as one thick one.
constexpr qreal kFeederClearance = 6;

// A feeder runs from the left to its own trunk, so it crosses the branches of every trunk left
// of that one: how close a branch of `trunk` at height y comes to such a feeder.
qreal feederClearance(int trunk, qreal y, const std::array<qreal, kTrunks> &feedY) {
    qreal clearance = kFarAway;
    for (int f = trunk + 1; f < kTrunks; ++f)
        clearance = std::min(clearance, std::abs(feedY[f] - y));
    return clearance;
}

// The order of a row's inputs from top to bottom: state, opcode, flag unless a branch would then
// run along another input's feeder (SHIFT's branch to "04H" lay exactly on the STORE feeder);
// otherwise the order that keeps farthest from every feeder.
std::vector<int> clearOrder(std::size_t inputs,
                            const std::function<qreal(const std::vector<int> &)> &clearance) {
    std::vector<int> order(inputs);
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> best = order;
    qreal bestClearance = clearance(order);
    while (bestClearance < kFeederClearance && std::next_permutation(order.begin(), order.end())) {
        if (const qreal c = clearance(order); c > bestClearance) {
            best = order;
            bestClearance = c;
        }
    }
    return best;
}

void buildMatrix(Builder &b) {
    // Where each trunk is fed, and the rows it reaches.
    std::array<qreal, kTrunks> feedY{};
    feedY[TAdd] = opcodeY(1);
    for (int t = TShift; t <= TJpnz; ++t)
        feedY[t] = opcodeY(t - TShift + 3);
    feedY[TCarry] = kCarryY;
    feedY[TNotCarry] = kNotCarry.center().y() + 1;
    feedY[TZero] = kZeroY;
    feedY[TNotZero] = kNotZero.center().y() + 1;
    for (int s = 0; s < kStates; ++s)
        feedY[TS0 + s] = stateY(s);

    struct Branch {
        int trunk;
        qreal y;
        QString wire;
    };
    std::vector<Branch> branches;
    const auto table = decoderTable();
    for (int i = 0; i < kDecoderOutputs; ++i) {
        const DecoderRow &row = table[i];
        const RowWires &names = kRowWires[i];
        std::vector<Branch> inputs{{TS0 + row.state, 0, QString::fromLatin1(names.state)}};
        if (names.opcode)
            inputs.push_back({opcodeTrunk(row.opcodes), 0, QString::fromLatin1(names.opcode)});
        if (names.flag)
            inputs.push_back({flagTrunk(row.flag), 0, QString::fromLatin1(names.flag)});
        const std::vector<qreal> ys = inputYs(rowY(i), int(inputs.size()));
        const std::vector<int> order = clearOrder(inputs.size(), [&](const std::vector<int> &o) {
            qreal c = kFarAway;
            for (std::size_t k = 0; k < inputs.size(); ++k)
                c = std::min(c, feederClearance(inputs[o[k]].trunk, ys[k], feedY));
            return c;
        });
        for (std::size_t k = 0; k < inputs.size(); ++k)
            branches.push_back({inputs[order[k]].trunk, ys[k], inputs[order[k]].wire});
    }

    for (int t = 0; t < kTrunks; ++t) {
        qreal top = feedY[t];
        qreal bottom = feedY[t];
        for (const Branch &br : branches) {
            if (br.trunk == t) {
                top = std::min(top, br.y);
                bottom = std::max(bottom, br.y);
            }
        }
        const QString wire = QString::fromLatin1(kTrunkWire[t]);
        b.line(wire, QPointF(trunkX(t), top), QPointF(trunkX(t), bottom));
        for (const Branch &br : branches) {
            if (br.trunk != t)
                continue;
            b.line(br.wire, QPointF(trunkX(t), br.y), QPointF(kOutputX, br.y));
            if (br.y > top && br.y < bottom)
                b.dot(br.wire, QPointF(trunkX(t), br.y));
        }
        if (feedY[t] > top && feedY[t] < bottom)
            b.dot(QString::fromLatin1(kFeederWire[t]), QPointF(trunkX(t), feedY[t]));
    }

    // Opcode decoder outputs; ADD, SUB and NAND drive one wire.
    const qreal out = kOpcodeDecoder.right() + 1;
    for (int k = 0; k < 3; ++k)
        b.line(QStringLiteral("Line4_0"), QPointF(out, opcodeY(k)), QPointF(out + 14, opcodeY(k)));
    b.line(QStringLiteral("Line4_0"), QPointF(out + 14, opcodeY(0)), QPointF(out + 14, opcodeY(2)));
    b.line(QStringLiteral("Line4_0"), QPointF(out + 14, feedY[TAdd]),
           QPointF(trunkX(TAdd), feedY[TAdd]));
    for (int t = TShift; t <= TJpnz; ++t)
        b.line(QString::fromLatin1(kFeederWire[t]), QPointF(out, feedY[t]),
               QPointF(trunkX(t), feedY[t]));

    // Flags and their NOT gates.
    auto flag = [&b](const QString &wire, const QString &notInput, const QString &notWire, int y,
                     const QRect &gate, qreal trunk, qreal notTrunk) {
        b.line(wire, QPointF(kFlagX, y), QPointF(trunk, y));
        b.dot(wire, QPointF(kTapX, y));
        const qreal gateY = gate.center().y() + 1;
        b.path(notInput, {QPointF(kTapX, y), QPointF(kTapX, gateY), QPointF(gate.left(), gateY)});
        b.line(notWire, QPointF(gate.right() + 1, gateY), QPointF(notTrunk, gateY));
    };
    flag(QStringLiteral("Line6_0"), QStringLiteral("Line6_3"), QStringLiteral("Line6_4"), kCarryY,
         kNotCarry, trunkX(TCarry), trunkX(TNotCarry));
    flag(QStringLiteral("Line7_0"), QStringLiteral("Line7_2"), QStringLiteral("Line7_3"), kZeroY,
         kNotZero, trunkX(TZero), trunkX(TNotZero));

    // State decoder outputs.
    for (int s = 0; s < kStates; ++s)
        b.line(QString::fromLatin1(kFeederWire[TS0 + s]),
               QPointF(kStateDecoder.right() + 1, stateY(s)), QPointF(trunkX(TS0 + s), stateY(s)));
}

void buildRom(Builder &b) {
    // Decoder outputs onto the microcode address bus.
    const QString bus = QStringLiteral("addressBus");
    for (int i = 0; i < kDecoderOutputs; ++i)
        b.line(bus, QPointF(kOutputX + kOutputWidth, rowY(i)), QPointF(kBusX, rowY(i)));
    b.line(bus, QPointF(kBusX, rowY(0)), QPointF(kBusX, rowY(kDecoderOutputs - 1)), 3);

    int nextState[kRomRows] = {};
    for (const DecoderRow &row : decoderTable())
        nextState[row.address] = row.nextState;

    for (int r = 0; r < kRomRows; ++r) {
        const QString wire = QStringLiteral("Line1_%1").arg(r);
        const qreal y = romY(r);
        b.line(wire, QPointF(kBusX, y), QPointF(kRomX, y));
        b.line(wire, QPointF(kRomX + kRomWidth, y), QPointF(kWordEnd, y));
        if (r > 0 && r < kDecoderOutputs - 1)
            b.dot(wire, QPointF(kBusX, y));
        const std::uint16_t driven = romSignals(r);
        for (int k = 0; k < kSignals; ++k)
            if (driven & (1u << k))
                b.dot(wire, QPointF(signalX(k), y));
        if (nextState[r] & 2)
            b.dot(wire, QPointF(kNextBit1X, y));
        if (nextState[r] & 1)
            b.dot(wire, QPointF(kNextBit0X, y));
    }

    const qreal top = romY(0) - 14;
    for (int k = 0; k < kSignals; ++k) {
        const QString wire = QStringLiteral("Line3_%1").arg(k);
        const int turn = signalTurnY(k);
        b.line(wire, QPointF(signalX(k), top), QPointF(signalX(k), turn));
        b.arrow(wire, QPointF(signalX(k), turn), QPointF(kLabelX - 4, turn));
    }
    b.line(QStringLiteral("Line2_5"), QPointF(kNextBit1X, top), QPointF(kNextBit1X, kNextTurnY));
    b.arrow(QStringLiteral("Line2_5"), QPointF(kNextBit1X, kNextTurnY),
            QPointF(kLabelX - 4, kNextTurnY));
    b.line(QStringLiteral("Line2_4"), QPointF(kNextBit0X, top),
           QPointF(kNextBit0X, kNextTurnY - 10));
    b.arrow(QStringLiteral("Line2_4"), QPointF(kNextBit0X, kNextTurnY - 10),
            QPointF(kLabelX - 4, kNextTurnY - 10));
}

void buildFixed(Builder &b) {
    // Opcode bits into the opcode decoder, and on to the ALU.
    const QString opcodeBus = QStringLiteral("opcodeBus");
    b.arrow(opcodeBus, QPointF(61, 80), QPointF(61, kOpcodeDecoder.top() - 1));
    b.line(opcodeBus, QPointF(55, 104), QPointF(67, 96), 1);
    b.arrow(opcodeBus, QPointF(61, 88), QPointF(104, 88));
    // State register into its decoder.
    const QString stateBus = QStringLiteral("stateBus");
    b.arrow(stateBus, QPointF(98, kStateRegister.bottom() + 1),
            QPointF(98, kStateDecoder.top() - 1));
    b.line(stateBus, QPointF(92, 466), QPointF(104, 458), 1);
    // Clock into the state register.
    b.arrow(QStringLiteral("clock"), QPointF(24, 612), QPointF(24, kStateRegister.bottom() + 2));
    // Width mark of the address bus.
    b.line(QStringLiteral("addressBus"), QPointF(kBusX - 6, 474), QPointF(kBusX + 6, 466), 1);
}

std::vector<Control> buildControls() {
    std::vector<Control> c;
    auto add = [&c](const QString &name, Kind kind, const QString &text, QRect rect) {
        c.push_back({name, kind, text, rect});
    };
    auto fixed = [&add](Kind kind, const QString &text, QRect rect) {
        add(QString(), kind, text, rect);
    };
    // Captions that end where their wire starts.
    auto rightAligned = [&c](Kind kind, const QString &text, QRect rect) {
        c.push_back({QString(), kind, text, rect, Qt::AlignRight | Qt::AlignVCenter});
    };

    // Frames first: they stand beneath the controls they hold.
    fixed(Kind::Frame, QCoreApplication::translate("Trainer", "命令レジスタ"), {10, 6, 256, 80});
    fixed(Kind::Frame, QCoreApplication::translate("Trainer", "オペコード"), {18, 24, 86, 56});
    fixed(Kind::Frame, QCoreApplication::translate("Trainer", "オペランド"), {110, 24, 150, 56});
    fixed(Kind::Frame, QCoreApplication::translate("Trainer", "フラグ"), {136, 292, 130, 116});
    fixed(Kind::Frame, QCoreApplication::translate("Trainer", "キャリー"), {144, 310, 116, 44});
    fixed(Kind::Frame, QCoreApplication::translate("Trainer", "ゼロ"), {144, 356, 116, 44});

    for (int i = 0; i < 3; ++i)
        add(QStringLiteral("Check1_%1").arg(i), Kind::Check, QString(), {28 + i * 26, 48, 18, 18});
    for (int i = 3; i < 8; ++i)
        add(QStringLiteral("Check1_%1").arg(i), Kind::Check, QString(),
            {120 + (i - 3) * 28, 48, 18, 18});
    add(QStringLiteral("Check2"), Kind::Check, QString(), {232, kCarryY - 9, 18, 18});
    add(QStringLiteral("Check3"), Kind::Check, QString(), {232, kZeroY - 9, 18, 18});

    rightAligned(Kind::Digit, QStringLiteral("3"), {40, 94, 12, 14});
    fixed(Kind::Caption, QCoreApplication::translate("Trainer", "ALUへ"), {108, 80, 60, 16});

    fixed(Kind::Box, QStringLiteral("DECODER"), kOpcodeDecoder);
    const char *opcodes[] = {"ADD", "SUB", "NAND", "SHIFT", "LOAD", "STORE", "JPC", "JPNZ"};
    for (int k = 0; k < 8; ++k)
        rightAligned(Kind::Caption, QString::fromLatin1(opcodes[k]),
                     {kOpcodeDecoder.right() - 62, opcodeY(k) - 8, 58, 16});

    fixed(Kind::Box, QStringLiteral("NOT"), kNotCarry);
    fixed(Kind::Box, QStringLiteral("NOT"), kNotZero);

    fixed(Kind::Box, QCoreApplication::translate("Trainer", "ステータス（状態）レジスタ"),
          kStateRegister);
    add(QStringLiteral("Text3"), Kind::StateText, QStringLiteral("00"), {194, 424, 34, 22});
    fixed(Kind::Digit, QStringLiteral("2"), {108, 454, 12, 14});
    fixed(Kind::Box, QCoreApplication::translate("Trainer", "デコーダ"), kStateDecoder);
    for (int s = 0; s < kStates; ++s)
        rightAligned(Kind::Caption, QStringLiteral("S%1").arg(s),
                     {kStateDecoder.right() - 30, stateY(s) - 8, 26, 16});

    fixed(Kind::Caption, QCoreApplication::translate("Trainer", "制御論理回路"),
          {int(kTrunkX0) - 6, 4, 200, 18});
    const auto table = decoderTable();
    for (int i = 0; i < kDecoderOutputs; ++i)
        add(QStringLiteral("Command2_%1").arg(table[i].output), Kind::Output,
            QString::fromUtf8(table[i].caption.data(), qsizetype(table[i].caption.size())),
            {kOutputX, rowY(i) - 12, kOutputWidth, 24});
    add(QStringLiteral("Command2_%1").arg(kStopOutput), Kind::Output,
        QCoreApplication::translate("Trainer", "強制停止"),
        {kOutputX - 8, 540, kOutputWidth + 16, 26});
    fixed(Kind::Caption,
          QCoreApplication::translate("Trainer", "命令レジスタが全ビットHの時クロックを無効にする"),
          {kOutputX - 140, 590, 360, 18});
    fixed(Kind::Digit, QStringLiteral("4"), {int(kBusX) + 6, 450, 12, 14});

    fixed(Kind::Caption, QCoreApplication::translate("Trainer", "マイクロコード ROM"),
          {kRomX - 8, 4, 200, 18});
    for (int r = 0; r < kRomRows; ++r)
        add(QStringLiteral("Command1_%1").arg(r), Kind::RomRow, QStringLiteral("0%1H").arg(r),
            {kRomX, romY(r) - 11, kRomWidth, 22});

    for (int k = 0; k < kSignals; ++k) {
        const std::string_view text = signalCaption(k);
        add(QStringLiteral("Label4_%1").arg(k), Kind::Signal,
            QCoreApplication::translate("Trainer", std::string(text).c_str()),
            {int(kLabelX), signalTurnY(k) - 9, 124, 18});
    }
    const std::string_view next = signalCaption(kNextStateLabel);
    add(QStringLiteral("Label4_%1").arg(kNextStateLabel), Kind::Signal,
        QCoreApplication::translate("Trainer", std::string(next).c_str()),
        {int(kLabelX), kNextTurnY - 14, 64, 18});
    add(QStringLiteral("Text1"), Kind::StateText, QStringLiteral("00"),
        {int(kLabelX) + 66, kNextTurnY - 16, 34, 22});

    add(QStringLiteral("Command9"), Kind::Button,
        QCoreApplication::translate("Trainer", "クロック"), {10, 612, 92, 32});
    add(QStringLiteral("Command13"), Kind::Button,
        QCoreApplication::translate("Trainer", "リセット"), {110, 612, 92, 32});
    add(QStringLiteral("Command14"), Kind::Button, QCoreApplication::translate("Trainer", "閉じる"),
        {kClientSize.width() - 102, 612, 92, 32});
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

const QHash<QString, QStringList> &wireSegments() {
    static const QHash<QString, QStringList> table = [] {
        QHash<QString, QStringList> t;
        for (const Segment &s : segments())
            t[s.wire] << s.name;
        return t;
    }();
    return table;
}

QRect romFrame() {
    return {kRomX - 10, romY(0) - 18, int(kWordEnd) - kRomX + 20,
            romY(kRomRows - 1) - romY(0) + 36};
}

} // namespace zanto::controller_diagram
