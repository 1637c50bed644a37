// Link checks.
#include "links.h"

#include "platform/store_links.h"

namespace services {
namespace {
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool IsPackageName(const std::string& id) {
  if (id.empty() || id.size() > 255) return false;
  int parts = 0;
  // True where a part's first letter is due. A dot sets it again, so "a..b" fails on the second
  // dot and "a.b." ends with it still true.
  bool atStart = true;
  for (char c : id) {
    if (atStart) {
      if (!Letter(c)) return false;
      atStart = false;
      ++parts;
    } else if (c == '.') {
      atStart = true;
    } else if (!Letter(c) && !Digit(c) && c != '_') {
      return false;
    }
  }
  return !atStart && parts >= 2;
}

bool IsGameLink(const std::string& url) {
  const std::string rate = RateLink("");
  // All that follows the bare rate link must be a package name, so an id with "&x=1" after it is
  // refused at the "&".
  if (url.rfind(rate, 0) == 0) return IsPackageName(url.substr(rate.size()));
  const std::string more = kMoreGamesLink;
  // The constant itself must be https, or no more-games link passes.
  return more.rfind("https://", 0) == 0 && url == more;
}

bool CheckedLinks::OpenURL(const std::string& url) {
  if (!IsGameLink(url)) {
    report_("refused to open a link the game does not make: " + url);
    return false;
  }
  if (open_(url)) return true;
  report_("the system could not open " + url);
  return false;
}

}  // namespace services
