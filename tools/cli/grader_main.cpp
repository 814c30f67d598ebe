// zanto-grader: `zanto-cli grade` and `zanto-cli exercise`, which zanto-cli hands over to this
// program with its own arguments (zanto-cli grade ... runs as zanto-grader grade ...).
#include "common/files/file_size_limit.h"
#include "tools/cli/exercise_command.h"
#include "tools/cli/grade_command.h"

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    zanto::ignoreFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string command = args.empty() ? std::string() : args.front();
    if (!args.empty())
        args.erase(args.begin());

    if (command == "exercise")
        return zanto::exerciseCommand(args, std::cout, std::cerr);
    if (command == "grade")
        return zanto::gradeCommand(args, std::cout, std::cerr, {isatty(STDERR_FILENO) == 1});

    std::cerr << zanto::kGradeUsage << "\n"
              << "       " << (zanto::kExerciseUsage + 7) << "\n";
    return 1;
}
