#include "simulator/windows/hex_file.h"

#include "common/text/textfile.h"
#include "simulator/machine/program_store.h"

#include <QFileInfo>
#include <QSaveFile>

#include <span>

namespace zanto {

HexFileRead readHexFile(const QString &path)
{
    HexFileRead result;
    const TextFileRead file = readTextFile(path);
    if (!file.text) {
        result.error = QStringLiteral("ファイルを読み込めません．\n%1\n%2").arg(path, file.error);
        return result;
    }
    MachineCodeResult code = readMachineCode(*file.text);
    if (!code.image) {
        result.error = QStringLiteral("%1\n%2").arg(path, QString::fromStdString(describeJapanese(code)));
        return result;
    }
    result.image = std::move(code.image);
    return result;
}

namespace {

// Like writeFileAtomically, but unbuffered. A machine-code file is far smaller than QSaveFile's
// write buffer, so a buffered write always "succeeds" and the real write happens at commit(),
// whose failure (a full disk after the first bytes) commit() does not notice: it would rename a
// truncated file over the old one. Unbuffered, write() itself reports a short write.
QString saveWhole(const QString &path, std::string_view bytes)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return QStringLiteral("%1 は通常のファイルではありません．").arg(path);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const qint64 size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString error = file.error() != QFileDevice::NoError
                                  ? file.errorString()
                                  : QStringLiteral("最後まで書き込めませんでした（ディスクの空きが足りません）．");
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

QString writeHexFile(const QString &path, const ProgramStore &store)
{
    const std::string text = writeMachineCode(
        store.Progcomment, std::span<const std::uint8_t>(store.Mem.data(), kProgramWords));
    const QString error = saveWhole(path, text);
    if (error.isEmpty())
        return {};
    return QStringLiteral("ファイルを保存できません．\n%1\n%2").arg(path, error);
}

} // namespace zanto
