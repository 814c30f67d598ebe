#pragma once

#include "grading/exercise.h"
#include "grading/machine_run.h"

#include <QImage>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace zanto {

// The plot of one plant run: one band per sweep of the plant window's graph (500 steps, 100 s),
// each drawn by the window's own graph code, with the heater power under it and the range that
// the test expects as two green lines. Text needs a QGuiApplication.
QImage plantPlot(const std::string &title, const std::vector<PlantSample> &samples,
                 const std::optional<TemperatureExpect> &expect);

// Draws the plot and writes it as a PNG in one step: the file is complete or not there.
// Returns the error text, empty on success.
QString writePlantPlot(const QString &path, const std::string &title,
                       const std::vector<PlantSample> &samples,
                       const std::optional<TemperatureExpect> &expect);

} // namespace zanto
