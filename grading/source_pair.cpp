#include "grading/source_pair.h"

#include "grading/grade_report.h"

#include <cctype>

namespace zanto {

namespace {

std::string lowerSuffix(const std::string &name)
{
    std::string suffix = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    for (char &c : suffix)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix;
}

} // namespace

std::optional<std::size_t> sourceOfPair(const std::vector<std::string> &names)
{
    if (names.size() != 2)
        return std::nullopt;
    for (std::size_t source = 0; source < 2; ++source) {
        const std::string &a = names[source];
        const std::string &h = names[1 - source];
        if (lowerSuffix(a) == ".asm" && lowerSuffix(h) == ".hex" && a.size() == h.size() &&
            a.compare(0, a.size() - 4, h, 0, h.size() - 4) == 0)
            return source;
    }
    return std::nullopt;
}

std::string pairDifference(const LoadedProgram &source, const std::string &sourceName,
                           const LoadedProgram &machineCode, const std::string &machineCodeName)
{
    const std::string both = sourceName + " and " + machineCodeName;
    if (!source.image)
        return both + " are different programs: " + sourceName + " does not assemble (" +
               errorSummary(source.error) + ")";
    if (!machineCode.image)
        return both + " are different programs: " + machineCodeName + " is not one (" +
               errorSummary(machineCode.error) + ")";
    // The comment line may differ (the student may have retitled it in the simulator); the
    // words are the program.
    if (source.image->words != machineCode.image->words)
        return both + " are different programs: " + machineCodeName +
               " is not what the assembler makes of " + sourceName +
               " (assemble it again, or upload one of them)";
    return {};
}

} // namespace zanto
