#pragma once

#include <string>

namespace zanto {

// The file `name` in the folder of the running program as it really lies (the link
// /usr/bin/zanto-cli resolved); empty when the program's own path cannot be told.
std::string besideProgram(const std::string &name);

} // namespace zanto
