// Decoding of text files (UTF-8, else Shift-JIS) on arbitrary bytes: the result is always
// well-formed UTF-8, UTF-8 passes unchanged, and no line is joined or split on the way, so that
// a machine-code file or a source in either encoding keeps its lines. Reading a file gives the
// same text as decoding its bytes.

#include "common/text/decode.h"
#include "common/text/textfile.h"
#include "fuzz_check.h"
#include "utf8.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <string>

using namespace zanto;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::size_t count(std::string_view text, char c)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

void checkFileRead(const QByteArray &bytes, const std::string &decoded)
{
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid(), "a scratch folder for the file");
    const QString path = folder.filePath(QStringLiteral("input.txt"));
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                   file.write(bytes) == bytes.size(),
               "the scratch file is written");
    file.close();
    const TextFileRead read = readTextFile(path);
    FUZZ_CHECK(read.text.has_value(), "a regular file of any bytes is read");
    FUZZ_CHECK(*read.text == decoded, "a file reads as its bytes decode");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::string text = decodeFileText(bytes);
    const std::string_view body = input.starts_with(kBom) ? input.substr(kBom.size()) : input;

    FUZZ_CHECK(isWellFormedUtf8(text), "the text is always well-formed UTF-8");
    if (isWellFormedUtf8(body))
        FUZZ_CHECK(text == body, "UTF-8 is taken as it is, a byte-order mark dropped");
    FUZZ_CHECK(count(text, '\n') == count(body, '\n') && count(text, '\r') == count(body, '\r'),
               "no line end is lost or made up, whichever encoding was read");
    FUZZ_CHECK(text.size() <= 3 * body.size(), "at most three bytes per input byte");
    if (!text.starts_with(kBom))
        FUZZ_CHECK(decodeFileText(QByteArray::fromStdString(text)) == text,
                   "decoded text decodes to itself");

    checkFileRead(bytes, text);
    return 0;
}
