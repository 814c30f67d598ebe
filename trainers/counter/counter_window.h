#pragma once

#include "trainers/counter/counter_model.h"
#include "trainers/frame/trainer_window.h"

namespace zanto {

// The window "プログラムカウンタ，命令レジスタ". Count-up and jump light their path and flash
// their button for Waitsec(0.2) × waitScale, reset for Waitsec(0.1) × waitScale.
class CounterWindow : public trainer::TrainerWindow {
    Q_OBJECT
public:
    explicit CounterWindow(double waitScale = 1.0, QWidget *parent = nullptr);

    const CounterTrainer &model() const { return m_model; }

private:
    // Steps the counter along one of its two paths.
    void step(const char *buttonName, const char *path, void (CounterTrainer::*change)());
    void start();
    void Showregs();

    CounterTrainer m_model;
};

} // namespace zanto
