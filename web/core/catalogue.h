#pragma once

#include <string_view>

namespace zanto::web {

// The page's catalogue for the module's own texts (the diagram, the panel, the translator, the
// exercise), as the page passes it: entries of CONTEXT \x04 JAPANESE \0 ENGLISH \0, one after
// another. Installed as the lookup of translate(); an empty catalogue is Japanese again.
void useCatalogue(std::string_view entries);

} // namespace zanto::web
