// The freedesktop handler query, run without a shell and for a bounded time.
#include "url_handlers.h"

#if defined(__linux__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;
#endif

namespace desktop {

bool DesktopHandles(const std::string& url, double seconds) {
#if defined(__linux__)
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  // The query prints the handler of a scheme, or nothing when there is none.
  const std::string type = "x-scheme-handler/" + url.substr(0, colon);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
  // A process group of its own, so a query that hangs is stopped with all it started.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  char* argv[] = {const_cast<char*>("xdg-mime"), const_cast<char*>("query"), const_cast<char*>("default"),
                  const_cast<char*>(type.c_str()), nullptr};
  pid_t pid = 0;
  const bool spawned = posix_spawnp(&pid, "xdg-mime", &actions, &attr, argv, environ) == 0;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string answer;
  bool answered = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (spawned) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    const int ready = poll(&p, 1, int(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      answered = true;  // the query closed its output: it has said all it will
      break;
    }
    if (answer.size() < 4096) answer.append(buffer, std::size_t(n));
  }
  close(out[0]);
  int status = 0;
  if (spawned) {
    // Its output closed, the query still has until the deadline to end; then it is stopped.
    bool ended = false;
    while (answered && !ended && std::chrono::steady_clock::now() < deadline) {
      const pid_t got = waitpid(pid, &status, WNOHANG);
      ended = got == pid || (got < 0 && errno != EINTR);
      if (!ended) usleep(2000);
    }
    if (!ended) {
      answered = false;
      kill(-pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  return spawned && answered && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         answer.find_first_not_of(" \t\r\n") != std::string::npos;
#else
  (void)url;
  (void)seconds;
  return true;
#endif
}

}  // namespace desktop
