#pragma once

#include "trainers/counter/counter_model.h"
#include "trainers/frame/trainer_panel.h"

namespace zanto {

// The window "プログラムカウンタ，命令レジスタ" as rules. Count-up and jump light their path and
// flash their button for 0.2 s, the reset "スタート" flashes for 0.1 s; the operation-code
// switches stay disabled.
class CounterPanel : public trainer::TrainerPanel {
public:
    CounterPanel();

    const trainer::Layout &layout() const override;
    trainer::Steps click(const std::string &name) override;
    trainer::Steps tick(const std::string &name, bool ticked) override;
    std::string closeButton() const override { return "Command2"; }

    const CounterTrainer &model() const { return m_model; }

private:
    void saveModel(trainer::TrainerState &state) const override { m_model.save(state); }
    void restoreModel(const trainer::TrainerState &state) override { m_model.restore(state); }

    trainer::Steps step(const std::string &button, const char *path, void (CounterTrainer::*change)());
    void start();
    void Showregs();

    CounterTrainer m_model;
};

} // namespace zanto
