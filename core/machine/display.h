#pragma once

#include "core/machine/paths.h"

#include <string>
#include <string_view>

namespace zanto {

// What the engine asks of a window. The full main window draws all of it; the compact window
// and the headless runner draw less; tests record the calls.
class Display {
public:
    virtual ~Display() = default;

    // Replaces the whole trace text and repaints the trace box at once.
    virtual void setTrace(std::string_view text) = 0;
    virtual std::string trace() const = 0;

    // Empties the mnemonic box, then shows the text.
    virtual void mnemshow(std::string_view text) = 0;

    virtual void lightPath(Path path) = 0;
    virtual void darkenPath(Path path) = 0;
    // Every line black again except the PC-increment path, which Runphase turns off itself.
    virtual void darkenPaths() = 0;

    // Redraws registers, lamps and memory access boxes; the engine then pauses for one clock
    // pulse, which the caller gives (Ckblink).
    virtual void regrefresh() = 0;

    virtual void lightStopLamp() = 0;
};

} // namespace zanto
