// zanto-cli: the machine without windows, for scripts, tests and teachers' checks. run and asm
// are plain C++ and start without Qt; grade and exercise, which read and write through Qt, live
// in the program zanto-grader beside this one, which takes the process over for them.
#include "common/files/file_size_limit.h"
#include "tools/cli/asm_command.h"
#include "tools/cli/beside_program.h"
#include "tools/cli/exercise_command.h"
#include "tools/cli/grade_command.h"
#include "tools/cli/grader_program.h"
#include "tools/cli/run_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Replaces this process by the grader with the same arguments, so that its output, exit status
// and signals are the command's own. Returns only when it cannot be started.
int runGrader(char **argv)
{
    const std::string grader = zanto::besideProgram(zanto::kGraderProgram);
    if (!grader.empty())
        execv(grader.c_str(), argv);
    const int error = errno;
    std::cerr << "zanto-cli " << argv[1] << ": cannot start "
              << (grader.empty() ? std::string(zanto::kGraderProgram) : grader) << ": "
              << (grader.empty() ? "the program's own folder is unknown" : std::strerror(error))
              << "; zanto-cli " << argv[1] << " needs it installed beside zanto-cli\n";
    return zanto::kGraderMissing;
}

} // namespace

int main(int argc, char **argv)
{
    zanto::ignoreFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string command = args.empty() ? std::string() : args.front();
    if (!args.empty())
        args.erase(args.begin());

    if (command == "run")
        return zanto::runCommand(args, std::cout, std::cerr);
    if (command == "asm")
        return zanto::asmCommand(args);
    if (command == "exercise" || command == "grade")
        return runGrader(argv);

    std::cerr << zanto::kRunUsage << "\n"
              << "       zanto-cli asm [--json] FILE.asm\n"
              << "       " << (zanto::kGradeUsage + 7) << "\n"
              << "       " << (zanto::kExerciseUsage + 7) << "\n";
    return 1;
}
