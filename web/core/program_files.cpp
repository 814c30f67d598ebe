#include "web/core/program_files.h"

#include "assembler/translator.h"
#include "common/hextext.h"
#include "common/lines.h"
#include "common/machinecode.h"
#include "common/translate.h"
#include "web/core/json_text.h"

#include <cstdio>
#include <span>

namespace zanto::web {

LoadOutcome loadMachineCode(Workbench &bench, std::string_view fileName, std::string_view text)
{
    LoadOutcome outcome;
    const MachineCodeResult code = readMachineCode(text);
    if (!code.image) {
        outcome.error = std::string(fileName) + "\n" + describeJapanese(code);
        return outcome;
    }
    ProgramStore &store = bench.store();
    store.Progcomment = code.image->comment;
    const std::size_t count = std::min<std::size_t>(code.image->words.size(), kMachineCodeWords);
    for (std::size_t i = 0; i < count; ++i)
        store.Mem[i] = code.image->words[i];
    bench.clearHistory();
    outcome.ok = true;
    outcome.words = static_cast<int>(count);
    return outcome;
}

std::string saveMachineCode(const Workbench &bench)
{
    const ProgramStore &store = bench.store();
    return writeMachineCode(store.Progcomment,
                            std::span<const std::uint8_t>(store.Mem.data(), kProgramWords));
}

AssembleOutcome assembleSource(std::string_view source)
{
    const std::vector<std::string_view> lines = splitLines(source);
    const Translation translation = translate(lines);
    AssembleOutcome outcome;
    outcome.refused = translation.refused();
    outcome.error = translation.error;
    outcome.message = translation.closingMessage();
    if (outcome.refused)
        return outcome;
    outcome.listing = translation.logText();
    if (!translation.error) {
        outcome.machineCode = writeMachineCode(translation.title, translation.words);
        outcome.warning = translation.memoryWarning();
    }
    return outcome;
}

SourceScreening screenSourceFile(std::string_view head, double fileBytes)
{
    SourceScreening screening;
    // A head cut inside a line still tells the truth of that line: it exists, and what is too
    // long or binary in its start is so in the whole line.
    const bool whole = fileBytes <= static_cast<double>(head.size());
    const std::vector<std::string_view> lines = splitLines(head);
    const Translation screened = screenSource(lines);
    if (screened.refused() && (whole || screened.refusal != Refusal::Empty)) {
        screening.message = screened.closingMessage();
        return screening;
    }
    if (fileBytes > static_cast<double>(kMaxSourceBytes)) {
        char size[32];
        std::snprintf(size, sizeof size, "%.0f", fileBytes);
        screening.message = fill(translate("Files", "ファイルが大きすぎます（%1 バイト）．"), {size});
        return screening;
    }
    screening.ok = true;
    return screening;
}

std::string sourceFileText(std::string_view source)
{
    std::string out;
    for (std::string_view line : splitLines(source)) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string memoryMapJson(const Workbench &bench, bool twoDigits)
{
    const ProgramStore &store = bench.store();
    std::string out = "{\"comment\":";
    appendJsonString(out, store.Progcomment);
    out += ",\"words\":[";
    for (int i = 0; i < kProgramWords; ++i) {
        std::string text = hexText(store.Mem[static_cast<std::size_t>(i)]);
        if (twoDigits && text.size() == 1)
            text.insert(0, "0");
        if (i)
            out += ',';
        appendJsonString(out, text);
    }
    out += "],\"marks\":[";
    for (int i = 0; i < kMemoryWords; ++i)
        out += std::string(i ? "," : "") +
               (store.breakpoints.test(static_cast<std::size_t>(i)) ? "true" : "false");
    out += "]}";
    return out;
}

} // namespace zanto::web
