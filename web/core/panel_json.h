#pragma once

#include "core/panel/panel.h"

#include <string>

namespace zanto::web {

// The panel's whole picture as JSON, for the page to paint: {"boxes":{name:text},
// "lamps":[lit lamp names],"lines":[lit line names],"trace":text,"mnemonic":text,
// "status":text,"marked":[names of boxes in a red frame]}. Box texts are hex text; the trace
// has LF line ends without the last one, as the trace box shows it.
std::string panelJson(const Panel &panel);

// The compact window's picture: {"boxes":{name:text},"lamps":[lit Shape10_i],"status","marked"},
// the stop text in Text3 and the mnemonic in Text8.
std::string compactPanelJson(const Panel &panel);
// The compact window's tables: {"size","captions":[{name,text,rect,centred}],
// "boxes":[{name,rect}],"memory":rect,"lamps":[rect of Shape10_i],"runButtons":[{name,rect}]}.
std::string compactDiagramJson();

} // namespace zanto::web
