#include "trainers/counter/counter_window.h"

#include "common/ui/hex_box.h"
#include "common/ui/path_canvas.h"
#include "trainers/counter/counter_layout.h"

#include <QCheckBox>
#include <QPushButton>

namespace zanto {

CounterWindow::CounterWindow(double waitScale, QWidget *parent)
    : trainer::TrainerWindow(counterLayout(), waitScale, parent)
{
    // The operation-code bits go to the controller; the student cannot set them here.
    for (int bit = CounterTrainer::kPcBits; bit < CounterTrainer::kIrBits; ++bit)
        checkBox(trainer::element("Check1", bit))->setEnabled(false);
    onSwitches("Check1", 0, CounterTrainer::kPcBits - 1, [this](int bit, bool ticked) {
        m_model.setSwitch(bit, ticked);
        Showregs();
    });

    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this,
            [this] { step("Command3", kCountUpPath, &CounterTrainer::countUp); });
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this,
            [this] { step("Command4", kJumpPath, &CounterTrainer::jump); });
    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { flash(button(QStringLiteral("Command1")), 0.1, [this] { start(); }); });
    closeOn(button(QStringLiteral("Command2")));

    start();
}

void CounterWindow::step(const char *buttonName, const char *path,
                         void (CounterTrainer::*change)())
{
    const QString group = QLatin1String(path);
    flash(button(QLatin1String(buttonName)), 0.2, [&] {
        setGroupLit(group, true);
        canvas()->repaint();
        (m_model.*change)();
        Showregs();
    });
    setGroupLit(group, false);
}

void CounterWindow::start()
{
    m_model.reset();
    // Each clearing runs the switch's own handler.
    for (int bit = 0; bit < CounterTrainer::kPcBits; ++bit)
        checkBox(trainer::element("Check1", bit))->setChecked(false);
    Showregs();
}

void CounterWindow::Showregs()
{
    showBits("Shape9", 0, CounterTrainer::kPcBits, m_model.Pcval());
    // Lamps 5..7 belong to the operation code, which never reaches this register.
    showBits("Shape8", 0, CounterTrainer::kPcBits, static_cast<unsigned>(m_model.Irval()));
    hexBox(QStringLiteral("Text20"))->setValue(m_model.Pcval());
    hexBox(QStringLiteral("Text23"))->setValue(static_cast<unsigned>(m_model.Irval()));
}

} // namespace zanto
