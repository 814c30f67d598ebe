#include "simulator/windows/main_diagram_qt.h"

#include <array>

namespace zanto::main_diagram {

QStringList routeLines(const Route &route)
{
    QStringList names;
    for (const char *name : route.lines)
        names << QLatin1String(name);
    return names;
}

const QStringList &pathLines(Path path)
{
    static const std::array<QStringList, kPathCount> byPath = [] {
        std::array<QStringList, kPathCount> result;
        for (const Route &route : routes())
            if (route.path)
                result[static_cast<std::size_t>(*route.path)] = routeLines(route);
        return result;
    }();
    return byPath[static_cast<std::size_t>(path)];
}

} // namespace zanto::main_diagram
