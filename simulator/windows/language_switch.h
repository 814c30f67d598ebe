#pragma once

class QWidget;

namespace zanto {

class MessageSink;

// The Option menu's item O_lang ("English" in Japanese, "日本語" in English): remembers the
// other language for the next start, and the trainers and devices started from now on open in
// it. The open windows keep their texts until the simulator is started again, which a box says.
void attachLanguageSwitch(QWidget &mainWindow, MessageSink &messages);

} // namespace zanto
