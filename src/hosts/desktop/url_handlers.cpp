// The freedesktop handler query, run without a shell.
#include "url_handlers.h"

#if defined(__linux__)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace desktop {

bool DesktopHandles(const std::string& url) {
#if defined(__linux__)
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  // The query prints the handler of a scheme, or nothing when there is none.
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
  close(out[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; spawned && (n = read(out[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, std::size_t(n));
  close(out[0]);
  int status = 0;
  if (spawned) waitpid(pid, &status, 0);
  return spawned && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         answer.find_first_not_of(" \t\r\n") != std::string::npos;
#else
  (void)url;
  return true;
#endif
}

}  // namespace desktop
