#include "trainers/counter/counter_window.h"

#include "trainers/counter/counter_layout.h"

namespace zanto {

CounterWindow::CounterWindow(double waitScale, QWidget *parent)
    : trainer::TrainerWindow(counterLayout(), waitScale, parent)
{
    drive(&m_panel);
}

} // namespace zanto
