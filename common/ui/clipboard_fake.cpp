#include "common/ui/clipboard_fake.h"

#include <utility>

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
    holding = true;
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

std::optional<std::uint64_t> FakeClipboardPort::readsByOthers() const
{
    if (!tellsReads)
        return std::nullopt;
    return othersRead;
}

bool FakeClipboardPort::callAtNextReadByOthers(std::function<void()> read)
{
    if (!tellsReads)
        return false;
    m_atNextRead = std::move(read);
    return true;
}

bool FakeClipboardPort::takeText(const QString &newText)
{
    if (!writeText(newText))
        return false;
    taken.append(newText);
    return true;
}

void FakeClipboardPort::readByOthers(int count)
{
    othersRead += static_cast<std::uint64_t>(count);
    if (auto read = std::exchange(m_atNextRead, nullptr))
        read();
}

} // namespace zanto
