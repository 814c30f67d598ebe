#pragma once

#include "common/machinecode.h"

#include <QString>

#include <optional>

namespace zanto {

struct ProgramStore;

struct HexFileRead {
    std::optional<MachineCodeImage> image; // set when the whole file was read and checked
    QString error;                         // the student's message otherwise
};

// Reads and checks a whole machine-code file before anything is changed: a file that cannot be
// read, is empty, is not text or holds a word above FFH gives a message and no image.
HexFileRead readHexFile(const QString &path);

// Writes the comment and Mem[0..29] atomically; the message for the student on failure, empty on
// success. A failed save leaves the old file as it was.
QString writeHexFile(const QString &path, const ProgramStore &store);

} // namespace zanto
