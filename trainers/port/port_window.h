#pragma once

#include "trainers/frame/trainer_window.h"
#include "trainers/port/port_model.h"

class QRadioButton;

namespace zanto {

// The window "I/O ポート". The clock flashes only when the output port takes it; clock and
// reset hold the window for Waitsec(0.1) × waitScale.
class PortWindow : public trainer::TrainerWindow {
    Q_OBJECT
public:
    explicit PortWindow(double waitScale = 1.0, QWidget *parent = nullptr);

    const PortTrainer &model() const { return m_model; }

private:
    // The address option buttons in their group frame; the frame's tables have no such kind.
    void buildAddressChoice();
    void select(PortAddress address);
    void showBus();
    void Portshow();

    PortTrainer m_model;
};

} // namespace zanto
