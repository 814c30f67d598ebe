#pragma once

#include "trainers/alu/alu_model.h"
#include "trainers/frame/trainer_window.h"

class QTimer;

namespace zanto::alu {

// The window "算術論理演算ユニット(ALU)". Switch clicks update the operands at once; the
// clock (Timer1 while "クロック入力" is on, and reset's own clock) computes, shows the result and
// flags, lights the paths and blinks the clock lamp with two blocking waits.
class AluWindow : public trainer::TrainerWindow {
    Q_OBJECT
public:
    // waitScale: see TrainerWindow; 1 in the program.
    explicit AluWindow(double waitScale = 1.0, QWidget *parent = nullptr);

    const AluTrainer &model() const { return m_model; }
    QTimer *timer1() const { return m_timer1; }

private:
    void Opshow();
    void Aluclock();
    void Ckblink();
    void reset();

    AluTrainer m_model;
    QTimer *m_timer1 = nullptr;
};

} // namespace zanto::alu
