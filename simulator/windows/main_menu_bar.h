#pragma once

#include <functional>

class QMainWindow;
class QWidget;

namespace zanto {

class RunController;

// The two main windows carry the same menu bar; only two captions differ.
enum class MenuBarVariant {
    Full,    // MainWindow
    Compact, // CompactWindow: P_alu "算術論理演算装置(ALU)", H_new "新規　機械語入力"
};

// Builds the menu bar of a main window: M_file, M_edit (switched off), M_run, M_asm, M_parts,
// M_option with R_size, the clock speed and the external I/O submenus, and M_exercise "課題" with
// X_open and X_grade (F8). Run and clock items act on run with machreset as the window's reset;
// "終了" closes the window. H_new, H_open, the assembler, parts, R_size, external I/O and exercise
// items are served by their controllers, which find them by object name.
void buildMainMenuBar(QMainWindow &window, RunController &run, std::function<void()> machreset,
                      MenuBarVariant variant);

// "終了" and the close box of either main window end the simulator: every other window of it is
// closed too, the other main window included, shown or hidden.
void closeEveryOtherWindow(QWidget &window);

} // namespace zanto
