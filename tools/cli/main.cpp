// zanto-cli: the machine without windows, for scripts, tests and teachers' checks.
#include "common/text/file_size_limit.h"
#include "tools/cli/asm_command.h"
#include "tools/cli/exercise_command.h"
#include "tools/cli/grade_command.h"
#include "tools/cli/run_command.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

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
    if (command == "exercise")
        return zanto::exerciseCommand(args, std::cout, std::cerr);
    if (command == "grade")
        return zanto::gradeCommand(args, std::cout, std::cerr, {isatty(STDERR_FILENO) == 1});

    std::cerr << zanto::kRunUsage << "\n"
              << "       zanto-cli asm [--json] FILE.asm\n"
              << "       " << (zanto::kGradeUsage + 7) << "\n"
              << "       " << (zanto::kExerciseUsage + 7) << "\n";
    return 1;
}
