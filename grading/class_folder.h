#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// One submission of a class: a file to grade, or an entry that could not be graded and is
// reported with its reason instead of vanishing from the results.
struct SubmissionEntry {
    std::string path;      // to open: the bytes the system gave, or a link's resolved target
    std::string name;      // to show: the path as found, as fileNameText writes it
    std::string refusal;   // why it is not graded; empty when it is
    std::string note;      // how it was found, when worth a word ("link to alice/prog.asm")
    bool inFolder = false; // found by a folder scan: opened without following a link put there
};

// The submissions that one command-line argument names. A file stays as given, readable or not:
// its row tells. A folder gives every entry below it whose name ends in .asm or .hex (any letter
// case) in the order of their paths. A link is followed only to a regular file inside the
// folder; a dangling link, a link that leaves the folder, a pipe, a device, a folder named like
// a program and a subfolder that cannot be entered (or a link to one) each become a refused
// entry. Folder links are not followed, so nothing is found twice and no scan runs in a circle.
// A folder is a teacher's class folder, or one student's upload, whose refusals speak to the
// student ("a link to a file outside your upload").
enum class FolderOf { Class, Upload };
std::vector<SubmissionEntry> findSubmissions(const std::string &argument,
                                             FolderOf folder = FolderOf::Class);

// Whether a name ends in the suffix (given in lower case), in any letter case.
bool hasSuffix(const std::string &name, std::string_view suffix);
// Whether a name ends in .asm or .hex, in any letter case.
bool isSubmissionName(const std::string &name);

} // namespace zanto
