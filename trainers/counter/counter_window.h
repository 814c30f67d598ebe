#pragma once

#include "trainers/counter/counter_panel.h"
#include "trainers/frame/trainer_window.h"

namespace zanto {

// The window "プログラムカウンタ，命令レジスタ", painted from its panel (counter_panel.h).
class CounterWindow : public trainer::TrainerWindow {
    Q_OBJECT
public:
    explicit CounterWindow(double waitScale = 1.0, QWidget *parent = nullptr);

    const CounterTrainer &model() const { return m_panel.model(); }

private:
    CounterPanel m_panel;
};

} // namespace zanto
