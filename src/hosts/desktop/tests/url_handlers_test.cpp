// The desktop's check for a handler of a link's scheme, and the opener that runs it off the
// frame loop: a handler query that hangs is stopped at its time limit, the frame loop is never
// the one waiting, and a link that could not be opened is told.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/desktop/link_opener.h"
#include "hosts/desktop/url_handlers.h"
#include "folder_files.h"

namespace fs = std::filesystem;

namespace {

// A hang fails the test rather than blocking the suite.
struct HangGuard {
  HangGuard() { ::alarm(30); }
  ~HangGuard() { ::alarm(0); }
};

// Puts a stand-in `xdg-mime` first on PATH for the test's length.
class FakeQuery {
 public:
  explicit FakeQuery(const std::string& body) : dir_(TestFolder("xdg")) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "xdg-mime") << "#!/bin/sh\n" << body << "\n";
    ::chmod((dir_ / "xdg-mime").c_str(), 0755);
    const char* path = std::getenv("PATH");
    saved_ = path != nullptr ? path : "";
    ::setenv("PATH", (dir_.string() + ":" + saved_).c_str(), 1);
  }
  ~FakeQuery() {
    ::setenv("PATH", saved_.c_str(), 1);
    fs::remove_all(dir_);
  }
  fs::path file(const std::string& name) const { return dir_ / name; }

 private:
  fs::path dir_;
  std::string saved_;
};

bool Running(pid_t pid) { return ::kill(pid, 0) == 0; }

}  // namespace

TEST(UrlHandlers, ASchemeNothingHandlesIsNotTaken) {
  // Whatever the machine has installed, no handler takes a scheme no one has registered.
  EXPECT_FALSE(desktop::DesktopHandles("wordsearch-no-such-scheme://details?id=com.example.wordsearch", 10));
  EXPECT_FALSE(desktop::DesktopHandles("no scheme at all", 10));
}

TEST(UrlHandlers, AQueryThatHangsIsStoppedWithWhatItStarted) {
  HangGuard guard;
  FakeQuery query("echo $$ >\"$(dirname \"$0\")/pid\"; exec sleep 300");
  EXPECT_FALSE(desktop::DesktopHandles("market://details?id=com.example.wordsearch", 1.0));
  const pid_t pid = std::stoi(FileBytes(query.file("pid")));
  EXPECT_FALSE(Running(pid)) << "the query was left running";
}

TEST(UrlHandlers, AQueryThatAnswersNamesTheHandler) {
  HangGuard guard;
  FakeQuery query("echo browser.desktop");
  EXPECT_TRUE(desktop::DesktopHandles("market://details?id=com.example.wordsearch", 10));
}

TEST(LinkOpenerTest, TheLoopNeverWaitsForTheCheckAndHearsHowItEnded) {
  HangGuard guard;
  const struct {
    const char* what;
    const char* query;
    bool opens;    // the opener takes it
    int handed;    // times the link went to the opener
    bool failed;   // told as not opened
  } cases[] = {
      {"a handler, and the opener takes it", "echo browser.desktop", true, 1, false},
      {"a handler, but the opener fails", "echo browser.desktop", false, 1, true},
      {"no handler", "exit 1", true, 0, true},
      {"a query that hangs", "exec sleep 300", true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeQuery query(c.query);
    int handed = 0;
    std::vector<std::string> failed;
    std::atomic<int> woken{0};
    desktop::LinkOpener links([](const std::string& url) { return desktop::DesktopHandles(url, 0.3); },
                              [&](const std::string&) {
                                ++handed;
                                return c.opens;
                              },
                              [&](const std::string& url) { failed.push_back(url); }, [&] { ++woken; });
    const std::string url = "market://details?id=com.example.wordsearch";
    // The tap returns with the check still out: nothing opened or told until the loop asks.
    EXPECT_TRUE(links.Open(url));
    EXPECT_TRUE(links.busy());
    EXPECT_TRUE(links.Open(url));  // a second tap meanwhile is the same wish
    EXPECT_EQ(handed, 0);
    EXPECT_TRUE(failed.empty());
    // The loop turns on until the answer is in (the guard fails a check that never ends).
    while (links.busy()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      links.Poll();
    }
    EXPECT_EQ(woken, 1);
    EXPECT_EQ(handed, c.handed);
    EXPECT_EQ(failed, c.failed ? std::vector<std::string>{url} : std::vector<std::string>{});
  }
}
