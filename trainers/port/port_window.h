#pragma once

#include "trainers/frame/trainer_window.h"
#include "trainers/port/port_panel.h"

namespace zanto {

// The window "I/O ポート", painted from its panel (port_panel.h).
class PortWindow : public trainer::TrainerWindow {
    Q_OBJECT
public:
    explicit PortWindow(double waitScale = 1.0, QWidget *parent = nullptr);

    const PortTrainer &model() const { return m_panel.model(); }

private:
    PortPanel m_panel;
};

} // namespace zanto
