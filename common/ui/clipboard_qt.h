#pragma once

#include "common/ui/clipboard_port.h"

namespace zanto {

// Qt's clipboard as it is: used where no X server is involved. Reads are answered at once.
class QtClipboardPort : public ClipboardPort {
public:
    void readText(ReadDone done) override;
    bool writeText(const QString &text) override;
};

} // namespace zanto
