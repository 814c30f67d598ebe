#include "web/core/help_json.h"

#include "common/translate.h"
#include "core/machine/instructions.h"
#include "web/core/json_text.h"

#include <string_view>

namespace zanto::web {

std::string helpJson()
{
    // What each operation does, as the students' sheet says it; adr is the address bits.
    static constexpr const char *kEffects[] = {
        QT_TRANSLATE_NOOP("Help", "ACC + M(adr) → ACC（CARRY，Z が変わる）"),
        QT_TRANSLATE_NOOP("Help", "ACC − M(adr) → ACC（CARRY，Z が変わる）"),
        QT_TRANSLATE_NOOP("Help", "ACC NAND M(adr) → ACC（CARRY は0，Z が変わる）"),
        QT_TRANSLATE_NOOP("Help", "ACC を adr が 1FH なら右へ，ほかは左へ1ビットシフト（CARRY，Z が変わる）"),
        QT_TRANSLATE_NOOP("Help", "M(adr) → ACC（1EH は入力ポート）"),
        QT_TRANSLATE_NOOP("Help", "ACC → M(adr)（1FH は出力ポート）"),
        QT_TRANSLATE_NOOP("Help", "CARRY が1なら adr へジャンプ"),
        QT_TRANSLATE_NOOP("Help", "Z が0なら adr へジャンプ"),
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
        appendJsonString(out, translate("Help", kEffects[op]));
        out += '}';
    }
    out += ",{\"code\":\"111 11111\",\"mnemonic\":\"HALT\",\"effect\":";
    appendJsonString(out, translate("Help", "FFH をフェッチすると停止する（強制停止）"));
    return out + "}]}";
}

} // namespace zanto::web
