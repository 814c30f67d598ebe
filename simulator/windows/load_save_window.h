#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

namespace zanto {

class FileLists;
class MemoryMapWindow;
class MessageSink;
struct ProgramStore;

// The load/save window for machine-code files. Its buttons and the Enter key only hide it, so
// drive, folder and name stay for the next showing; its close box deletes it.
class LoadSaveWindow : public QWidget {
    Q_OBJECT
public:
    // memoryMap gives the memory map window, creating it (unshown) when it does not exist; a load
    // shows the loaded words in it.
    LoadSaveWindow(ProgramStore &store, MessageSink &messages, std::function<MemoryMapWindow &()> memoryMap,
          QWidget *parent = nullptr);

    // "保存": writes the comment and Mem[0..29] to the named file, then hides the window.
    void Hexsave();
    // "読込": reads the whole named file, checks it, and only then takes it into the store and the
    // memory map window; then hides the window.
    void Hexload();

    // The folder of the file list followed by the typed name.
    QString fullName() const;

    FileLists *lists() const { return m_lists; }
    QLineEdit *nameBox() const { return m_name; }

private:
    void build();
    bool nameMissing();

    ProgramStore &m_store;
    MessageSink &m_messages;
    std::function<MemoryMapWindow &()> m_memoryMap;
    FileLists *m_lists = nullptr;
    QLineEdit *m_name = nullptr;
};

} // namespace zanto
