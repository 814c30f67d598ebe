#include "web/core/help_json.h"

#include "core/machine/instructions.h"
#include "web/core/json_text.h"

#include <string_view>

namespace zanto::web {

std::string helpJson()
{
    // What each operation does, as the students' sheet says it; adr is the address bits.
    static constexpr std::string_view kEffects[] = {
        "ACC + M(adr) → ACC（CARRY，Z が変わる）",
        "ACC − M(adr) → ACC（CARRY，Z が変わる）",
        "ACC NAND M(adr) → ACC（CARRY は0，Z が変わる）",
        "ACC を adr が 1FH なら右へ，ほかは左へ1ビットシフト（CARRY，Z が変わる）",
        "M(adr) → ACC（1EH は入力ポート）",
        "ACC → M(adr)（1FH は出力ポート）",
        "CARRY が1なら adr へジャンプ",
        "Z が0なら adr へジャンプ",
    };
    std::string out = "{\"instructions\":[";
    for (int op = 0; op < 8; ++op) {
        MachineState state;
        state.ir = static_cast<std::uint8_t>(op << 5);
        decode(state);
        const std::string_view mnemonic = mnemonicText(state);
        std::string code;
        for (int bit = 2; bit >= 0; --bit)
            code += ((op >> bit) & 1) ? '1' : '0';
        out += op ? ",{\"code\":" : "{\"code\":";
        appendJsonString(out, code + " aaaaa");
        out += ",\"mnemonic\":";
        appendJsonString(out, mnemonic.substr(0, mnemonic.find(' ')));
        out += ",\"effect\":";
        appendJsonString(out, kEffects[op]);
        out += '}';
    }
    out += ",{\"code\":\"111 11111\",\"mnemonic\":\"HALT\",\"effect\":";
    appendJsonString(out, "FFH をフェッチすると停止する（強制停止）");
    return out + "}]}";
}

} // namespace zanto::web
