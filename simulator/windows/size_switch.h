#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace zanto {

class MainWindow;
class CompactWindow;
class MessageSink;
struct ProgramStore;

// Sizeswitch (R_size "サイズ変更", F5, in both windows): exactly one main window is visible. The
// compact window is created at the first switch and lives until the full window goes (quit).
//
// The window left behind is reset and then stands still: its run control stands still until its
// mode is set again and its port controller pauses the port tick while it is hidden, so that a machine nobody sees neither runs a
// program on the shared memory nor rewrites the clipboard under the visible one. Shown again,
// it goes on in its own run mode, clock speed and external I/O setting.
class SizeSwitch : public QObject {
    Q_OBJECT
public:
    // Attaches to R_size of the full window, which is also the parent. created runs once, right
    // after the compact window is made, to attach its controllers (ports, files, launch menus)
    // the way the program attaches them to the full window.
    SizeSwitch(MainWindow &full, ProgramStore &store, MessageSink &messages,
               std::function<void(CompactWindow &)> created = {});
    ~SizeSwitch() override;

    // Null until the first switch.
    CompactWindow *compact() const { return m_compact; }

    void Sizeswitch();

private:
    CompactWindow &ensureCompact();

    MainWindow &m_full;
    ProgramStore &m_store;
    MessageSink &m_messages;
    std::function<void(CompactWindow &)> m_created;
    QPointer<CompactWindow> m_compact;
};

} // namespace zanto
