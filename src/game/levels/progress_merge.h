// What this run's progress becomes when another copy of the game stored its own meanwhile (the
// folder lock could not keep it out): a level the other finished is never undone, and the
// words either found on the same level are all kept.
#pragma once

#include <optional>
#include <string>

#include "platform/stored_value.h"

// Takes `theirs` into `ours`. Returns why this run must stop writing (the other is on a later
// level: "holds level 7, saved by another copy ..."), or nullopt when `ours` may be written.
std::optional<std::string> MergeProgress(StoredValues& ours, const StoredValues& theirs);

// The game's own values of a stored set ("level", "rate", "soundState", "tapSelect", and
// "number" with each word once), without keys the game does not know: what is kept of a set
// grown too large.
StoredValues ProgressOnly(const StoredValues& values);
