#include "grading/upload.h"

#include "grading/source_pair.h"
#include "grading/submission_file.h"

#include <filesystem>

namespace zanto {

namespace {

// "a.asm", "a.asm and b.hex", "a.asm, b.hex and c.asm": every name, so the student knows what
// the autograder saw.
std::string listed(const std::vector<const SubmissionEntry *> &entries)
{
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i)
        text += (i == 0 ? "" : i + 1 == entries.size() ? " and " : ", ") + entries[i]->name;
    return text;
}

std::string setAsideLine(const std::vector<const SubmissionEntry *> &companions)
{
    if (companions.empty())
        return {};
    return "set aside " + listed(companions) +
           (companions.size() == 1 ? ": a file that the zip program added, not a program"
                                   : ": files that the zip program added, not programs");
}

std::string withLine(std::string text, const std::string &line)
{
    if (line.empty())
        return text;
    return text + (text.empty() ? "" : "\n") + line;
}

} // namespace

bool isZipCompanion(const SubmissionEntry &entry)
{
    const std::filesystem::path name(entry.name);
    for (const std::filesystem::path &part : name)
        if (part == "__MACOSX")
            return true;
    return name.filename().native().rfind("._", 0) == 0;
}

UploadChoice chooseUpload(const std::vector<SubmissionEntry> &entries)
{
    std::vector<const SubmissionEntry *> programs, companions;
    for (const SubmissionEntry &entry : entries)
        (isZipCompanion(entry) ? companions : programs).push_back(&entry);
    const std::string setAside = setAsideLine(companions);

    UploadChoice choice;
    if (programs.empty()) {
        choice.error = withLine("the upload holds no program: no file whose name ends in .asm or "
                                ".hex",
                                setAside);
        return choice;
    }
    if (programs.size() == 1) {
        choice.graded = *programs.front();
        choice.graded->note = withLine(choice.graded->note, setAside);
        return choice;
    }
    const bool bothReadable =
        programs.size() == 2 && programs[0]->refusal.empty() && programs[1]->refusal.empty();
    const auto source =
        bothReadable ? sourceOfPair({programs[0]->name, programs[1]->name}) : std::nullopt;
    if (!source) {
        choice.error = withLine(
            "the upload holds " + std::to_string(programs.size()) + " programs, " +
                listed(programs) +
                ", and the autograder grades one program: upload one .asm or .hex file, or "
                "a PROG.asm with the PROG.hex that the assembler wrote from it",
            setAside);
        return choice;
    }
    const SubmissionEntry &asmEntry = *programs[*source];
    const SubmissionEntry &hexEntry = *programs[1 - *source];
    const std::string difference = pairDifference(loadSubmission(asmEntry), asmEntry.name,
                                                  loadSubmission(hexEntry), hexEntry.name);
    if (!difference.empty()) {
        choice.error = withLine(difference, setAside);
        return choice;
    }
    choice.graded = asmEntry;
    choice.graded->note = withLine("graded " + asmEntry.name + "; " + hexEntry.name +
                                       " beside it holds the same program, as the assembler "
                                       "wrote it",
                                   setAside);
    return choice;
}

} // namespace zanto
