#pragma once

#include "trainers/frame/trainer_panel.h"
#include "trainers/memory/memory_model.h"

namespace zanto::memory {

// The window "メインメモリ" as rules: the model holds the texts; every change of a box by the
// student goes to it, and the whole model is shown after each (Regrefresh). No clock waits.
class MemoryPanel : public trainer::TrainerPanel {
public:
    MemoryPanel();

    const trainer::Layout &layout() const override;
    trainer::Steps click(const std::string &name) override;
    trainer::Steps tick(const std::string &, bool) override { return {}; }
    trainer::Steps type(const std::string &name, const std::string &text) override;
    std::string closeButton() const override { return "Command4"; }

    const MemoryTrainer &model() const { return m_model; }

private:
    void saveModel(trainer::TrainerState &state) const override { m_model.save(state); }
    void restoreModel(const trainer::TrainerState &state) override { m_model.restore(state); }

    trainer::Steps act(const std::function<void()> &change);
    void Regrefresh();

    MemoryTrainer m_model;
};

} // namespace zanto::memory
