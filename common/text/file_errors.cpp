#include "common/text/file_errors.h"

#include <QCoreApplication>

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

} // namespace

QString japaneseErrorText(int errorNumber)
{
    for (const ErrorText &error : kErrors)
        if (error.number == errorNumber)
            return QCoreApplication::translate("Files", error.japanese);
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
            return QCoreApplication::translate("Files", error.japanese);
        if (description.endsWith(QLatin1String(": ") + system))
            return description.left(description.size() - system.size()) +
                   QCoreApplication::translate("Files", error.japanese);
    }
    return description;
}

} // namespace zanto
