#pragma once

#include "trainers/frame/trainer_window.h"
#include "trainers/memory/memory_panel.h"

namespace zanto::memory {

// The window "メインメモリ", painted from its panel (memory_panel.h): every change of a box by
// the student goes to the model, and the boxes always show the model.
class MemoryWindow : public trainer::TrainerWindow {
    Q_OBJECT
public:
    explicit MemoryWindow(QWidget *parent = nullptr);

    const MemoryTrainer &model() const { return m_panel.model(); }

private:
    MemoryPanel m_panel;
};

} // namespace zanto::memory
