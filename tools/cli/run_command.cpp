#include "tools/cli/run_command.h"

#include "common/hextext.h"
#include "common/machinecode.h"
#include "common/text/textfile.h"
#include "simulator/machine/engine.h"
#include "simulator/machine/instructions.h"
#include "simulator/run/breakpoints.h"
#include "simulator/run/history.h"
#include "tools/cli/json_writer.h"

#include <charconv>
#include <optional>
#include <ostream>

namespace zanto {

namespace {

struct RunOptions {
    std::string file;
    std::uint8_t input = 0;
    long long maxPhases = 100000;
    bool trace = false;
    bool json = false;
    Breakpoints breaks;
    long long back = 0;
};

// The history holds one record per phase to go back over; beyond this a run would hold
// hundreds of megabytes.
constexpr long long kMostBack = 10'000'000;

enum class Stop { Halt, Limit, Break };

std::optional<unsigned long long> parseNumber(const std::string &text, int base)
{
    unsigned long long value = 0;
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Returns an error text, empty when the arguments are good.
std::string parseOptions(const std::vector<std::string> &args, RunOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--input") {
            const auto text = value();
            const auto number = text ? parseNumber(*text, 16) : std::nullopt;
            if (!number || *number > 0xFF)
                return "--input needs a hexadecimal byte (0 to FF)";
            options.input = static_cast<std::uint8_t>(*number);
        } else if (arg == "--max-phases") {
            const auto text = value();
            const auto number = text ? parseNumber(*text, 10) : std::nullopt;
            if (!number || *number > 1'000'000'000'000ULL)
                return "--max-phases needs a whole number of phases";
            options.maxPhases = static_cast<long long>(*number);
        } else if (arg == "--break") {
            const auto text = value();
            const auto number = text ? parseNumber(*text, 16) : std::nullopt;
            if (!number || *number >= kMemoryWords)
                return "--break needs a hexadecimal address (0 to 1F)";
            options.breaks.set(static_cast<std::size_t>(*number));
        } else if (arg == "--back") {
            const auto text = value();
            const auto number = text ? parseNumber(*text, 10) : std::nullopt;
            if (!number || *number > static_cast<unsigned long long>(kMostBack))
                return "--back needs a whole number of phases up to " + std::to_string(kMostBack);
            options.back = static_cast<long long>(*number);
        } else if (!arg.empty() && arg[0] == '-') {
            return "unknown option " + arg;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            return "more than one FILE given";
        }
    }
    if (options.file.empty())
        return "no FILE given";
    return {};
}

// Prints the trace as it changes. A text that extends the previous one (the two writes of a
// SHIFT trace) prints only what was added.
class ConsoleDisplay : public Display {
public:
    ConsoleDisplay(std::ostream &out, bool enabled) : m_out(out), m_enabled(enabled) {}

    void setTrace(std::string_view text) override
    {
        std::string_view added = text;
        if (!m_trace.empty() && text.starts_with(m_trace))
            added.remove_prefix(m_trace.size());
        m_trace = text;
        if (m_enabled)
            print(added);
    }
    std::string trace() const override { return m_trace; }
    void mnemshow(std::string_view) override {}
    void lightPath(Path) override {}
    void darkenPath(Path) override {}
    void darkenPaths() override {}
    void regrefresh() override {}
    void lightStopLamp() override {}

    void message(std::string_view text)
    {
        if (m_enabled)
            m_out << text << '\n';
    }

private:
    void print(std::string_view text)
    {
        std::string lines;
        for (char c : text)
            if (c != '\r')
                lines += c;
        if (!lines.empty() && lines.back() != '\n')
            lines += '\n';
        m_out << lines;
    }

    std::ostream &m_out;
    bool m_enabled;
    std::string m_trace;
};

} // namespace

int runCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    RunOptions options;
    if (const std::string error = parseOptions(args, options); !error.empty()) {
        err << "zanto-cli run: " << error << '\n' << kRunUsage << '\n';
        return 1;
    }

    const TextFileRead file = readTextFile(QString::fromStdString(options.file));
    if (!file.text) {
        err << "zanto-cli run: cannot read " << options.file << ": "
            << file.error.toStdString() << '\n';
        return 1;
    }
    const MachineCodeResult code = readMachineCode(*file.text);
    if (!code.image) {
        err << "zanto-cli run: " << options.file << ": " << describeEnglish(code) << '\n';
        return 1;
    }

    Memory mem{};
    for (std::size_t i = 0; i < code.image->words.size(); ++i)
        mem[i] = code.image->words[i];
    MachineState state;
    state.inport = options.input;
    ConsoleDisplay display(out, options.trace);
    Engine engine(state, mem, display);

    // What a phase from this state does besides the state itself: a value to the output port,
    // and the PC wrap of a fetch from 1DH or beyond.
    auto storesToOutport = [](const MachineState &s) {
        return !s.fetchphase && s.irOpcode == static_cast<std::uint8_t>(Opcode::St) &&
               s.irAddress == kOutputPortAddress;
    };
    auto wrapsPc = [](const MachineState &s) { return s.fetchphase && s.pc + 1 >= kProgramWords; };

    History history(static_cast<std::size_t>(std::min(options.back, options.maxPhases)));
    long long phases = 0;
    long long pcWraps = 0;
    std::vector<int> outputs;
    Stop stop = Stop::Limit;
    std::uint8_t breakAddress = 0;
    for (;;) {
        if (state.halted) {
            stop = Stop::Halt;
            break;
        }
        if (phases >= options.maxPhases)
            break;
        // Not before the first phase: a run may start at a breakpoint.
        if (phases > 0 && fetchesFromBreakpoint(state, options.breaks)) {
            stop = Stop::Break;
            breakAddress = state.pc;
            break;
        }
        const bool output = storesToOutport(state);
        if (options.back > 0)
            history.record(state, mem);
        const PhaseSummary phase = runWholePhase(engine);
        ++phases;
        if (phase.pcWrapped) {
            ++pcWraps;
            display.message(kPcLimitMessage);
        }
        if (output)
            outputs.push_back(state.outport);
    }

    long long steppedBack = 0;
    while (steppedBack < options.back && !history.empty()) {
        const PhaseRecord phase = history.stepBack(state, mem);
        --phases;
        ++steppedBack;
        if (wrapsPc(phase.before))
            --pcWraps;
        if (storesToOutport(phase.before))
            outputs.pop_back();
    }
    const char *stopName = stop == Stop::Halt ? "halt" : stop == Stop::Break ? "break" : "limit";

    if (options.json) {
        auto flag = [](bool b) { return b ? "true" : "false"; };
        out << "{\"comment\":" << jsonString(code.image->comment) << ",\"stopped\":\""
            << stopName << '"';
        if (options.back > 0)
            out << ",\"stepped_back\":" << steppedBack;
        out << ",\"halted\":" << flag(state.halted) << ",\"phases\":" << phases
            << ",\"pc\":" << int(state.pc) << ",\"acc\":" << int(state.acc)
            << ",\"alu\":" << int(state.alu) << ",\"ir\":" << int(state.ir)
            << ",\"carry\":" << flag(state.carry) << ",\"z\":" << flag(state.z)
            << ",\"fetchphase\":" << flag(state.fetchphase) << ",\"outport\":" << int(state.outport)
            << ",\"outputs\":[";
        for (std::size_t i = 0; i < outputs.size(); ++i)
            out << (i ? "," : "") << outputs[i];
        out << "],\"pc_wraps\":" << pcWraps << ",\"mem\":[";
        for (int i = 0; i < kMemoryWords; ++i)
            out << (i ? "," : "") << int(mem[i]);
        out << "]}\n";
    } else {
        const long long ran = phases + steppedBack;
        if (stop == Stop::Halt)
            out << "stopped at FFH after " << ran << " phases\n";
        else if (stop == Stop::Break)
            out << "stopped at breakpoint " << (breakAddress < 0x10 ? "0" : "")
                << hexText(breakAddress) << "H after " << ran << " phases\n";
        else
            out << "phase limit reached after " << ran << " phases\n";
        if (options.back > 0)
            out << "stepped back " << steppedBack << " phases, to the state after " << phases
                << " phases\n";
        out << "PC=" << hexText(state.pc) << " ACC=" << hexText(state.acc)
            << " ALU=" << hexText(state.alu) << " IR=" << hexText(state.ir)
            << " CARRY=" << state.carry << " Z=" << state.z
            << " OUT=" << hexText(state.outport) << " PC wraps=" << pcWraps << '\n';
        out << "outputs:";
        for (int value : outputs)
            out << ' ' << hexText(static_cast<unsigned>(value));
        out << '\n';
    }
    return stop == Stop::Halt ? 0 : stop == Stop::Break ? 4 : 2;
}

} // namespace zanto
