#pragma once

#include "trainers/frame/trainer_window.h"
#include "trainers/register/register_model.h"

#include <QTimer>

namespace zanto {

class MessageSink;

// The window "レジスタ". Timer2 (50 ms) brings the lamps and the hex box up to date once after
// each change that Regshow has not shown yet; the clock and the reset flash their buttons and
// hold the window for Waitsec(0.1) × waitScale.
class RegisterWindow : public trainer::TrainerWindow {
    Q_OBJECT
public:
    explicit RegisterWindow(MessageSink &messages, double waitScale = 1.0,
                            QWidget *parent = nullptr);

    const RegisterTrainer &model() const { return m_model; }
    QTimer &Timer2() { return m_timer2; }

private:
    void boxToggled(RegisterBox box, bool ticked);
    QCheckBox *boxControl(RegisterBox box) const;
    // Regshow and its display: hex box, register lamps, LED row.
    void Regshow();
    void regshowSoon();
    void showRegister();

    MessageSink &m_messages;
    RegisterTrainer m_model;
    QTimer m_timer2;
};

} // namespace zanto
