#include "tools/cli/run_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

using namespace zanto;

namespace {

class RunCommand : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("zanto-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Like program(), under a name of its own, for tests that need several files at once.
    std::string namedProgram(const std::string &name,
                             std::initializer_list<std::pair<int, int>> words)
    {
        const std::string path = program(words);
        const std::string named = (m_dir / name).string();
        std::filesystem::rename(path, named);
        return named;
    }

    std::string file(const std::string &name, const std::string &bytes)
    {
        const auto path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // A machine-code file from a comment and words, word i at address i.
    std::string program(std::initializer_list<std::pair<int, int>> words)
    {
        std::vector<int> mem(30, 0);
        for (auto [address, word] : words)
            mem[address] = word;
        std::ostringstream text;
        text << "test program\r\n";
        for (int w : mem)
            text << std::hex << std::uppercase << w << "\r\n";
        return file("prog.hex", text.str());
    }

    int run(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        return runCommand(args, out, err);
    }

    std::ostringstream out, err;

private:
    std::filesystem::path m_dir;
};

} // namespace

TEST_F(RunCommand, CountDownLoopWithJpnz)
{
    // LD 06; SUB 07; ST 1FH; JPNZ 01; HALT; data 3 and 1.
    const auto path = program({{0, 0x86}, {1, 0x27}, {2, 0xBF}, {3, 0xE1}, {4, 0xFF}, {6, 3}, {7, 1}});
    EXPECT_EQ(run({path, "--json"}), 0);
    const std::string json = out.str();
    EXPECT_NE(json.find("\"halted\":true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"outputs\":[2,1,0]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"pc\":5,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"z\":true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"comment\":\"test program\""), std::string::npos) << json;
    // 1 LD + 3 x (SUB, ST, JPNZ) + the stop fetch: 11 fetches, 10 executes.
    EXPECT_NE(json.find("\"phases\":21,"), std::string::npos) << json;
}

TEST_F(RunCommand, ShiftAndAddMultiply)
{
    // R = A x B by shifting B right and A left, adding A into R when the shifted-out bit is 1.
    const auto path = program({{0x00, 0x99}, {0x01, 0x7F}, {0x02, 0xB9}, {0x03, 0xCB},
                               {0x04, 0x98}, {0x05, 0x60}, {0x06, 0xB8}, {0x07, 0x99},
                               {0x08, 0x1D}, {0x09, 0xE0}, {0x0A, 0xFF}, {0x0B, 0x9A},
                               {0x0C, 0x18}, {0x0D, 0xBA}, {0x0E, 0xE4}, {0x0F, 0xC4},
                               {0x18, 13}, {0x19, 11}});
    EXPECT_EQ(run({path, "--json"}), 0);
    const std::string json = out.str();
    // Mem[1AH] holds 13 x 11 = 143; the multiplier has been shifted down to 0 and the
    // multiplicand up to 13 x 16 = 208.
    EXPECT_NE(json.find("\"mem\":[153,127,185,203,152,96,184,153,29,224,255,154,24,186,228,196,"
                        "0,0,0,0,0,0,0,0,208,0,143,0,0,0,0,0]"),
              std::string::npos)
        << json;
}

TEST_F(RunCommand, InputPortToOutputPort)
{
    const auto path = program({{0, 0x9E}, {1, 0xBF}, {2, 0xFF}});
    EXPECT_EQ(run({path, "--input", "5a", "--json"}), 0);
    EXPECT_NE(out.str().find("\"outport\":90,\"outputs\":[90]"), std::string::npos) << out.str();
    // Without --json a person reads a summary.
    EXPECT_EQ(run({path, "--input", "A5"}), 0);
    EXPECT_NE(out.str().find("stopped at FFH"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("OUT=A5"), std::string::npos) << out.str();
}

TEST_F(RunCommand, PhaseLimitAndPcWraps)
{
    const auto path = program({}); // thirty ADD 00H: runs for ever, wrapping
    EXPECT_EQ(run({path, "--max-phases", "130", "--json"}), 2);
    EXPECT_NE(out.str().find("\"halted\":false,\"phases\":130,"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"pc_wraps\":2,"), std::string::npos) << out.str();

    EXPECT_EQ(run({path, "--max-phases", "61", "--trace"}), 2);
    const std::string trace = out.str();
    EXPECT_NE(trace.find("[フェッチサイクル]\nIR <- M(PC)\n命令判別 \nPC <- PC + 1 \n"),
              std::string::npos);
    EXPECT_NE(trace.find("PCの値がメモリ領域を越えました．\n"), std::string::npos);
}

TEST_F(RunCommand, TracePrintsEachPhaseAsItHappens)
{
    const auto path = program({{0, 0x7F}, {1, 0xFF}});
    EXPECT_EQ(run({path, "--trace"}), 0);
    const std::string trace = out.str();
    // The SHIFT heading once, then its direction; the stop after the fetch of FFH.
    EXPECT_NE(trace.find("[SHIFT命令実行]\n ACC <- ACC RIGHT SHIFT\n[フェッチサイクル]"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("PC <- PC + 1 \n[強制停止]\n"), std::string::npos) << trace;
}

TEST_F(RunCommand, RefusesBadFilesAndArgumentsWithAMessage)
{
    const auto good = program({{0, 0xFF}});
    const std::vector<std::vector<std::string>> cases = {
        {},
        {good, "--input"},
        {good, "--input", "100"},
        {good, "--input", "zz"},
        {good, "--max-phases", "-3"},
        {good, "--max-phases", "ten"},
        {good, "--verbose"},
        {good, good},
        {file("missing-dir-name", "") + "/nothing.hex"},
        {file("empty.hex", "")},
        {file("binary.hex", std::string("\x7F" "ELF\0\0\0\x01\x02", 9))},
        {file("big.hex", "c\r\n1FF\r\n")},
        {file("long.hex", "c\r\n" + std::string(1 << 20, '0'))},
    };
    for (const auto &args : cases) {
        EXPECT_EQ(run(args), 1) << (args.empty() ? "(no arguments)" : args.back());
        EXPECT_NE(err.str(), "");
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_NE(err.str().find("line 2"), std::string::npos) << err.str();
}

namespace {

// The JSON of a run without how it stopped and how far it stepped back, which differ by design
// between a run stepped back and a shorter run.
std::string stateOnly(std::string json)
{
    static const std::regex how(R"re("stopped":"[a-z]+",("stepped_back":[0-9]+,)?)re");
    return std::regex_replace(json, how, "");
}

long long phasesOf(const std::string &json)
{
    std::smatch m;
    static const std::regex phases(R"re("phases":([0-9]+),)re");
    return std::regex_search(json, m, phases) ? std::stoll(m[1]) : -1;
}

} // namespace

TEST_F(RunCommand, BreakStopsBeforeAFetchFromTheAddress)
{
    // LD 06; ST 1FH; SUB 07; JPNZ 01; ST 1FH; HALT; data 5 and 1, as examples/countdown.
    const auto countdown = namedProgram(
        "countdown.hex",
        {{0, 0x86}, {1, 0xBF}, {2, 0x27}, {3, 0xE1}, {4, 0xBF}, {5, 0xFF}, {6, 5}, {7, 1}});
    const auto jumpToZero = namedProgram("jump.hex", {{0, 0xE0}}); // JPNZ 00, Z clear: for ever
    const struct {
        std::string name;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> shown;
    } rows[] = {
        {"first fetch from 03H", {countdown, "--break", "3", "--json"}, 4,
         {"\"stopped\":\"break\"", "\"phases\":6,\"pc\":3,", "\"fetchphase\":true",
          "\"outputs\":[5]"}},
        {"the earlier of two", {countdown, "--break", "4", "--break", "03", "--json"}, 4,
         {"\"phases\":6,\"pc\":3,"}},
        {"reached only after the loop", {countdown, "--break", "4", "--json"}, 4,
         {"\"phases\":32,\"pc\":4,", "\"outputs\":[5,4,3,2,1]"}},
        {"never reached", {countdown, "--break", "1A", "--json"}, 0,
         {"\"stopped\":\"halt\"", "\"halted\":true"}},
        {"not before the first phase", {jumpToZero, "--break", "0", "--json"}, 4,
         {"\"phases\":2,\"pc\":0,"}},
        {"phase limit first", {jumpToZero, "--break", "0", "--max-phases", "2", "--json"}, 2,
         {"\"stopped\":\"limit\"", "\"phases\":2,"}},
        {"summary", {countdown, "--break", "3"}, 4, {"stopped at breakpoint 03H after 6 phases\n"}},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(run(row.args), row.status) << row.name;
        for (const std::string &text : row.shown)
            EXPECT_NE(out.str().find(text), std::string::npos) << row.name << ": " << out.str();
    }
}

// A run stepped back j phases reports what a run of j phases fewer reports: registers, memory,
// output values and PC wraps. Programs from the examples' kind and random ones, seeded.
TEST_F(RunCommand, BackEqualsAShorterRun)
{
    std::vector<std::string> programs = {
        namedProgram("countdown.hex", {{0, 0x86}, {1, 0xBF}, {2, 0x27}, {3, 0xE1}, {4, 0xBF},
                                       {5, 0xFF}, {6, 5}, {7, 1}}),
        namedProgram("adds.hex", {}), // thirty ADD 00H: wraps PC every 60 phases
    };
    std::mt19937 rng(12);
    for (int p = 0; p < 12; ++p) {
        std::ostringstream text;
        text << "random " << p << "\r\n";
        for (int i = 0; i < 30; ++i)
            text << std::hex << std::uppercase << (rng() % 100 < 2 ? 0xFF : rng() & 0xFF) << "\r\n";
        programs.push_back(file("random" + std::to_string(p) + ".hex", text.str()));
    }
    for (const std::string &path : programs) {
        for (auto [k, j] : {std::pair{0, 3}, {1, 1}, {40, 7}, {130, 61}, {300, 300}, {500, 1000}}) {
            const std::string input = std::to_string(rng() % 256);
            char hexInput[8];
            std::snprintf(hexInput, sizeof hexInput, "%X", static_cast<unsigned>(std::stoi(input)));
            run({path, "--input", hexInput, "--max-phases", std::to_string(k), "--back",
                 std::to_string(j), "--json"});
            const std::string back = out.str();
            const long long after = phasesOf(back);
            ASSERT_GE(after, 0) << back;
            run({path, "--input", hexInput, "--max-phases", std::to_string(after), "--json"});
            EXPECT_EQ(stateOnly(back), stateOnly(out.str())) << path << " k=" << k << " j=" << j;
            EXPECT_NE(back.find("\"stepped_back\":"), std::string::npos);
        }
    }
}

TEST_F(RunCommand, BackToTheStartAtMost)
{
    const auto path = program({{0, 0x9E}, {1, 0xBF}, {2, 0xFF}}); // LD 1EH; ST 1FH; HALT
    // Five phases run: the fetch and execute of LD and of ST, the fetch of FFH.
    EXPECT_EQ(run({path, "--input", "5A", "--back", "1", "--json"}), 0);
    EXPECT_NE(out.str().find("\"stopped\":\"halt\",\"stepped_back\":1,\"halted\":false,"
                             "\"phases\":4,"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\"outport\":90,\"outputs\":[90]"), std::string::npos) << out.str();
    EXPECT_EQ(run({path, "--input", "5A", "--back", "2", "--json"}), 0);
    EXPECT_NE(out.str().find("\"phases\":3,\"pc\":2,\"acc\":90,"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\"outport\":0,\"outputs\":[]"), std::string::npos) << out.str();
    EXPECT_EQ(run({path, "--input", "5A", "--back", "9", "--json"}), 0);
    EXPECT_NE(out.str().find("\"stepped_back\":5,\"halted\":false,\"phases\":0,\"pc\":0,"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("\"outport\":0,\"outputs\":[]"), std::string::npos) << out.str();
    EXPECT_EQ(run({path, "--back", "1"}), 0);
    EXPECT_NE(out.str().find("stepped back 1 phases, to the state after 4 phases\n"),
              std::string::npos)
        << out.str();
}

TEST_F(RunCommand, RefusesBadBreakAndBackArguments)
{
    const auto good = program({{0, 0xFF}});
    const std::vector<std::vector<std::string>> cases = {
        {good, "--break"},           {good, "--break", "20"},    {good, "--break", "g"},
        {good, "--break", "-1"},     {good, "--back"},           {good, "--back", "-1"},
        {good, "--back", "1e3"},     {good, "--back", "10000001"},
    };
    for (const auto &args : cases) {
        EXPECT_EQ(run(args), 1) << args.back();
        EXPECT_NE(err.str(), "");
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(RunCommand, AProgramThatStoresForEverPrintsTheFirstOutputsAndTheirCount)
{
    // LD 03; L: ST 1FH; JPNZ L; data 1: an output every four phases, at phases 4, 8, 12, ...
    const auto path = program({{0, 0x83}, {1, 0xBF}, {2, 0xE1}, {3, 1}});
    EXPECT_EQ(run({path, "--max-phases", "1000000", "--json"}), 2);
    const std::string json = out.str();
    EXPECT_NE(json.find("\"outputs_in_all\":250000,"), std::string::npos) << json.substr(0, 200);
    const auto outputs = json.find("\"outputs\":[");
    const auto end = json.find(']', outputs);
    ASSERT_NE(outputs, std::string::npos);
    EXPECT_EQ(std::count(json.begin() + outputs, json.begin() + end, '1'), 100000);
    EXPECT_EQ(run({path, "--max-phases", "1000000"}), 2);
    EXPECT_NE(out.str().find(" 1 ... (250000 in all)\n"), std::string::npos);
    // A run within the limit prints every output and no count.
    EXPECT_EQ(run({path, "--max-phases", "41", "--json"}), 2);
    EXPECT_NE(out.str().find("\"outputs\":[1,1,1,1,1,1,1,1,1,1],\"pc_wraps\""), std::string::npos)
        << out.str();
}
