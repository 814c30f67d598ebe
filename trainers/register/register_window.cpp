#include "trainers/register/register_window.h"

#include "common/ui/hex_box.h"
#include "common/ui/message_sink.h"
#include "trainers/register/register_layout.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

namespace zanto {

RegisterWindow::RegisterWindow(MessageSink &messages, double waitScale, QWidget *parent)
    : trainer::TrainerWindow(registerLayout(), waitScale, parent), m_messages(messages)
{
    // Regshow reads only the register, the switches and the three boxes. The switches and the
    // reset run it themselves; a box or a clock starts Timer2 for one tick, so the bus values still
    // follow at the next tick as they would on a timer that never stops, and a window left alone
    // never wakes.
    m_timer2.setInterval(50);
    m_timer2.setSingleShot(true);
    connect(&m_timer2, &QTimer::timeout, this, &RegisterWindow::Regshow);

    onSwitches("Check3", 0, 7, [this](int bit, bool ticked) {
        m_model.setSwitch(bit, ticked);
        showRegister();
    });
    for (RegisterBox box : {RegisterBox::Read, RegisterBox::InputSwitch, RegisterBox::Led}) {
        connect(boxControl(box), &QCheckBox::toggled, this, [this, box](bool ticked) {
            boxToggled(box, ticked);
            regshowSoon();
        });
    }

    connect(button(QStringLiteral("Command6")), &QPushButton::clicked, this, [this] {
        // The lamps follow at the next tick of Timer2.
        flash(button(QStringLiteral("Command6")), 0.1, [this] {
            m_model.clock();
            regshowSoon();
        });
    });
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] {
        flash(button(QStringLiteral("Command3")), 0.1, [this] {
            m_model.reset();
            showRegister();
        });
    });
    closeOn(button(QStringLiteral("Command4")));

    boxControl(RegisterBox::Led)->setChecked(m_model.isTicked(RegisterBox::Led));
    showRegister();

}

void RegisterWindow::regshowSoon()
{
    // A tick already due shows this change too; starting again would only put it off.
    if (!m_timer2.isActive())
        m_timer2.start();
}

QCheckBox *RegisterWindow::boxControl(RegisterBox box) const
{
    switch (box) {
    case RegisterBox::Read:
        return checkBox(QStringLiteral("Check1"));
    case RegisterBox::InputSwitch:
        return checkBox(QStringLiteral("Check4"));
    case RegisterBox::Led:
        return checkBox(QStringLiteral("Check2"));
    }
    return nullptr;
}

void RegisterWindow::boxToggled(RegisterBox box, bool ticked)
{
    const auto conflict = m_model.setBox(box, ticked);
    if (!conflict)
        return;
    // The other box is cleared only once the student has closed the message; the window may be
    // gone by then.
    QPointer<QCheckBox> other = boxControl(conflict->clear);
    m_messages.message(
        this, QCoreApplication::translate("Trainer", std::string(conflict->message).c_str()), {},
        [other] {
            if (other)
                other->setChecked(false);
        });
}

void RegisterWindow::Regshow()
{
    m_model.Regshow();
    showRegister();
}

void RegisterWindow::showRegister()
{
    hexBox(QStringLiteral("Text18"))->setValue(m_model.Regval());
    showBits("Shape6", 0, RegisterTrainer::kBits, m_model.Regval());
    showBits("Shape3", 0, RegisterTrainer::kBits, m_model.Ledval());
}

} // namespace zanto
