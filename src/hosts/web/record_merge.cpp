// The decision the page's commit asks for once it knows what was stored: the stores' own
// (services/commit_merge) with the game's rule for another writer's progress, so a page never
// takes its own last commit for another tab's and a tab behind another never undoes it.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <string_view>

#include "levels/progress_merge.h"
#include "services/commit_merge.h"
#include "services/settings_file.h"

namespace {
std::string answer;  // lives until the next call; the page copies it out at once

std::optional<std::string> Text(const char* p, int size) {
  if (size < 0) return std::nullopt;
  return std::string(p, std::size_t(size));
}
}  // namespace

extern "C" {
// What to commit over `stored` instead of `ours`, as one letter: '=' ours as it is, '+' the
// text that follows (ours with another writer's words added), '^' another writer has moved on
// past this page: commit nothing, this page is behind. `seen` is the text this page last read
// from the records or put in them (size -1: none); `ours` empty is a page that has written
// nothing yet, which stands for a first visit's values.
EMSCRIPTEN_KEEPALIVE const char* ws_merge_settings(const char* stored, int storedSize, const char* seen, int seenSize,
                                                   const char* ours, int oursSize) {
  answer = "=";
  const services::ParsedSettings mine = services::ParseSettings(std::string_view(ours, std::size_t(oursSize)));
  if (!mine.values && oursSize != 0) return answer.c_str();
  services::SettingValues values = mine.values.value_or(services::SettingValues{});
  const services::CommitPlan plan = services::PlanCommit(Text(stored, storedSize), Text(seen, seenSize), values, MergeProgress);
  if (plan.choice == services::CommitChoice::kStop) answer = "^";
  if (plan.choice == services::CommitChoice::kMerged) answer = "+" + services::SerializeSettings(values);
  return answer.c_str();
}
}
