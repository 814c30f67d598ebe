#pragma once

#include "common/ui/clipboard_port.h"
#include "common/ui/clipboard_trace.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zanto {

class SegmentBar;

// The I/O pad "I/O パッド": a hexadecimal keypad whose held key the machine reads at its input
// port, and two seven-segment digits showing what it writes to its output port. Every 10 ms the
// pad trades the two bytes with the simulator through the clipboard text; while
// "外部入出力停止" is ticked it ticks only once after each key, to show it.
class PadWindow : public QWidget {
public:
    explicit PadWindow(std::unique_ptr<ClipboardPort> clipboard = createClipboardPort(),
                       QWidget *parent = nullptr);
    ~PadWindow() override;

    std::uint8_t keyByte() const { return m_keyByte; }
    std::uint8_t displayByte() const { return m_displayByte; }
    QTimer &Timer1() { return m_timer1; }

    // Timer1: the exchange (unless "外部入出力停止" is ticked), then the display refresh.
    void Timer1_Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildKeys();
    void buildDigits();
    void buildBoxes();
    void keyDown(std::uint8_t code);
    void keyUp();
    // Timer1 ticks within 10 ms.
    void tickSoon();
    void keyChanged();
    void exchange();
    void exchanged(const ClipboardText &text);
    void refresh();

    std::unique_ptr<ClipboardPort> m_clipboard;
    std::uint8_t m_keyByte = 0;
    std::uint8_t m_displayByte = 0;
    bool m_reading = false;
    // Callbacks of reads still out hold a weak reference and do nothing once the window is gone.
    std::shared_ptr<PadWindow *> m_self;

    std::array<SegmentBar *, 7> m_left{};  // Shape2: high four bits
    std::array<SegmentBar *, 7> m_right{}; // Shape1: low four bits
    QLineEdit *m_keyBox = nullptr;         // Text4
    QLineEdit *m_ledBox = nullptr;         // Text5
    QLineEdit *m_clipboardBox = nullptr;   // Text6
    QCheckBox *m_stop = nullptr;           // Check1
    QTimer m_timer1;
    ClipboardTrace m_trace;
};

} // namespace zanto
