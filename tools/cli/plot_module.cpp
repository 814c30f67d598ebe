#include "tools/cli/plot_module.h"

#include "tools/cli/beside_program.h"

#include <dlfcn.h>

#include <filesystem>

namespace zanto {

std::string plotModuleBesideProgram()
{
    return besideProgram(kPlotModuleName);
}

std::unique_ptr<PlotDrawer> loadPlotDrawer(const std::string &path, std::string &error)
{
    // A bare name would be searched for along the library path: only this file is loaded.
    if (!std::filesystem::path(path).is_absolute()) {
        error = std::string("cannot tell where ") + kPlotModuleName + " lies";
        return nullptr;
    }
    // Never closed: Qt's libraries do not take being unloaded while the process goes on.
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char *why = dlerror();
        error = why ? why : "cannot load " + path;
        return nullptr;
    }
    auto *entry = reinterpret_cast<PlotDrawerEntry *>(dlsym(module, kPlotDrawerEntry));
    if (!entry) {
        error = path + " is not the plot module of this zanto-cli (no " + kPlotDrawerEntry + ")";
        return nullptr;
    }
    return std::unique_ptr<PlotDrawer>(entry());
}

} // namespace zanto
