#include "tools/cli/run_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
