#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zanto {

struct MachineCodeImage;
struct ProgramStore;

// The memory map window: one box per address, the words of 00H to 1DH edited in place, and the
// program comment. Every edit goes straight into the shared store. The boxes are filled when the
// window is created; afterwards a box keeps what was typed or loaded into it as long as that is
// the word in memory, and shows the word anew when memory changes (showMemory()). The window
// deletes itself when closed. A right click on a word box or a port box marks its address as a
// breakpoint, or takes the mark off; a marked box has a red frame.
class MemoryMapWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWordBoxes = 30;
    static constexpr int kBoxes = 32; // the two port boxes stand at 1EH and 1FH

    explicit MemoryMapWindow(ProgramStore &store, QWidget *parent = nullptr);

    // Fills the comment box and the 30 word boxes from the store, two digits a word.
    void Mapfill();
    // Stores the Hexvalue of word box i when it is at most FFH; the box text stays as typed.
    void Wordedit(int i);

    // A load: takes the comment and the words into the store and shows them, the words without
    // leading zeros. Words after the image keep their values and their boxes.
    void load(const MachineCodeImage &image);

    // Every word box whose word is no longer the one in memory (stored by a program, put back by
    // a step back, cleared) shows the word in memory, two digits as Mapfill writes it. The boxes
    // that still stand for their word keep their text.
    void showMemory();

    QLineEdit *wordBox(int i) const { return m_boxes[i]; }
    QLineEdit *commentBox() const { return m_comment; }

    // Marks address i (a word or a port) as a breakpoint, or takes the mark off.
    void toggleBreakpoint(int i);
    // Draws the frames anew from the store's marks (after "ブレークポイント全解除").
    void showBreakpoints();

    static constexpr int kFrameWidth = 2;

signals:
    // "ファイル": the load/save window is wanted.
    void fileRequested();
    // A machine-code image replaced the program.
    void loaded();
    // A right click marked address i as a breakpoint or took the mark off.
    void breakpointToggled(int i);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void showBoxMenu(int i, const QPoint &globalPos);
    void setBoxText(QLineEdit *box, const QString &text);

    ProgramStore &m_store;
    std::array<QLineEdit *, kBoxes> m_boxes{};
    // The word each word box stands for: the one in memory when it was filled, typed or loaded.
    std::array<std::uint8_t, kWordBoxes> m_shownWords{};
    QLineEdit *m_comment = nullptr;
};

} // namespace zanto
