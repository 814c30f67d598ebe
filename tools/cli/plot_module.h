#pragma once

#include "grading/plot_drawer.h"

#include <memory>
#include <string>

namespace zanto {

// zanto-plot.so beside the program as it really lies (the link /usr/bin/zanto-cli resolved).
std::string plotModuleBesideProgram();

// The plot drawer of the module at `path`, loaded now; null, with `error` saying why (no such
// file, a module of another build), when it cannot be. The module stays loaded to the end.
std::unique_ptr<PlotDrawer> loadPlotDrawer(const std::string &path, std::string &error);

} // namespace zanto
