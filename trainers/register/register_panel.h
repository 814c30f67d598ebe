#pragma once

#include "trainers/frame/trainer_panel.h"
#include "trainers/register/register_model.h"

namespace zanto {

// The window "レジスタ" as rules. Timer2 (50 ms, once) brings the lamps and the hex box up to date
// after each change that Regshow has not shown yet; the clock and the reset flash their buttons
// for 0.1 s; a box ticked against the other driver of the bus says so in a message, and the other
// box is cleared once the student has closed it.
class RegisterPanel : public trainer::TrainerPanel {
public:
    RegisterPanel();

    const trainer::Layout &layout() const override;
    trainer::Steps click(const std::string &name) override;
    trainer::Steps tick(const std::string &name, bool ticked) override;
    trainer::Steps messageClosed() override;
    std::string closeButton() const override { return "Command4"; }
    int timerMs() const override { return 50; }
    bool timerRunning() const override { return m_regshowDue; }
    trainer::Steps timerTick() override;

    const RegisterTrainer &model() const { return m_model; }

private:
    void saveModel(trainer::TrainerState &state) const override;
    void restoreModel(const trainer::TrainerState &state) override;

    void showRegister();

    RegisterTrainer m_model;
    bool m_regshowDue = false;
    std::string m_clearAfterMessage;
};

} // namespace zanto
