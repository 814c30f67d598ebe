#pragma once

#include "grading/exercise.h"
#include "grading/machine_run.h"

#include <optional>
#include <string>
#include <vector>

namespace zanto {

// Draws the plant plots of a grading run. Drawing needs QtGui, its fonts and what they bring
// (some thirty libraries, more than the rest of zanto-cli's start), so zanto-cli loads it from
// the module zanto-plot.so only when a plot is drawn; run and asm never load it.
class PlotDrawer {
public:
    virtual ~PlotDrawer() = default;

    // The plot as the bytes of a PNG file, as plantPlotPng draws it; empty if not encoded.
    virtual std::string png(const std::string &title, const std::vector<PlantSample> &samples,
                            const std::optional<TemperatureExpect> &expect) const = 0;

    // Draws the plot and writes it whole as a PNG; the error text, empty on success.
    virtual std::string write(const std::string &path, const std::string &title,
                              const std::vector<PlantSample> &samples,
                              const std::optional<TemperatureExpect> &expect) const = 0;
};

// The module's one exported function, found by this name: a new drawer, which owns what text
// needs (a QGuiApplication on the offscreen platform) until it is deleted. Called on the thread
// that deletes it, before any other thread draws.
inline constexpr const char *kPlotDrawerEntry = "zanto_plot_drawer";
using PlotDrawerEntry = PlotDrawer *();

// The module's file name, looked up beside the program.
inline constexpr const char *kPlotModuleName = "zanto-plot.so";

} // namespace zanto
