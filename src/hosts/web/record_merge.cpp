// The merge the page's commit transaction asks for once it has read the stored record: the
// same rule as every store's (levels/progress_merge), so a tab behind another never undoes
// its progress.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "levels/progress_merge.h"
#include "services/settings_file.h"

namespace {
std::string answer;  // lives until the next call; the page copies it out at once
}  // namespace

extern "C" {
// The settings text to commit over `stored` instead of `ours`, after one letter: '=' commit
// ours as it is, '+' commit the text that follows (ours with the stored words added), '^' the
// stored level is higher: commit nothing, this page is behind. An empty `ours` is a page that
// has written nothing yet. A stored text that is not a whole settings text is written over, as
// any store does.
EMSCRIPTEN_KEEPALIVE const char* ws_merge_settings(const char* stored, int storedSize, const char* ours, int oursSize) {
  const services::ParsedSettings theirs = services::ParseSettings(std::string_view(stored, std::size_t(storedSize)));
  const services::ParsedSettings mine = services::ParseSettings(std::string_view(ours, std::size_t(oursSize)));
  answer = "=";
  // No text of ours yet (a page that has written nothing) stands for a first visit's values.
  if (!theirs.values || (!mine.values && oursSize != 0)) return answer.c_str();
  const services::SettingValues before = mine.values.value_or(services::SettingValues{});
  services::SettingValues merged = before;
  if (MergeProgress(merged, *theirs.values)) {
    answer = "^";
  } else if (ReadStored(merged, "number", std::string()) != ReadStored(before, "number", std::string())) {
    answer = "+" + services::SerializeSettings(merged);
  }
  return answer.c_str();
}
}
