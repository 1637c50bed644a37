// Script files that are not small regular files: both programs that read one (wordsearch-sim
// and the game's measuring mode) refuse it at once, say why in a line or two, and exit non-zero.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string err;
};

// Bounded: a program that hangs on a FIFO or reads a device without end is stopped and fails.
Outcome RunBounded(const std::string& command, const fs::path& errFile) {
  const std::string line = "timeout 60 " + command + " >/dev/null 2>'" + errFile.string() + "'";
  const int raw = std::system(line.c_str());
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errFile);
  std::ostringstream s;
  s << in.rdbuf();
  o.err = s.str();
  return o;
}

class ScriptFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("wordsearch-scripts-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "a-folder");
    ASSERT_EQ(::mkfifo((dir_ / "a-fifo").c_str(), 0600), 0);
    // A gigabyte that takes no room: only reading it costs.
    { std::ofstream(dir_ / "huge"); }
    fs::resize_file(dir_ / "huge", std::uintmax_t(1) << 30);
    std::ofstream(dir_ / "long-line") << std::string(100000, 'x') << "\n";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ScriptFiles, AnythingButASmallRegularFileIsRefusedWithAShortMessage) {
  std::vector<std::pair<std::string, std::string>> programs{{"wordsearch-sim", WORDSEARCH_SIM}};
#ifdef WORDSEARCH_GAME
  // Read before any display is opened, so none is needed.
  programs.emplace_back("wordsearch --bench", "env -u DISPLAY -u WAYLAND_DISPLAY " WORDSEARCH_GAME " --bench");
#endif
  const struct {
    const char* what;
    std::string path;
    const char* says;
  } files[] = {
      {"a directory", (dir_ / "a-folder").string(), "is a directory"},
      {"a FIFO with no writer", (dir_ / "a-fifo").string(), "is a FIFO"},
      {"an endless device", "/dev/zero", "is a character device"},
      {"a sparse gigabyte", (dir_ / "huge").string(), "is larger than"},
      {"one line of 100000 characters", (dir_ / "long-line").string(), "unknown command"},
  };
  for (const auto& [name, command] : programs) {
    for (const auto& f : files) {
      SCOPED_TRACE(name + " on " + f.what);
      const Outcome o = RunBounded(command + " '" + f.path + "'", dir_ / "err.txt");
      EXPECT_EQ(o.status, 2);
      EXPECT_NE(o.err.find(f.says), std::string::npos) << o.err;
      // The path, the reason and at most 80 characters of the bad line.
      EXPECT_LT(o.err.size(), 400u) << o.err.substr(0, 400);
    }
  }
}

}  // namespace
