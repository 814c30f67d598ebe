#include "tools/cli/asm_command.h"

#include "assembler/assembly_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iostream>

namespace zanto {

namespace {

enum ExitStatus { Written = 0, SourceErrors = 1, BadArguments = 2, Refused = 3, WriteFailed = 4 };

} // namespace

int asmCommand(const std::vector<std::string> &args)
{
    return asmCommand(args, std::cout, std::cerr);
}

int asmCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    if (args.size() != 1 || args[0].empty() || (args[0].size() > 1 && args[0][0] == '-')) {
        err << kAsmUsage << '\n';
        return BadArguments;
    }

    const QFileInfo source(QFile::decodeName(args[0].c_str()));
    const auto names = outputNames(source.fileName());
    if (!names) {
        err << "zanto-cli asm: the file name is shorter than three characters; no output names "
               "can be formed\n";
        return Refused;
    }
    const QDir folder = source.dir();
    const AssemblyRun run = assembleFile(source.filePath(), folder.filePath(names->hexName),
                                         folder.filePath(names->logName));

    switch (run.outcome) {
    case AssemblyOutcome::Written:
        out << run.message.toStdString() << '\n';
        if (!run.warning.isEmpty())
            err << run.warning.toStdString() << '\n'
                << "zanto-cli asm: " << run.englishWarning.toStdString() << '\n';
        return Written;
    case AssemblyOutcome::SourceErrors:
        out << run.message.toStdString() << '\n';
        for (const std::string &line : run.translation.errorLines)
            err << line << '\n';
        return SourceErrors;
    case AssemblyOutcome::Refused:
        err << run.message.toStdString() << '\n'
            << "zanto-cli asm: " << run.englishMessage.toStdString() << '\n';
        return Refused;
    case AssemblyOutcome::WriteFailed:
        err << run.message.toStdString() << '\n'
            << "zanto-cli asm: " << run.englishMessage.toStdString() << '\n';
        // The log may be what could not be written: its error lines are shown here instead.
        for (const std::string &line : run.translation.errorLines)
            err << line << '\n';
        return WriteFailed;
    }
    return WriteFailed;
}

} // namespace zanto
