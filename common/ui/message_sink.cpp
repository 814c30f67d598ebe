#include "common/ui/message_sink.h"

#include "common/ui/lasting_icon.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace zanto {

void BoxMessageSink::message(QWidget *parent, const QString &text, const QString &title,
                             std::function<void()> onClosed)
{
    const QString caption = title.isEmpty() ? QApplication::applicationName() : title;
    auto *box = new QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("MessageBox"));
    useLastingButtonIcons(*box);
    // Modal to the whole program: a box over the load/save window must hold off F3 in the main
    // window as well. show(), not open(): open() makes a box window-modal again; and neither
    // runs a nested event loop, the box reports its closing through finished().
    box->setWindowModality(Qt::ApplicationModal);
    if (onClosed)
        QObject::connect(box, &QMessageBox::finished, box, [onClosed](int) { onClosed(); });
    box->show();
}

void RecordingMessageSink::message(QWidget *, const QString &text, const QString &title,
                                   std::function<void()> onClosed)
{
    records.push_back({title, text});
    if (autoClose) {
        if (onClosed)
            onClosed();
        return;
    }
    m_open.push_back(std::move(onClosed));
}

bool RecordingMessageSink::closeNext()
{
    if (m_open.empty())
        return false;
    auto callback = std::move(m_open.front());
    m_open.erase(m_open.begin());
    if (callback)
        callback();
    return true;
}

} // namespace zanto
