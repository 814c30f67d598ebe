#include "trainers/port/port_window.h"

#include "trainers/port/port_layout.h"

namespace zanto {

PortWindow::PortWindow(double waitScale, QWidget *parent)
    : trainer::TrainerWindow(portLayout(), waitScale, parent)
{
    drive(&m_panel);
}

} // namespace zanto
