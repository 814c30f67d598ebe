#pragma once

#include <string>

namespace zanto::web {

// The help window's instruction table: {"instructions":[{"code","mnemonic","effect"}]}, the
// operation code as three binary digits with the address bits, the mnemonic as the mnemonic box
// shows it, what the instruction does; the stop word last.
std::string helpJson();

} // namespace zanto::web
