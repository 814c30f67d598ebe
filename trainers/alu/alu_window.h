#pragma once

#include "trainers/alu/alu_panel.h"
#include "trainers/frame/trainer_window.h"

namespace zanto::alu {

// The window "算術論理演算ユニット(ALU)", painted from its panel (alu_panel.h), which holds the
// rules: the desktop face blocks for each of the clock's waits.
class AluWindow : public trainer::TrainerWindow {
    Q_OBJECT
public:
    // waitScale: see TrainerWindow; 1 in the program.
    explicit AluWindow(double waitScale = 1.0, QWidget *parent = nullptr);

    const AluTrainer &model() const { return m_panel.model(); }

private:
    AluPanel m_panel;
};

} // namespace zanto::alu
