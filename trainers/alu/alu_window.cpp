#include "trainers/alu/alu_window.h"

#include "common/ui/hex_box.h"
#include "trainers/alu/alu_layout.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace zanto::alu {

using trainer::element;

AluWindow::AluWindow(double waitScale, QWidget *parent)
    : TrainerWindow(aluLayout(), waitScale, parent)
{
    setObjectName(QStringLiteral("Form1"));

    onSwitches("Check6", 0, 7, [this](int i, bool ticked) {
        m_model.setAccBit(i, ticked);
        setLamp(element("Shape6", i), ticked);
        Opshow();
    });
    onSwitches("Check3", 0, 7, [this](int i, bool ticked) {
        m_model.setDataBit(i, ticked);
        setLamp(element("Shape3", i), ticked);
        Opshow();
    });
    onSwitches("Check5", 0, 2, [this](int i, bool ticked) {
        m_model.setOpBit(i, ticked);
        setLamp(element("Shape5", i), ticked);
        Opshow();
    });
    connect(checkBox(QStringLiteral("Check1")), &QCheckBox::toggled, this, [this](bool ticked) {
        m_model.setShiftright(ticked);
        setLamp(QStringLiteral("Shape5_3"), ticked);
        setLamp(QStringLiteral("Shape5_4"), ticked);
        Opshow();
    });

    QPushButton *clockInput = button(QStringLiteral("Command6"));
    connect(clockInput, &QPushButton::clicked, this, [this, clockInput] {
        m_model.toggleFreerun();
        setSelected(clockInput, m_model.Freerun());
        // The clock runs only while the clock input is on; a window left alone never wakes.
        if (m_model.Freerun())
            m_timer1->start();
        else
            m_timer1->stop();
    });
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, [this] { reset(); });
    closeOn(button(QStringLiteral("Command4")));

    // Runs while the clock input is on; a tick that falls due during a clock's waits fires once
    // afterwards.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(100);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        if (m_model.Freerun())
            Aluclock();
    });
}

void AluWindow::Opshow()
{
    HexBox *data = hexBox(QStringLiteral("Text2"));
    HexBox *acc = hexBox(QStringLiteral("Text18"));
    data->setValue(m_model.Dataval());
    acc->setValue(m_model.Accval());
    data->repaint();
    acc->repaint();
}

void AluWindow::Aluclock()
{
    m_model.clock();
    // Painted, if it changed, with the lamps and paths by the clock lamp's first wait.
    hexBox(QStringLiteral("Text17"))->setValue(m_model.Resval());
    showBits("Shape4", 0, 8, m_model.Resval());
    setLamp(QStringLiteral("Shape8"), m_model.zeroLamp());
    setLamp(QStringLiteral("Shape2"), m_model.carryLamp());
    if (setsFlags(m_model.Opsel()))
        setGroupLit(kFlagPath, true);
    setGroupLit(kOperandPath, true);
    Ckblink();
    setGroupLit(kOperandPath, false);
    setGroupLit(kFlagPath, false);
}

void AluWindow::Ckblink()
{
    setLamp(QStringLiteral("Shape10"), true);
    Waitsec(0.1);
    setLamp(QStringLiteral("Shape10"), false);
    Waitsec(0.1);
}

void AluWindow::reset()
{
    m_model.resetValues();
    // Clearing a switch runs its handler, which puts out its lamp and shows the operands.
    for (int i = 0; i < 8; ++i) {
        checkBox(element("Check6", i))->setChecked(false);
        setLamp(element("Shape6", i), false);
        checkBox(element("Check3", i))->setChecked(false);
        setLamp(element("Shape3", i), false);
    }
    for (int i = 0; i < 3; ++i) {
        checkBox(element("Check5", i))->setChecked(false);
        setLamp(element("Shape5", i), false);
    }
    checkBox(QStringLiteral("Check1"))->setChecked(false);
    setLamp(QStringLiteral("Shape5_3"), false);
    setLamp(QStringLiteral("Shape5_4"), false);
    Opshow();
    Aluclock();
    m_model.putOutZeroLamp();
    setLamp(QStringLiteral("Shape8"), m_model.zeroLamp());
}

} // namespace zanto::alu
