#include "trainers/register/register_window.h"

#include "common/ui/message_sink.h"
#include "trainers/register/register_layout.h"

namespace zanto {

RegisterWindow::RegisterWindow(MessageSink &messages, double waitScale, QWidget *parent)
    : trainer::TrainerWindow(registerLayout(), waitScale, parent), m_messages(messages)
{
    drive(&m_panel);
    Timer2().setObjectName(QStringLiteral("Timer2"));
}

void RegisterWindow::showMessage(const QString &text, std::function<void()> closed)
{
    m_messages.message(this, text, {}, std::move(closed));
}

} // namespace zanto
