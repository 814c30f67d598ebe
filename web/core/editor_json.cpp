#include "web/core/editor_json.h"

#include "web/core/json_text.h"

namespace zanto::web {

const char *tokenKindName(TokenKind kind)
{
    switch (kind) {
    case TokenKind::Title:
        return "title";
    case TokenKind::Comment:
        return "comment";
    case TokenKind::Label:
        return "label";
    case TokenKind::Mnemonic:
        return "mnemonic";
    case TokenKind::Decimal:
        return "decimal";
    case TokenKind::Hexadecimal:
        return "hexadecimal";
    case TokenKind::Reference:
        return "reference";
    case TokenKind::Ignored:
        return "ignored";
    }
    return "";
}

std::string analysisJson(const SourceAnalysis &analysis)
{
    std::string out = "{\"lines\":[";
    for (std::size_t i = 0; i < analysis.lines.size(); ++i) {
        const ListedLine &line = analysis.lines[i];
        out += i ? ",{\"address\":" : "{\"address\":";
        out += std::to_string(line.address) + ",\"listing\":";
        appendJsonString(out, line.listing);
        out += '}';
    }
    out += "],\"marks\":[";
    int errors = 0;
    for (std::size_t i = 0; i < analysis.marks.size(); ++i) {
        const SourceMark &mark = analysis.marks[i];
        errors += mark.severity == MarkSeverity::Error;
        out += i ? ",{\"severity\":\"" : "{\"severity\":\"";
        out += severityName(mark.severity);
        out += "\",\"line\":" + std::to_string(mark.line) +
               ",\"column\":" + std::to_string(mark.column) +
               ",\"start\":" + std::to_string(mark.start) +
               ",\"length\":" + std::to_string(mark.length) + ",\"text\":";
        appendJsonString(out, mark.text);
        out += '}';
    }
    out += "],\"tokens\":[";
    for (std::size_t i = 0; i < analysis.tokens.size(); ++i) {
        const SourceToken &token = analysis.tokens[i];
        out += i ? ",[" : "[";
        out += std::to_string(token.line) + ',' + std::to_string(token.start) + ',' +
               std::to_string(token.length) + ",\"" + tokenKindName(token.kind) + '"';
        if (token.kind == TokenKind::Mnemonic) {
            out += ',';
            appendJsonString(out, token.hover);
        }
        out += ']';
    }
    out += "],\"errors\":" + std::to_string(errors) +
           ",\"warnings\":" + std::to_string(static_cast<int>(analysis.marks.size()) - errors) +
           ",\"words\":" + std::to_string(analysis.translation.words.size()) + '}';
    return out;
}

} // namespace zanto::web
