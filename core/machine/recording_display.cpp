#include "core/machine/recording_display.h"

namespace zanto {

void RecordingDisplay::setTrace(std::string_view text)
{
    m_trace = text;
    calls.push_back("trace " + m_trace);
}

void RecordingDisplay::mnemshow(std::string_view text)
{
    calls.push_back("mnem " + std::string(text));
}

void RecordingDisplay::lightPath(Path path)
{
    calls.push_back("light " + std::string(pathName(path)));
}

void RecordingDisplay::darkenPath(Path path)
{
    calls.push_back("dark " + std::string(pathName(path)));
}

void RecordingDisplay::darkenPaths()
{
    calls.push_back("darken");
}

void RecordingDisplay::regrefresh()
{
    calls.push_back("refresh");
}

void RecordingDisplay::lightStopLamp()
{
    calls.push_back("stop");
}

} // namespace zanto
