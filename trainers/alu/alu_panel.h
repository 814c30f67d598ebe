#pragma once

#include "trainers/alu/alu_model.h"
#include "trainers/frame/trainer_panel.h"

namespace zanto::alu {

// The window "算術論理演算ユニット(ALU)" as rules: switch clicks update the operands at once; the
// clock (Timer1 every 100 ms while "クロック入力" is on, and reset's own clock) computes, shows the
// result and flags, lights the paths and blinks the clock lamp with two waits of 0.1 s.
class AluPanel : public trainer::TrainerPanel {
public:
    AluPanel();

    const trainer::Layout &layout() const override;
    trainer::Steps click(const std::string &name) override;
    trainer::Steps tick(const std::string &name, bool ticked) override;
    std::string closeButton() const override { return "Command4"; }
    int timerMs() const override { return 100; }
    bool timerRunning() const override { return m_model.Freerun(); }
    trainer::Steps timerTick() override;

    const AluTrainer &model() const { return m_model; }

private:
    void saveModel(trainer::TrainerState &state) const override { m_model.save(state); }
    void restoreModel(const trainer::TrainerState &state) override { m_model.restore(state); }

    void Opshow();
    trainer::Steps Aluclock();

    AluTrainer m_model;
};

} // namespace zanto::alu
