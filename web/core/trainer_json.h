#pragma once

#include "trainers/frame/trainer_panel.h"

#include <memory>
#include <optional>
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

// A window's kept values (TrainerPanel::save) as the page keeps them: {"numbers":{name:n},
// "texts":{name:text}}; reading returns nullopt for a text that is no such record, and leaves out
// entries of the wrong type.
std::string trainerStateJson(const trainer::TrainerState &state);
std::optional<trainer::TrainerState> readTrainerState(std::string_view json);

} // namespace zanto::web
