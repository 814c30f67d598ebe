#include "common/text/file_errors.h"

#include <array>
#include <cerrno>

namespace zanto {

namespace {

struct ErrorText {
    int number;
    const char *japanese;
};

// The wording of the system's own Japanese messages, where it has them.
constexpr std::array kErrors{
    ErrorText{ENOENT, "そのようなファイルやディレクトリはありません"},
    ErrorText{EACCES, "許可がありません"},
    ErrorText{EPERM, "操作は許可されていません"},
    ErrorText{EISDIR, "ディレクトリです"},
    ErrorText{ENOTDIR, "ディレクトリではありません"},
    ErrorText{EEXIST, "ファイルが存在します"},
    ErrorText{ENOSPC, "デバイスに空き領域がありません"},
    ErrorText{EDQUOT, "ディスク使用量制限を超過しました"},
    ErrorText{EROFS, "読み込み専用のファイルシステムです"},
    ErrorText{EFBIG, "ファイルが大きすぎます"},
    ErrorText{EIO, "入力/出力エラーです"},
    ErrorText{ENAMETOOLONG, "ファイル名が長すぎます"},
    ErrorText{ELOOP, "シンボリックリンクの階層が多すぎます"},
    ErrorText{EMFILE, "開いているファイルが多すぎます"},
    ErrorText{ENFILE, "システム全体で開いているファイルが多すぎます"},
    ErrorText{ETXTBSY, "テキストファイルが使用中です"},
    ErrorText{EBUSY, "デバイスもしくはリソースが使用中です"},
    ErrorText{ENXIO, "そのようなデバイスやアドレスはありません"},
    ErrorText{ENODEV, "そのようなデバイスはありません"},
    ErrorText{ENOEXEC, "実行形式エラーです"},
    ErrorText{ENOMEM, "メモリを確保できません"},
    ErrorText{EINVAL, "無効な引数です"},
    ErrorText{ESTALE, "古いファイルハンドルです"},
    ErrorText{ENOTEMPTY, "ディレクトリが空ではありません"},
    ErrorText{EXDEV, "別のデバイスとの間でリンクできません"},
};

} // namespace

QString japaneseErrorText(int errorNumber)
{
    for (const ErrorText &error : kErrors)
        if (error.number == errorNumber)
            return QString::fromUtf8(error.japanese);
    return {};
}

QString errorText(int errorNumber)
{
    const QString japanese = japaneseErrorText(errorNumber);
    return japanese.isEmpty() ? qt_error_string(errorNumber) : japanese;
}

QString japaneseFailure(const QString &description)
{
    for (const ErrorText &error : kErrors) {
        const QString system = qt_error_string(error.number);
        if (description == system)
            return QString::fromUtf8(error.japanese);
        if (description.endsWith(QLatin1String(": ") + system))
            return description.left(description.size() - system.size()) +
                   QString::fromUtf8(error.japanese);
    }
    return description;
}

} // namespace zanto
