#include "tools/cli/beside_program.h"

#include <filesystem>
#include <system_error>

namespace zanto {

std::string besideProgram(const std::string &name)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string() : (program.parent_path() / name).string();
}

} // namespace zanto
