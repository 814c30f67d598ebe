#pragma once

#include "common/ui/look.h"

#include <QColor>
#include <QString>

#include <functional>

class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace zanto {

class RunController;

// The colours of the mode buttons: the button of the current mode green, the other light grey.
inline const QColor kSelectedButtonColour = kLitColour;
inline const QColor kIdleButtonColour = kIdleGrey;

// The four run buttons of a main window.
struct RunButtons {
    QPushButton *step = nullptr;      // Command6 "ステップ実行"
    QPushButton *automatic = nullptr; // Command7 "自動"
    QPushButton *phase = nullptr;     // Command14 "フェッチ/実行"
    QPushButton *reset = nullptr;     // Command3 "リセット"
};

// Creates the run buttons as children of parent, with their control names and captions.
RunButtons createRunButtons(QWidget *parent);

// Wires the buttons to the controller; machreset is the window's reset. Command6 starts green,
// Command7 with the ordinary button colour.
void connectRunButtons(const RunButtons &buttons, RunController &run,
                       std::function<void()> machreset);

// Adds M_run "実行 (&R)  " with R_step (F1), R_auto (F2), R_fe (F3) and R_reset (F4), then after
// a separator R_back "1 フェーズ戻る" (F7, greyed out while there is no history to go back in or
// a phase of step mode runs) and R_breakclear "ブレークポイント全解除".
QMenu *addRunMenu(QMenuBar *bar, RunController &run, std::function<void()> machreset);

// Adds the submenu O_ckspeed "クロックスピード" with O_0, O_5 (checked), O_2 and O_10. Every
// choice, also the one already checked, sets Ckperiod and then resets.
QMenu *addClockSpeedMenu(QMenu *option, RunController &run, std::function<void()> machreset);

} // namespace zanto
