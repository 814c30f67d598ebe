#pragma once

#include <string>

namespace zanto::web {

// The main window's diagram tables as JSON, for the page to build its picture from:
// {"size":[w,h],"lampSize":n,"controls":[{"name","kind","text","rect":[x,y,w,h]}],
//  "frames":[{"name","rect"}],"lamps":[{"name","rect"}],
//  "segments":[{"name","line":[x1,y1,x2,y2],"width"}],
//  "arrows":[{"shaft","atEnd","left","right"}]}
// Lamps carry the desktop's object names: element i of a row is prefix_i, and a lamp that is a
// row of its own under a name no other row has carries the bare name (Shape11, Shape2).
std::string diagramJson();

} // namespace zanto::web
