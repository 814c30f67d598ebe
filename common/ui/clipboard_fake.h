#pragma once

#include "common/ui/clipboard_port.h"

#include <QStringList>

#include <vector>

namespace zanto {

// A clipboard for tests: one text in memory, reads answered at once or held back until the test
// answers them, and failures on demand.
class FakeClipboardPort : public ClipboardPort {
public:
    void readText(ReadDone done) override;
    bool writeText(const QString &text) override;

    // Answers the reads held back by holdReads, with the text as it is now (or as a failure
    // while failReads is set); returns how many were answered.
    int answerHeldReads();
    int heldReads() const { return static_cast<int>(m_held.size()); }

    // Reads by other programs, told only while tellsReads is set.
    std::optional<std::uint64_t> readsByOthers() const override;
    bool callAtNextReadByOthers(std::function<void()> read) override;
    bool takeText(const QString &text) override;
    bool holdsText() override { return holding; }
    // Another program reads the text `count` times: counted, and a waiting call is made at once.
    void readByOthers(int count = 1);
    bool waitsForReadByOthers() const { return static_cast<bool>(m_atNextRead); }

    QString text;
    bool cut = false;      // the text stands for a longer one
    bool failReads = false;
    bool failWrites = false;
    bool holdReads = false;
    int readCount = 0;
    QStringList written;   // every text accepted by writeText, oldest first
    bool tellsReads = false;
    std::uint64_t othersRead = 0;
    QStringList taken;     // every text accepted by takeText, also in `written`
    bool holding = false;  // set by each write; a test clears it for another program's write

private:
    void answer(const ReadDone &done) const;

    std::vector<ReadDone> m_held;
    std::function<void()> m_atNextRead;
};

} // namespace zanto
