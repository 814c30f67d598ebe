// The module zanto-plot.so: plant plots drawn by the plant window's graph code, for a program
// that loads QtGui only when it draws one.
#include "grading/plant_plot.h"
#include "grading/plot_drawer.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace zanto {

namespace {

// Qt's note that it made up a runtime folder says nothing about grading; other messages pass.
void quietRuntimeFolderNote(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

class QtPlotDrawer final : public PlotDrawer {
public:
    // Text needs fonts, and fonts need a QGuiApplication; without a display the offscreen
    // platform serves.
    QtPlotDrawer()
    {
        if (QCoreApplication::instance())
            return;
        qInstallMessageHandler(quietRuntimeFolderNote);
        static int argc = 3;
        static char arg0[] = "zanto-cli", arg1[] = "-platform", arg2[] = "offscreen";
        static char *argv[] = {arg0, arg1, arg2, nullptr};
        m_gui = std::make_unique<QGuiApplication>(argc, argv);
    }

    std::string png(const std::string &title, const std::vector<PlantSample> &samples,
                    const std::optional<TemperatureExpect> &expect) const override
    {
        return plantPlotPng(title, samples, expect).toStdString();
    }

    std::string write(const std::string &path, const std::string &title,
                      const std::vector<PlantSample> &samples,
                      const std::optional<TemperatureExpect> &expect) const override
    {
        return writePlantPlot(QString::fromStdString(path), title, samples, expect).toStdString();
    }

private:
    std::unique_ptr<QGuiApplication> m_gui;
};

} // namespace

} // namespace zanto

extern "C" __attribute__((visibility("default"))) zanto::PlotDrawer *zanto_plot_drawer()
{
    return new zanto::QtPlotDrawer;
}
