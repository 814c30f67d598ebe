#pragma once

#include "simulator/windows/chooser_window.h"

namespace zanto {

// The source chooser: picks an assembly source (*.ASM, letter case ignored) to open in the text
// editor. It starts at the current folder of the process.
class SourceChooser : public ChooserWindow {
    Q_OBJECT
public:
    // edit opens the chosen path in the text editor and tells whether the editor was started;
    // openInEditor, the third button "エディタで開く", opens it in the simulator's own editor.
    SourceChooser(MessageSink &messages, std::function<bool(const QString &path)> edit,
                  std::function<void(const QString &path)> openInEditor = {},
                  QWidget *parent = nullptr);
};

} // namespace zanto
