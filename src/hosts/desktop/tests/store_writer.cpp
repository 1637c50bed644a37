// A helper process for the crash and fault tests: the real settings store on the real disk code.
//   store_writer commit DIR ACK_FD
//     Loads DIR/settings.txt, then commits rounds one after another from the round it holds,
//     writing each round number to ACK_FD once its commit has returned; runs until killed.
//   store_writer fault DIR POINT ERRNO
//     Commits round 1, then round 2 with the libfiu failure point POINT enabled (ERRNO as its
//     errno; 0 for a point that takes none), then once more with the point cleared. Prints
//     what it saw as key=value lines. Run it with libfiu's POSIX preload library.
#include <fiu-control.h>
#include <fiu.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store_rounds.h"

namespace {

namespace fs = std::filesystem;

double Now() { return 0; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int Commit(const std::string& dir, int ackFd) {
  desktop::Disk disk;
  desktop::FileSettingsStore store((fs::path(dir) / "settings.txt").string(), disk, Now,
                                   [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  const auto held = store_rounds::Held(store);
  if (!held) {
    std::fprintf(stderr, "the store holds no single round\n");
    return 3;
  }
  // Bounded, so a writer whose parent is gone cannot run for ever.
  for (int n = *held + 1; n <= *held + 100000; ++n) {
    store_rounds::Apply(store, n);
    store.Save();
    if (store.dirty()) return 4;  // the disk refused (a file system shut down under it)
    const std::int32_t ack = n;
    if (::write(ackFd, &ack, sizeof ack) != sizeof ack) return 5;
  }
  return 0;
}

int Fault(const std::string& dir, const char* point, int error) {
  if (fiu_init(0) != 0) return 6;
  const std::string path = (fs::path(dir) / "settings.txt").string();
  desktop::Disk disk;
  std::vector<std::string> reports;
  desktop::FileSettingsStore store(path, disk, Now, [&](const std::string& line) { reports.push_back(line); });
  store_rounds::Apply(store, 1);
  store.Save();
  const bool first = !store.dirty();
  const std::string before = ReadAll(path);

  store_rounds::Apply(store, 2);
  fiu_enable(point, 1, error != 0 ? reinterpret_cast<void*>(std::intptr_t(error)) : nullptr, 0);
  store.Save();
  fiu_disable(point);
  const bool failed = store.dirty();
  const std::string after = ReadAll(path);
  const bool tempLeft = fs::exists(desktop::TempPathFor(path));
  const int inMemory = store.GetInt("round", 0);
  const bool retried = store.Flush();

  desktop::FileSettingsStore reopened(path, disk, Now, [](const std::string&) {});
  const auto held = store_rounds::Held(reopened);
  std::printf("first=%d\nfailed=%d\nunchanged=%d\ntemp_left=%d\nin_memory=%d\nreports=%zu\nretried=%d\n"
              "reopened=%d\n",
              first, failed, after == before, tempLeft, inMemory, reports.size(), retried, held ? *held : -1);
  if (!reports.empty()) std::printf("report=%s\n", reports[0].c_str());
  if (reports.size() > 1) std::printf("recovered=%s\n", reports[1].c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "commit" && argc == 4) return Commit(argv[2], std::atoi(argv[3]));
  if (mode == "fault" && argc == 5) return Fault(argv[2], argv[3], std::atoi(argv[4]));
  std::fprintf(stderr, "usage: store_writer commit DIR ACK_FD | fault DIR POINT ERRNO\n");
  return 2;
}
