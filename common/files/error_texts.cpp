#include "common/files/error_texts.h"

#include "common/translate.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace zanto::files {

namespace {

struct ErrorText {
    int number;
    const char *japanese;
};

// The wording of the system's own Japanese messages, where it has them.
constexpr std::array kErrors{
    ErrorText{ENOENT, QT_TRANSLATE_NOOP("Files", "そのようなファイルやディレクトリはありません")},
    ErrorText{EACCES, QT_TRANSLATE_NOOP("Files", "許可がありません")},
    ErrorText{EPERM, QT_TRANSLATE_NOOP("Files", "操作は許可されていません")},
    ErrorText{EISDIR, QT_TRANSLATE_NOOP("Files", "ディレクトリです")},
    ErrorText{ENOTDIR, QT_TRANSLATE_NOOP("Files", "ディレクトリではありません")},
    ErrorText{EEXIST, QT_TRANSLATE_NOOP("Files", "ファイルが存在します")},
    ErrorText{ENOSPC, QT_TRANSLATE_NOOP("Files", "デバイスに空き領域がありません")},
    ErrorText{EDQUOT, QT_TRANSLATE_NOOP("Files", "ディスク使用量制限を超過しました")},
    ErrorText{EROFS, QT_TRANSLATE_NOOP("Files", "読み込み専用のファイルシステムです")},
    ErrorText{EFBIG, QT_TRANSLATE_NOOP("Files", "ファイルが大きすぎます")},
    ErrorText{EIO, QT_TRANSLATE_NOOP("Files", "入力/出力エラーです")},
    ErrorText{ENAMETOOLONG, QT_TRANSLATE_NOOP("Files", "ファイル名が長すぎます")},
    ErrorText{ELOOP, QT_TRANSLATE_NOOP("Files", "シンボリックリンクの階層が多すぎます")},
    ErrorText{EMFILE, QT_TRANSLATE_NOOP("Files", "開いているファイルが多すぎます")},
    ErrorText{ENFILE, QT_TRANSLATE_NOOP("Files", "システム全体で開いているファイルが多すぎます")},
    ErrorText{ETXTBSY, QT_TRANSLATE_NOOP("Files", "テキストファイルが使用中です")},
    ErrorText{EBUSY, QT_TRANSLATE_NOOP("Files", "デバイスもしくはリソースが使用中です")},
    ErrorText{ENXIO, QT_TRANSLATE_NOOP("Files", "そのようなデバイスやアドレスはありません")},
    ErrorText{ENODEV, QT_TRANSLATE_NOOP("Files", "そのようなデバイスはありません")},
    ErrorText{ENOEXEC, QT_TRANSLATE_NOOP("Files", "実行形式エラーです")},
    ErrorText{ENOMEM, QT_TRANSLATE_NOOP("Files", "メモリを確保できません")},
    ErrorText{EINVAL, QT_TRANSLATE_NOOP("Files", "無効な引数です")},
    ErrorText{ESTALE, QT_TRANSLATE_NOOP("Files", "古いファイルハンドルです")},
    ErrorText{ENOTEMPTY, QT_TRANSLATE_NOOP("Files", "ディレクトリが空ではありません")},
    ErrorText{EXDEV, QT_TRANSLATE_NOOP("Files", "別のデバイスとの間でリンクできません")},
};

std::string trimmed(std::string text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(text[start]))
        ++start;
    return text.substr(start);
}

} // namespace

std::string japaneseErrorText(int errorNumber)
{
    for (const ErrorText &error : kErrors)
        if (error.number == errorNumber)
            return translate("Files", error.japanese);
    return {};
}

std::string systemErrorText(int errorNumber)
{
    // Qt words these four itself and takes the rest from the C library; the workbench's Qt
    // programs and its plain ones must say the same.
    switch (errorNumber) {
    case 0:
        return {};
    case EACCES:
        return "Permission denied";
    case EMFILE:
        return "Too many open files";
    case ENOENT:
        return "No such file or directory";
    case ENOSPC:
        return "No space left on device";
    default:
        break;
    }
    char buffer[256];
    return trimmed(strerror_r(errorNumber, buffer, sizeof buffer));
}

std::string errorText(int errorNumber)
{
    const std::string japanese = japaneseErrorText(errorNumber);
    return japanese.empty() ? systemErrorText(errorNumber) : japanese;
}

std::string japaneseFailure(const std::string &description)
{
    for (const ErrorText &error : kErrors) {
        const std::string system = systemErrorText(error.number);
        if (description == system)
            return translate("Files", error.japanese);
        if (description.ends_with(": " + system))
            return description.substr(0, description.size() - system.size()) +
                   translate("Files", error.japanese);
    }
    return description;
}

} // namespace zanto::files
