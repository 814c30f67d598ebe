#pragma once

#include "trainers/frame/trainer_panel.h"

#include <memory>
#include <string>
#include <string_view>

namespace zanto::web {

// The trainer of a program name ("ALU"), as the simulator's "パーツ" menu starts it; nullptr for
// a name that is none.
std::unique_ptr<trainer::TrainerPanel> makeTrainer(std::string_view program);

// The window's tables for the page: {"program","caption","size":[w,h],"close",
// "controls":[{"name","kind","text","rect":[x,y,w,h],"label"}], "tabOrder":[names in reading order],
// "lines":[{"name","line":[x1,y1,x2,y2],"heads":[[..],[..]]}], "outlines":[{"name","rect"}]}.
std::string trainerLayoutJson(std::string_view program, const trainer::TrainerPanel &panel);

// What the window shows: {"lamps":[lit],"boxes":{name:text},"lines":[lit],"selected":[..],
// "ticked":[..]}.
std::string trainerSceneJson(const trainer::Scene &scene);

} // namespace zanto::web
