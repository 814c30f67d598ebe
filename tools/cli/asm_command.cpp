#include "tools/cli/asm_command.h"

#include "assembler/source_analysis.h"
#include "assembler/source_assembly.h"
#include "grading/json_writer.h"

#include <iostream>
#include <optional>

namespace zanto {

namespace {

enum ExitStatus { Written = 0, SourceErrors = 1, BadArguments = 2, Refused = 3, WriteFailed = 4 };

const char *outcomeName(AssemblyOutcome outcome)
{
    switch (outcome) {
    case AssemblyOutcome::Written:
        return "written";
    case AssemblyOutcome::SourceErrors:
        return "errors";
    case AssemblyOutcome::Refused:
        return "refused";
    case AssemblyOutcome::WriteFailed:
        return "write-failed";
    }
    return "";
}

int statusOf(AssemblyOutcome outcome)
{
    switch (outcome) {
    case AssemblyOutcome::Written:
        return Written;
    case AssemblyOutcome::SourceErrors:
        return SourceErrors;
    case AssemblyOutcome::Refused:
        return Refused;
    case AssemblyOutcome::WriteFailed:
        return WriteFailed;
    }
    return WriteFailed;
}

// FILE:LINE:COLUMN: error: TEXT, the form compilers give, which editors and CI jump to.
void printMarks(const std::string &file, const SourceAnalysis &analysis, std::ostream &err)
{
    for (const SourceMark &mark : analysis.marks)
        err << file << ':' << mark.line << ':' << mark.column << ": " << severityName(mark.severity)
            << ": " << mark.text << '\n';
}

// The same as one JSON record a line, then one record of the outcome.
void printJson(const std::string &file, const SourceAnalysis *analysis, const SourceAssembly &run,
               std::ostream &out)
{
    if (analysis)
        for (const SourceMark &mark : analysis->marks)
            out << "{\"file\":" << jsonString(file) << ",\"line\":" << mark.line
                << ",\"column\":" << mark.column << ",\"severity\":\""
                << severityName(mark.severity) << "\",\"message\":" << jsonString(mark.text)
                << "}\n";
    out << "{\"file\":" << jsonString(file) << ",\"outcome\":\"" << outcomeName(run.outcome)
        << "\",\"words\":" << run.translation.words.size()
        << ",\"message\":" << jsonString(run.message)
        << ",\"english\":" << jsonString(run.englishMessage) << "}\n";
}

// The folder part of a path and a name in that folder, written as the assembler window's
// command-line twin has always written them: "PROG.asm" gives "./PROG.hex", "/PROG.asm" gives
// "/PROG.hex", "a/b/PROG.asm" gives "a/b/PROG.hex".
struct SplitPath {
    std::string folder;
    std::string name;
};

SplitPath splitPath(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    if (folder.size() > 1 && folder.ends_with('/'))
        folder.pop_back();
    return {folder, path.substr(slash + 1)};
}

std::string inFolder(const std::string &folder, const std::string &name)
{
    return folder.empty() || folder.ends_with('/') ? folder + name : folder + '/' + name;
}

} // namespace

int asmCommand(const std::vector<std::string> &args)
{
    return asmCommand(args, std::cout, std::cerr);
}

int asmCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    bool json = false;
    std::vector<std::string> files;
    for (const std::string &arg : args) {
        if (arg == "--json")
            json = true;
        else
            files.push_back(arg);
    }
    if (files.size() != 1 || files[0].empty() || (files[0].size() > 1 && files[0][0] == '-')) {
        err << kAsmUsage << '\n';
        return BadArguments;
    }
    const std::string &file = files[0];

    const SplitPath source = splitPath(file);
    const auto names = outputFileNames(source.name);
    if (!names) {
        err << "zanto-cli asm: the file name is shorter than three characters; no output names "
               "can be formed\n";
        return Refused;
    }
    const SourceAssembly run = assembleSource(file, inFolder(source.folder, names->hexName),
                                              inFolder(source.folder, names->logName));
    // A source that was read has its errors and warnings at their lines.
    std::optional<SourceAnalysis> analysis;
    if (!run.sourceText.empty())
        analysis = analyzeSource(run.sourceText);

    if (json) {
        printJson(file, analysis ? &*analysis : nullptr, run, out);
        return statusOf(run.outcome);
    }
    if (analysis)
        printMarks(file, *analysis, err);

    switch (run.outcome) {
    case AssemblyOutcome::Written:
    case AssemblyOutcome::SourceErrors:
        out << run.message << '\n';
        break;
    case AssemblyOutcome::Refused:
    case AssemblyOutcome::WriteFailed:
        // The log may be what could not be written: the lines above stand in for it.
        err << run.message << '\n' << "zanto-cli asm: " << run.englishMessage << '\n';
        break;
    }
    return statusOf(run.outcome);
}

} // namespace zanto
