#pragma once

#include "trainers/frame/trainer_window.h"
#include "trainers/register/register_panel.h"

#include <QTimer>

namespace zanto {

class MessageSink;

// The window "レジスタ", painted from its panel (register_panel.h); its messages go to the sink.
class RegisterWindow : public trainer::TrainerWindow {
    Q_OBJECT
public:
    explicit RegisterWindow(MessageSink &messages, double waitScale = 1.0,
                            QWidget *parent = nullptr);

    const RegisterTrainer &model() const { return m_panel.model(); }
    QTimer &Timer2() { return *timer1(); }

    void showMessage(const QString &text, std::function<void()> closed) override;

private:
    MessageSink &m_messages;
    RegisterPanel m_panel;
};

} // namespace zanto
