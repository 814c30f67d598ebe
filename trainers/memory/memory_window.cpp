#include "trainers/memory/memory_window.h"

#include "trainers/memory/memory_layout.h"

namespace zanto::memory {

MemoryWindow::MemoryWindow(QWidget *parent) : TrainerWindow(memoryLayout(), 1.0, parent)
{
    setObjectName(QStringLiteral("Form1"));
    drive(&m_panel);
}

} // namespace zanto::memory
