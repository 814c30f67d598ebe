#pragma once

#include "assembler/source_analysis.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace zanto {

class CodeView;
class ListingColumn;
class EditorQuestions;
class MessageSink;
struct ProgramStore;

// The simulator's own source editor (SourceEditor, caption "ソースエディタ — FILE"): the text
// (EditorText) with line numbers, colours and marks; beside each line its address and word as
// the log lists them (EditorListing); the errors and warnings below (EditorErrors), a click going
// to the line. The text is translated by the assembler's translator once typing has rested for
// kAnalysisDelayMs; at rest nothing runs. "アセンブルして読み込む" (Ctrl+Enter) saves the source,
// writes PROG.hex and PROG.log as the assembler does and loads the machine code. A click in the
// gutter marks the line's address as a breakpoint of the workbench. The text typed since the last
// save is kept in a recovery file beside the source, offered back when the file is opened again.
class SourceEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnalysisDelayMs = 150;

    struct Hooks {
        // Loads a machine-code file as "読込" does and resets the machine; the message for the
        // student when it could not, empty on success.
        std::function<QString(const QString &hexPath)> load;
        // The shared breakpoints; changed() is called after a gutter click changed one.
        ProgramStore *store = nullptr;
        std::function<void()> breakpointsChanged;
    };

    SourceEditor(MessageSink &messages, EditorQuestions &questions, Hooks hooks,
                 QWidget *parent = nullptr);
    ~SourceEditor() override;

    // Opens a source (a file that does not exist yet opens empty, to be made by the first save).
    // False, with a box and the editor as it was, when the file is not a source that can be read.
    bool openFile(const QString &path);
    // Save; Save As. False, with a box saying why, when the file could not be written: the text
    // and the old file stay as they were.
    bool save();
    bool saveAs(const QString &path);
    // Ctrl+Enter.
    void assembleAndLoad();
    // Asks about unsaved changes, then runs `then` unless the student chose to stay.
    void whenChangesSettled(std::function<void()> then);

    // Translates the text now (the timer does so once typing rests).
    void analyzeNow();
    const SourceAnalysis &analysis() const { return *m_analysis; }
    QTimer &analysisTimer() { return m_analysisTimer; }

    // The address whose word the machine is fetching or executing, -1 for none: its line is lit
    // while memory holds there the word this editor loaded.
    void setRunningAddress(int address, const std::uint8_t *memory);
    int runningLine() const;
    // The gutter shows the breakpoints anew (they were changed elsewhere).
    void showBreakpoints();
    // A gutter click on a line: toggles the breakpoint at its address.
    void toggleBreakpointAt(int line);

    QString path() const { return m_path; }
    bool isModified() const;
    QString recoveryPath() const;

    CodeView *text() const { return m_text; }
    ListingColumn *listing() const { return m_listing; }
    QListWidget *errors() const { return m_errors; }
    QLabel *status() const { return m_status; }
    QLabel *counts() const { return m_counts; }
    // The text as the student typed it, lines ended by LF.
    QString currentText() const;

    // The caret stops blinking this long after the last key, as GTK's editors do, so that the
    // editor at rest wakes nothing; the next key or click, or leaving the text, lets it blink.
    static constexpr int kBlinkRestMs = 10000;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void showAnalysis();
    void keepRecovery();
    void dropRecovery();
    void setPath(const QString &path);
    void setSavedText(const QString &text);
    void chooseSaveName(std::function<void(const QString &)> then);
    void chooseFileToOpen();
    void goToLine(int line);
    int addressOfLine(int line) const;

    MessageSink &m_messages;
    EditorQuestions &m_questions;
    Hooks m_hooks;
    QString m_path;
    QString m_savedText; // the text as in the file, to tell whether anything changed
    QString m_analyzedText;
    bool m_closeSettled = false;
    // A recovery file offered back and not yet answered stays, whatever the text holds.
    bool m_holdRecovery = false;
    std::shared_ptr<const SourceAnalysis> m_analysis;
    QTimer m_analysisTimer;
    QTimer m_blinkRest;
    int m_flashTime = 0; // the flash time put aside while the caret stands still, 0 for none
    void stopBlinking();
    void letBlink();

    // What the last "アセンブルして読み込む" put into memory, and the line of each address.
    EditorLoad m_loaded;

    CodeView *m_text = nullptr;
    ListingColumn *m_listing = nullptr;
    QListWidget *m_errors = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_counts = nullptr;
};

} // namespace zanto
