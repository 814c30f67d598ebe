#pragma once

#include "common/ui/clipboard_port.h"
#include "common/ui/clipboard_trace.h"
#include "common/ui/clipboard_watch.h"
#include "devices/link/link_watch.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zanto {

class LinkLabel;
class SegmentBar;

// The I/O pad "I/O パッド": a hexadecimal keypad whose held key the machine reads at its input
// port, and two seven-segment digits showing what it writes to its output port. The pad trades
// the two bytes with the simulator through the clipboard text on Timer1's 10 ms ticks.
//
// Without a clipboard watch Timer1 ticks all the time, as the clipboard could change at any
// moment. With one, it ticks only while there is something to do: a tick comes at once when the
// clipboard changes hands or a key changes, the next ones every 10 ms until a tick finds the
// clipboard as the pad would write it; in between the pad sleeps. While "外部入出力停止" is
// ticked it ticks only once after each key, to show it.
//
// Where the clipboard tells who reads it, a line of the window says when the pad is on its own
// (LinkWatch): the simulator not there, or another device writing the same half.
class PadWindow : public QWidget {
public:
    explicit PadWindow(std::unique_ptr<ClipboardPort> clipboard = createClipboardPort(),
                       std::unique_ptr<ClipboardWatch> watch = createClipboardWatch(),
                       QWidget *parent = nullptr);
    ~PadWindow() override;

    std::uint8_t keyByte() const { return m_keyByte; }
    std::uint8_t displayByte() const { return m_displayByte; }
    QTimer &Timer1() { return m_timer1; }
    // Checks the link with the simulator: running while the pad is not waiting for it.
    QTimer &LinkTimer() { return m_linkTimer; }
    // Milliseconds on a steady clock, for the link; tests set their own.
    void setClock(std::function<long long()> clock);

    // Timer1: the exchange (unless "外部入出力停止" is ticked), then the display refresh.
    void Timer1_Timer();
    // LinkTimer: counts the simulator's reads, takes the clipboard back when nobody reads it.
    void LinkTimer_Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildKeys();
    void buildDigits();
    void buildBoxes();
    void keyDown(std::uint8_t code);
    void keyUp();
    // Timer1 ticks within 10 ms; with a watch, at once if it was resting.
    void tickSoon();
    void clipboardChanged();
    void keyChanged();
    void exchange();
    void exchanged(const ClipboardText &text);
    void refresh();
    bool linkKnown() const;
    void restartLink();
    void readByOthers();
    void showLink();

    std::unique_ptr<ClipboardPort> m_clipboard;
    std::unique_ptr<ClipboardWatch> m_watch;
    std::uint8_t m_keyByte = 0;
    std::uint8_t m_displayByte = 0;
    bool m_reading = false;
    // Something changed since the tick began: the next tick must come.
    bool m_changed = false;
    // Ticks that must come whatever they find.
    int m_ticksOwed = 0;
    // The next exchange puts the pad's text on the clipboard as its own.
    bool m_takeBack = false;
    std::function<long long()> m_clock;
    LinkWatch m_link;
    // Callbacks of reads still out hold a weak reference and do nothing once the window is gone.
    std::shared_ptr<PadWindow *> m_self;

    std::array<SegmentBar *, 7> m_left{};  // Shape2: high four bits
    std::array<SegmentBar *, 7> m_right{}; // Shape1: low four bits
    QLineEdit *m_keyBox = nullptr;         // Text4
    QLineEdit *m_ledBox = nullptr;         // Text5
    QLineEdit *m_clipboardBox = nullptr;   // Text6
    QCheckBox *m_stop = nullptr;           // Check1
    LinkLabel *m_linkLabel = nullptr;
    QTimer m_timer1;
    QTimer m_linkTimer;
    ClipboardTrace m_trace;
};

} // namespace zanto
