#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace zanto {

// Every message box of a program goes through one sink, so that tests can replace the real
// boxes with a recorder. A box is modal to the whole program and one OK button closes it; the
// sink never blocks: onClosed runs once the box is closed.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // An empty title shows the program's title (the application name).
    virtual void message(QWidget *parent, const QString &text, const QString &title = {},
                         std::function<void()> onClosed = {}) = 0;
};

// Real message boxes: application-modal, shown without a nested event loop.
class BoxMessageSink : public MessageSink {
public:
    void message(QWidget *parent, const QString &text, const QString &title = {},
                 std::function<void()> onClosed = {}) override;
};

// Records each message. With autoClose (the default) a box is closed at once; otherwise it stays
// open until closeNext() is called.
class RecordingMessageSink : public MessageSink {
public:
    struct Record {
        QString title;
        QString text;
    };

    void message(QWidget *parent, const QString &text, const QString &title = {},
                 std::function<void()> onClosed = {}) override;
    // Closes the oldest open box; false when none is open.
    bool closeNext();
    int openCount() const { return static_cast<int>(m_open.size()); }

    bool autoClose = true;
    std::vector<Record> records;

private:
    std::vector<std::function<void()>> m_open;
};

} // namespace zanto
