#pragma once

#include "trainers/controller/controller_model.h"
#include "trainers/frame/trainer_panel.h"

namespace zanto::controller {

// The controller trainer "コントローラ" for the page: its drawing as a trainer's tables (built
// once from controller_diagram) and the model's picture as the scene, so that the page draws it
// as it draws every trainer. The rules stay the model's; this only names what it shows.
class ControllerPanel : public trainer::TrainerPanel {
public:
    ControllerPanel();

    const trainer::Layout &layout() const override;
    trainer::Steps click(const std::string &name) override;
    trainer::Steps tick(const std::string &name, bool ticked) override;
    std::string closeButton() const override { return "Command14"; }

    const ControllerModel &model() const { return m_model; }

private:
    void saveModel(trainer::TrainerState &state) const override { m_model.save(state); }
    void restoreModel(const trainer::TrainerState &state) override { m_model.restore(state); }

    void showPicture();

    ControllerModel m_model;
};

} // namespace zanto::controller
