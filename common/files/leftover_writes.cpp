#include "common/files/leftover_writes.h"

#include "common/files/text_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <memory>

namespace zanto::files {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

bool isLeftoverWriteName(std::string_view fileName)
{
    constexpr std::size_t kSuffix = 6;
    if (fileName.size() < kSuffix + 2 || fileName[fileName.size() - kSuffix - 1] != '.')
        return false;
    for (const char c : fileName.substr(fileName.size() - kSuffix))
        if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
            return false;
    const std::string_view target = fileName.substr(0, fileName.size() - kSuffix - 1);
    constexpr std::array<std::string_view, 7> kKinds{".hex", ".log",  ".csv", ".html",
                                                     ".xml", ".json", ".png"};
    for (const std::string_view kind : kKinds)
        if (target.size() > kind.size() &&
            equalsIgnoringCase(target.substr(target.size() - kind.size()), kind))
            return true;
    return false;
}

int removeLeftoverWrites(const std::string &folder, std::chrono::seconds minimumAge)
{
    const std::string dirPath = folder.empty() ? std::string(".") : folder;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(dirPath.c_str()), &closedir);
    if (!dir)
        return 0;
    const auto before = std::chrono::system_clock::now() - minimumAge;
    int removed = 0;
    while (const dirent *entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (!isLeftoverWriteName(name))
            continue;
        const std::string path = dirPath + (dirPath.ends_with('/') ? "" : "/") + std::string(name);
        struct stat info {};
        // lstat: a link is not ours to remove, whatever it points to.
        if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_size > kMaxTextFileBytes)
            continue;
        const auto modified = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(info.st_mtim.tv_sec) +
                std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
        if (modified > before)
            continue;
        removed += unlink(path.c_str()) == 0;
    }
    return removed;
}

} // namespace zanto::files
