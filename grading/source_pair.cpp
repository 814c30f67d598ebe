#include "grading/source_pair.h"

#include "grading/grade_report.h"

#include <cctype>

namespace zanto {

namespace {

std::string lower(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string lowerSuffix(const std::string &name)
{
    return lower(name.size() >= 4 ? name.substr(name.size() - 4) : std::string());
}

// One folder (as spelt) and one stem in any letter case: COUNTDOWN.ASM is the source of
// countdown.hex, as a student on a system that ignores letter case sees it.
bool sameStem(const std::string &a, const std::string &b)
{
    const std::size_t stem = a.size() - 4;
    const std::size_t slash = a.rfind('/', stem);
    const std::size_t folder = slash == std::string::npos ? 0 : slash + 1;
    return a.compare(0, folder, b, 0, folder) == 0 &&
           lower(a.substr(folder, stem - folder)) == lower(b.substr(folder, stem - folder));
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
            sameStem(a, h))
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
