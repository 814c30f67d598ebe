#include "simulator/windows/hex_file.h"

#include "common/text/textfile.h"
#include "core/machine/program_store.h"

#include <QCoreApplication>
#include <span>

namespace zanto {

HexFileRead readHexFile(const QString &path)
{
    HexFileRead result;
    const TextFileRead file = readTextFile(path);
    if (!file.text) {
        result.error =
            QCoreApplication::translate("Simulator", "ファイルを読み込めません．\n%1\n%2")
                .arg(path, file.error);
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

QString writeHexFile(const QString &path, const ProgramStore &store)
{
    const std::string text = writeMachineCode(
        store.Progcomment, std::span<const std::uint8_t>(store.Mem.data(), kProgramWords));
    const WriteError error = writeFileAtomically(path, text);
    if (!error.failed())
        return {};
    return QCoreApplication::translate("Simulator", "ファイルを保存できません．\n%1\n%2")
        .arg(path, error.message);
}

} // namespace zanto
