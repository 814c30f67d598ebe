#pragma once

#include "trainers/frame/trainer_panel.h"
#include "trainers/port/port_model.h"

namespace zanto {

// The window "I/O ポート" as rules. The clock flashes only when the output port takes it (and
// is refused with a sign when the data bus reads above FFH); clock and reset flash for 0.1 s.
class PortPanel : public trainer::TrainerPanel {
public:
    PortPanel();

    const trainer::Layout &layout() const override;
    trainer::Steps click(const std::string &name) override;
    trainer::Steps tick(const std::string &name, bool ticked) override;
    trainer::Steps type(const std::string &name, const std::string &text) override;
    std::string closeButton() const override { return "Command4"; }

    const PortTrainer &model() const { return m_model; }

private:
    void saveModel(trainer::TrainerState &state) const override { m_model.save(state); }
    void restoreModel(const trainer::TrainerState &state) override { m_model.restore(state); }

    void select(PortAddress address);
    void showSelection();
    void showBus();
    void Portshow();

    PortTrainer m_model;
};

} // namespace zanto
