#pragma once

#include "core/machine/display.h"

#include <string>
#include <string_view>

namespace zanto {

// A display that draws nothing, for runs where only the outcome counts. It keeps the trace text,
// since the engine reads back what it wrote (SHIFT builds its trace in two writes).
class TraceOnlyDisplay : public Display {
public:
    void setTrace(std::string_view text) override { m_trace.assign(text); }
    std::string trace() const override { return m_trace; }
    void mnemshow(std::string_view) override {}
    void lightPath(Path) override {}
    void darkenPath(Path) override {}
    void darkenPaths() override {}
    void regrefresh() override {}
    void lightStopLamp() override {}

private:
    std::string m_trace;
};

} // namespace zanto
