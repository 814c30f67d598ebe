#include "grading/class_folder.h"

#include "grading/display_text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace zanto {

namespace {

namespace fs = std::filesystem;

std::string shown(const fs::path &path)
{
    return fileNameText(path.native());
}

std::string kindText(fs::file_type type)
{
    switch (type) {
    case fs::file_type::directory:
        return "a folder";
    case fs::file_type::fifo:
        return "a pipe";
    case fs::file_type::socket:
        return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
        return "a device";
    default:
        return "not a regular file";
    }
}

bool isInside(const fs::path &root, const fs::path &path)
{
    const auto [rootEnd, pathAt] =
        std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

struct Found {
    std::string sortKey; // the path as found, bytes
    SubmissionEntry entry;
};

class FolderScan {
public:
    FolderScan(const fs::path &root, FolderOf of) : m_root(root), m_of(of)
    {
        std::error_code error;
        m_canonicalRoot = fs::canonical(root, error);
        if (error)
            m_canonicalRoot = fs::absolute(root, error).lexically_normal();
    }

    std::vector<Found> run()
    {
        scan(m_root);
        return std::move(m_found);
    }

private:
    void add(const fs::path &path, std::string refusal, std::string note = {},
             std::string open = {})
    {
        const fs::path normal = path.lexically_normal();
        m_found.push_back({normal.native(),
                           {open.empty() ? normal.native() : open, shown(normal),
                            std::move(refusal), std::move(note), true}});
    }

    void scan(const fs::path &folder)
    {
        std::error_code error;
        fs::directory_iterator it(folder, error);
        if (error) {
            add(folder, "cannot enter the folder: " + error.message());
            return;
        }
        for (; it != fs::directory_iterator(); it.increment(error)) {
            entry(*it);
            if (error)
                break;
        }
        if (error)
            add(folder, "cannot read the whole folder: " + error.message());
    }

    void entry(const fs::directory_entry &found)
    {
        const fs::path &path = found.path();
        const bool named = isSubmissionName(path.filename().native());
        std::error_code error;
        const fs::file_status status = found.symlink_status(error);
        if (error) {
            if (named)
                add(path, "cannot read: " + error.message());
            return;
        }
        switch (status.type()) {
        case fs::file_type::directory:
            scan(path);
            return;
        case fs::file_type::symlink:
            link(path, named);
            return;
        case fs::file_type::regular:
            if (named)
                add(path, {});
            return;
        default:
            if (named)
                add(path, kindText(status.type()) + ", not a regular file");
            return;
        }
    }

    // Followed only to a regular file inside the class folder: a link is the student's word
    // for "grade that file", not a way to have someone else's file or /etc/passwd read.
    void link(const fs::path &path, bool named)
    {
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        const std::string to = error ? std::string() : " (to " + shown(target) + ")";
        const fs::file_status status = fs::status(path, error);
        if (error) {
            if (!named)
                return;
            if (error == std::errc::no_such_file_or_directory)
                add(path, "dangling link" + to);
            else if (error == std::errc::too_many_symbolic_link_levels)
                add(path, "link that leads round in a circle" + to);
            else
                add(path, "cannot follow the link: " + error.message() + to);
            return;
        }
        const fs::path resolved = fs::canonical(path, error);
        if (error) {
            if (named)
                add(path, "cannot follow the link: " + error.message() + to);
            return;
        }
        const bool inside = isInside(m_canonicalRoot, resolved);
        if (status.type() == fs::file_type::directory) {
            // A folder inside is scanned where it really is; one outside would be missed.
            if (!inside)
                add(path, outside("folder", to));
            return;
        }
        if (!named)
            return;
        if (!inside) {
            add(path, outside("file", to));
            return;
        }
        if (status.type() != fs::file_type::regular) {
            add(path, "link to " + kindText(status.type()) + ", not a regular file" + to);
            return;
        }
        add(path, {}, "link to " + shown(resolved.lexically_relative(m_canonicalRoot)),
            resolved.native());
    }

    std::string outside(const std::string &kind, const std::string &to) const
    {
        if (m_of == FolderOf::Class)
            return "link outside the class folder" + to;
        return "a link to a " + kind + " outside your upload" + to + "; upload the " + kind +
               " itself";
    }

    fs::path m_root;
    FolderOf m_of;
    fs::path m_canonicalRoot;
    std::vector<Found> m_found;
};

} // namespace

bool hasSuffix(const std::string &name, std::string_view suffix)
{
    if (name.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - suffix.size() + i])) !=
            suffix[i])
            return false;
    return true;
}

bool isSubmissionName(const std::string &name)
{
    return hasSuffix(name, ".asm") || hasSuffix(name, ".hex");
}

std::vector<SubmissionEntry> findSubmissions(const std::string &argument, FolderOf folder)
{
    std::error_code error;
    if (!fs::is_directory(argument, error))
        return {{argument, fileNameText(argument), {}, {}}};
    std::vector<Found> found = FolderScan(argument, folder).run();
    std::sort(found.begin(), found.end(),
              [](const Found &a, const Found &b) { return a.sortKey < b.sortKey; });
    std::vector<SubmissionEntry> entries;
    entries.reserve(found.size());
    for (Found &f : found)
        entries.push_back(std::move(f.entry));
    return entries;
}

} // namespace zanto
