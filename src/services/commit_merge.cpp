// Deciding what a commit writes over the stored text.
#include "commit_merge.h"

namespace services {

CommitPlan PlanCommit(const std::optional<std::string>& stored, const std::optional<std::string>& seen,
                      SettingValues& ours, const MergeRule& merge) {
  // A writer that has seen nothing still merges: an empty `seen` never equals a stored text.
  if (!merge || !stored || stored == seen) return {};
  const ParsedSettings theirs = ParseSettings(*stored);
  if (!theirs.values) return {};
  // The rule may change `ours` in place; this copy tells kMerged from kOurs and is not put back on
  // kStop.
  const SettingValues before = ours;
  if (std::optional<std::string> why = merge(ours, *theirs.values)) return {CommitChoice::kStop, std::move(*why)};
  return {ours == before ? CommitChoice::kOurs : CommitChoice::kMerged, {}};
}

}  // namespace services
