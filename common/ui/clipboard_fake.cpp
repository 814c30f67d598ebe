#include "common/ui/clipboard_fake.h"

namespace zanto {

void FakeClipboardPort::readText(ReadDone done)
{
    ++readCount;
    if (holdReads) {
        m_held.push_back(std::move(done));
        return;
    }
    answer(done);
}

bool FakeClipboardPort::writeText(const QString &newText)
{
    if (failWrites)
        return false;
    text = newText;
    cut = false;
    written.append(newText);
    return true;
}

int FakeClipboardPort::answerHeldReads()
{
    auto held = std::move(m_held);
    m_held.clear();
    for (const auto &done : held)
        answer(done);
    return static_cast<int>(held.size());
}

void FakeClipboardPort::answer(const ReadDone &done) const
{
    if (failReads)
        done(std::nullopt);
    else
        done(ClipboardText{text, cut});
}

} // namespace zanto
