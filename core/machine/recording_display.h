#pragma once

#include "core/machine/display.h"

#include <string>
#include <vector>

namespace zanto {

// Records each display call as one line: "trace <text>", "mnem <text>", "light <path>",
// "dark <path>", "darken", "refresh", "stop". The trace text is kept, as a trace box would.
class RecordingDisplay : public Display {
public:
    void setTrace(std::string_view text) override;
    std::string trace() const override { return m_trace; }
    void mnemshow(std::string_view text) override;
    void lightPath(Path path) override;
    void darkenPath(Path path) override;
    void darkenPaths() override;
    void regrefresh() override;
    void lightStopLamp() override;

    std::vector<std::string> calls;

private:
    std::string m_trace;
};

} // namespace zanto
