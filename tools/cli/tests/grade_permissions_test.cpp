// A class folder as an ordinary user sees it: a subfolder that cannot be entered and a file that
// cannot be read are rows with their reason, beside a dangling link and a pipe, and the run does
// not end in full marks. Run as an ordinary user (root reads everything).
#include "tools/cli/grade_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using testing::HasSubstr;

namespace fs = std::filesystem;

TEST(GradePermissions, EntriesThatCannotBeReadAreRowsAndTheRunLosesPoints)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file; this test runs as an ordinary user";
    const fs::path dir = fs::temp_directory_path() / "zanto-grade-permissions";
    fs::remove_all(dir);
    fs::create_directories(dir / "class/locked");
    std::ofstream(dir / "halt.json")
        << R"({"tests": [{"name": "stops", "expect": {"halted": true}}]})";
    for (const char *name : {"class/ok.asm", "class/locked/hidden.asm", "class/secret.asm"})
        std::ofstream(dir / name) << ";halt\r\nHALT\r\n";
    fs::create_symlink("gone.asm", dir / "class/dangling.asm");
    ASSERT_EQ(mkfifo((dir / "class/pipe.hex").c_str(), 0600), 0);
    ASSERT_EQ(chmod((dir / "class/locked").c_str(), 0), 0);
    ASSERT_EQ(chmod((dir / "class/secret.asm").c_str(), 0), 0);

    std::ostringstream out, err;
    const int status =
        zanto::gradeCommand({(dir / "halt.json").string(), (dir / "class").string()}, out, err);
    chmod((dir / "class/locked").c_str(), 0700);
    fs::remove_all(dir);

    EXPECT_EQ(status, 1) << out.str() << err.str();
    const std::string table = out.str();
    using testing::ContainsRegex;
    EXPECT_THAT(table, ContainsRegex("class/ok.asm +1 +1\n"));
    EXPECT_THAT(table, ContainsRegex("class/locked +0 +1  error: cannot enter the folder: "
                                     "Permission denied\n"));
    EXPECT_THAT(table,
                ContainsRegex("class/secret.asm +0 +1  error: cannot read: Permission denied\n"));
    EXPECT_THAT(
        table, ContainsRegex("class/dangling.asm +0 +1  error: dangling link \\(to gone.asm\\)\n"));
    EXPECT_THAT(table, ContainsRegex("class/pipe.hex +0 +1  error: a pipe, not a regular file\n"));
    EXPECT_THAT(table, testing::Not(HasSubstr("hidden.asm")));
}
