// Whose change a commit meets: a writer (a process, a browser tab) remembers the settings text
// it last read or committed; a stored text still equal to it is the writer's own, and its new
// values go over it as they are. Only a text someone else stored since is merged, by the rule
// the values' owner hands in. The desktop's file, the test host's memory and the page's records
// all decide here.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "settings_file.h"

namespace services {

// Takes what another writer stored into this writer's values; returns why this writer must
// stop writing (the other has moved on past it), or nullopt to commit the merged values.
using MergeRule = std::function<std::optional<std::string>(SettingValues& ours, const SettingValues& theirs)>;

enum class CommitChoice {
  kOurs,    // commit this writer's values as they are
  kMerged,  // another writer's values were taken in: `ours` now differs from before
  kStop,    // another writer has moved on past this one: commit nothing
};

struct CommitPlan {
  CommitChoice choice = CommitChoice::kOurs;
  std::string why;  // for kStop, from the merge rule
};

// `stored`: the text in the store now (nullopt: none); `seen`: the text this writer last read
// or committed (nullopt: none). A stored text that is no whole settings text is written over,
// as at any commit; without a rule nothing is merged.
CommitPlan PlanCommit(const std::optional<std::string>& stored, const std::optional<std::string>& seen,
                      SettingValues& ours, const MergeRule& merge);

}  // namespace services
