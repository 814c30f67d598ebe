#include "tools/cli/run_command.h"

#include "common/files/text_file.h"
#include "common/hextext.h"
#include "common/machinecode.h"
#include "core/history/breakpoints.h"
#include "core/machine/engine.h"
#include "core/machine/instructions.h"
#include "devices/plant/plant_model.h"
#include "grading/json_writer.h"
#include "grading/machine_run.h"

#include <array>
#include <charconv>
#include <cmath>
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
    bool stats = false;
    std::optional<double> plantSeconds; // --device plant[:SECONDS]
    Breakpoints breaks;
    long long back = 0;
};

// The history holds one record per phase to go back over; beyond this a run would hold
// hundreds of megabytes.
constexpr long long kMostBack = 10'000'000;

// Output values printed: a program that stores in a loop for a trillion phases would otherwise
// hold every value, and no one reads more than these. The count is told in full.
constexpr std::size_t kMostOutputs = 100'000;

// The operations by code, as --stats names them.
constexpr std::array<const char *, 8> kOpcodeNames = {"ADD", "SUB", "NAND", "SHIFT",
                                                      "LD",  "ST",  "JPC",  "JPNZ"};

inline constexpr double kDefaultPlantSeconds = 60.0;
inline constexpr double kMaxPlantSeconds = 24.0 * 3600.0;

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
        } else if (arg == "--stats") {
            options.stats = true;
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
        } else if (arg == "--device") {
            const auto text = value();
            if (!text || !text->starts_with("plant"))
                return "--device needs plant or plant:SECONDS";
            double seconds = kDefaultPlantSeconds;
            if (*text != "plant") {
                if ((*text)[5] != ':')
                    return "--device needs plant or plant:SECONDS";
                const std::string number = text->substr(6);
                const char *end = number.data() + number.size();
                auto [ptr, ec] = std::from_chars(number.data(), end, seconds);
                if (number.empty() || ec != std::errc() || ptr != end || !std::isfinite(seconds))
                    return "--device plant:SECONDS needs a number of seconds";
            }
            if (seconds < 0.2 || seconds > kMaxPlantSeconds)
                return "--device plant:SECONDS needs 0.2 to 86400 seconds";
            options.plantSeconds = seconds;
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

    const files::TextFileRead file = files::readTextFile(options.file);
    if (!file.text) {
        err << "zanto-cli run: cannot read " << options.file << ": " << file.englishError << '\n';
        return 1;
    }
    const MachineCodeResult code = readMachineCode(*file.text);
    if (!code.image) {
        err << "zanto-cli run: " << options.file << ": " << describeEnglish(code) << '\n';
        return 1;
    }

    RunSetup setup;
    for (std::size_t i = 0; i < code.image->words.size(); ++i)
        setup.mem[i] = code.image->words[i];
    setup.input = options.input;
    setup.maxPhases = options.maxPhases;
    setup.breaks = options.breaks;
    setup.back = options.back;
    setup.keptOutputs = kMostOutputs;
    if (options.plantSeconds)
        setup.plant = PlantSetup{std::llround(*options.plantSeconds * 1000.0 / kPlantTickMs)};
    ConsoleDisplay display(out, options.trace);
    const RunResult run =
        runMachine(setup, display, [&display] { display.message(kPcLimitMessage); });
    const MachineState &state = run.state;
    const Memory &mem = run.mem;
    const long long phases = run.phases;
    const long long pcWraps = run.pcWraps;
    const std::vector<std::uint8_t> &outputs = run.outputs;
    static constexpr const char *kEndNames[] = {"halt", "limit", "break", "time"};
    const char *endName = kEndNames[static_cast<int>(run.end)];

    if (options.json) {
        auto flag = [](bool b) { return b ? "true" : "false"; };
        out << "{\"comment\":" << jsonString(code.image->comment) << ",\"stopped\":\"" << endName
            << '"';
        if (options.back > 0)
            out << ",\"stepped_back\":" << run.steppedBack;
        out << ",\"halted\":" << flag(state.halted) << ",\"phases\":" << phases
            << ",\"pc\":" << int(state.pc) << ",\"acc\":" << int(state.acc)
            << ",\"alu\":" << int(state.alu) << ",\"ir\":" << int(state.ir)
            << ",\"carry\":" << flag(state.carry) << ",\"z\":" << flag(state.z)
            << ",\"fetchphase\":" << flag(state.fetchphase) << ",\"outport\":" << int(state.outport)
            << ",\"outputs\":[";
        for (std::size_t i = 0; i < outputs.size(); ++i)
            out << (i ? "," : "") << int(outputs[i]);
        out << ']';
        if (run.outputCount > static_cast<long long>(outputs.size()))
            out << ",\"outputs_in_all\":" << run.outputCount;
        out << ",\"pc_wraps\":" << pcWraps;
        if (options.stats) {
            out << ",\"stats\":{\"phases\":" << run.counts.phases
                << ",\"instructions\":" << run.counts.instructions;
            for (std::size_t op = 0; op < kOpcodeNames.size(); ++op)
                out << ",\"" << kOpcodeNames[op] << "\":" << run.counts.byOpcode[op];
            out << '}';
        }
        out << ",\"mem\":[";
        for (int i = 0; i < kMemoryWords; ++i)
            out << (i ? "," : "") << int(mem[i]);
        out << ']';
        if (setup.plant) {
            out << ",\"plant\":{\"seconds\":" << run.plant.back().timeS
                << ",\"temperature\":" << formatTenths(run.plant.back().T) << ",\"series\":[";
            for (std::size_t i = 0; i < run.plant.size(); ++i) {
                const PlantSample &sample = run.plant[i];
                out << (i ? "," : "") << "{\"time_s\":" << sample.timeS << ",\"T\":" << sample.T
                    << ",\"heater\":" << int(sample.heater) << '}';
            }
            out << "]}";
        }
        out << "}\n";
    } else {
        const long long ran = phases + run.steppedBack;
        switch (run.end) {
        case RunEnd::Break:
            out << "stopped at breakpoint " << (run.breakAddress < 0x10 ? "0" : "")
                << hexText(run.breakAddress) << "H after " << ran << " phases\n";
            break;
        case RunEnd::Halt:
        case RunEnd::Limit:
        case RunEnd::Time:
            // A device run has always reported its machine this way.
            out << (run.end == RunEnd::Halt || (run.end == RunEnd::Time && state.halted)
                        ? "stopped at FFH"
                        : "phase limit reached")
                << " after " << ran << " phases\n";
            break;
        }
        if (options.back > 0)
            out << "stepped back " << run.steppedBack << " phases, to the state after " << phases
                << " phases\n";
        out << "PC=" << hexText(state.pc) << " ACC=" << hexText(state.acc)
            << " ALU=" << hexText(state.alu) << " IR=" << hexText(state.ir)
            << " CARRY=" << state.carry << " Z=" << state.z << " OUT=" << hexText(state.outport)
            << " PC wraps=" << pcWraps << '\n';
        out << "outputs:";
        for (int value : outputs)
            out << ' ' << hexText(static_cast<unsigned>(value));
        if (run.outputCount > static_cast<long long>(outputs.size()))
            out << " ... (" << run.outputCount << " in all)";
        out << '\n';
        if (setup.plant) {
            const PlantSample &last = run.plant.back();
            out << "plant after " << last.timeS << " s: T=" << formatTenths(last.T)
                << " degrees, heater " << hexText(last.heater) << "H\n";
        }
        if (options.stats) {
            out << "ran " << run.counts.instructions << " instructions in " << run.counts.phases
                << " phases:";
            for (std::size_t op = 0; op < kOpcodeNames.size(); ++op)
                out << ' ' << kOpcodeNames[op] << '=' << run.counts.byOpcode[op];
            out << '\n';
        }
    }
    if (run.end == RunEnd::Break)
        return 4;
    // A device run ends when its time is up, which is the run's normal end.
    if (setup.plant)
        return 0;
    return run.end == RunEnd::Halt ? 0 : 2;
}

} // namespace zanto
