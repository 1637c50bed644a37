// Link checks.
#include "links.h"

#include "../../flow/store_links.h"

#if defined(__linux__)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Decides which links the game may open and whether the desktop can take them.
// DesktopSystem::OpenURL hands a link to open_ once IsGameLink accepts it, and tells report_ of a
// refusal or a failure. DesktopHandles is a separate question: on Linux it runs xdg-mime and
// blocks until that process ends, elsewhere it answers true.
extern char** environ;
#endif

namespace desktop {
namespace {
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Needs two or more dot-separated parts, each starting with a letter: "ab.c1" passes, while "ab",
// "ab..c", "ab.1c" and "ab." fail.
bool IsPackageName(const std::string& id) {
  if (id.empty() || id.size() > 255) return false;
  int parts = 0;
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
  // The link with an empty id serves as the prefix, so whatever follows it must be a package name,
  // with no extra parameters.
  if (url.rfind(rate, 0) == 0) return IsPackageName(url.substr(rate.size()));
  const std::string more = kMoreGamesLink;
  // An exact match; a constant that is not an https link matches nothing.
  return more.rfind("https://", 0) == 0 && url == more;
}

bool DesktopHandles(const std::string& url) {
#if defined(__linux__)
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  // The freedesktop query prints the handler of a scheme, or nothing when there is none.
  const std::string type = "x-scheme-handler/" + url.substr(0, colon);
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
  char* argv[] = {const_cast<char*>("xdg-mime"), const_cast<char*>("query"), const_cast<char*>("default"),
                  const_cast<char*>(type.c_str()), nullptr};
  pid_t pid = 0;
  const bool spawned = posix_spawnp(&pid, "xdg-mime", &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds this write end, the read loop below would never see end of file.
  close(out[1]);
  std::string answer;
  char buffer[256];
  // Drained before waitpid, so the child cannot block on a full pipe.
  for (ssize_t n; spawned && (n = read(out[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, std::size_t(n));
  close(out[0]);
  int status = 0;
  if (spawned) waitpid(pid, &status, 0);
  return spawned && WIFEXITED(status) && WEXITSTATUS(status) == 0 && answer.find_first_not_of(" \t\r\n") != std::string::npos;
#else
  (void)url;
  return true;
#endif
}

bool DesktopSystem::OpenURL(const std::string& url) {
  if (!IsGameLink(url)) {
    report_("refused to open a link the game does not make: " + url);
    return false;
  }
  if (open_(url)) return true;
  report_("the system could not open " + url);
  return false;
}

}  // namespace desktop
