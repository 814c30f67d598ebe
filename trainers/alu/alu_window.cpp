#include "trainers/alu/alu_window.h"

#include "trainers/alu/alu_layout.h"

namespace zanto::alu {

AluWindow::AluWindow(double waitScale, QWidget *parent)
    : TrainerWindow(aluLayout(), waitScale, parent)
{
    setObjectName(QStringLiteral("Form1"));
    drive(&m_panel);
}

} // namespace zanto::alu
