#pragma once

#include "common/files/leftover_writes.h"

#include <QString>

#include <chrono>

namespace zanto {

// The leftovers of killed writes (common/files/leftover_writes.h), for callers holding QStrings.
inline constexpr std::chrono::seconds kLeftoverAge = files::kLeftoverAge;

bool isLeftoverWriteName(const QString &fileName);

// Removes such leftovers (regular files, not links) from the folder; returns how many went.
// Failures are ignored: a leftover that stays does no harm but take room.
int removeLeftoverWrites(const QString &folder, std::chrono::seconds minimumAge = kLeftoverAge);

} // namespace zanto
