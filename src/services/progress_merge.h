// How this run's progress meets stored progress another writer moved on since this run read
// it (a second copy of the game, another tab): a level finished elsewhere is never undone, and
// words found on the same level are kept together. Every store that can meet another writer
// asks here, so there is one rule.
#pragma once

#include "settings_file.h"

namespace services {

struct MergedProgress {
  enum class Verdict {
    Ours,         // the stored progress holds nothing this run lacks: commit this run's
    Merged,       // same level, and the stored words were added to this run's: commit `values`
    StoredAhead,  // the stored level is higher: this run must not commit at all
  };
  Verdict verdict = Verdict::Ours;
  SettingValues values;  // what to commit, unless StoredAhead
  int storedLevel = 1;
};

MergedProgress MergeProgress(const SettingValues& ours, const SettingValues& stored);

}  // namespace services
