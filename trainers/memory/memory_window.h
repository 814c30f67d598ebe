#pragma once

#include "trainers/frame/trainer_window.h"
#include "trainers/memory/memory_model.h"

namespace zanto::memory {

// The window "メインメモリ". The model holds the texts and rules; every change of a box, by the
// student or by the model, is mirrored the other way, so the boxes always show the model.
class MemoryWindow : public trainer::TrainerWindow {
    Q_OBJECT
public:
    explicit MemoryWindow(QWidget *parent = nullptr);

    const MemoryTrainer &model() const { return m_model; }

private:
    // Runs a change of the model, then shows the whole model.
    void act(const std::function<void()> &change);
    void Regrefresh();

    MemoryTrainer m_model;
    bool m_refreshing = false;
};

} // namespace zanto::memory
