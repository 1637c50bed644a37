// Progress that must never be lost to a second writer, a file the game cannot read, or a data
// folder removed while the game runs: the folder lock keeps a second copy out; a writer the
// lock could not keep out never undoes a level or drops a word; an unreadable file is kept as
// it is and never written over; a removed folder is made again.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/desktop/data_folder.h"
#include "folder_files.h"
#include "hosts/desktop/tests/file_settings_store.h"
#include "services/demo_consent.h"
#include "services/settings_file.h"

namespace fs = std::filesystem;
using desktop::DataFolderLock;
using desktop::FileSettingsStore;

namespace {

class StoredProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestFolder("progress");
    Fresh();
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Fresh() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    reports_.clear();
  }
  std::string path() const { return (dir_ / "settings.txt").string(); }
  std::unique_ptr<FileSettingsStore> Open() {
    return std::make_unique<FileSettingsStore>(path(), disk_, [this] { return now_; },
                                               [this](const std::string& l) { reports_.push_back(l); });
  }
  std::string FileText() const { return FileBytes(path()); }
  std::vector<std::string> Files() const { return FileNames(dir_); }

  fs::path dir_;
  desktop::Disk disk_;
  double now_ = 100;
  std::vector<std::string> reports_;
};

std::set<std::string> FoundOf(const std::string& number) {
  std::set<std::string> found;
  std::stringstream in(number);
  for (std::string piece; std::getline(in, piece, ',');)
    if (!piece.empty()) found.insert(piece);
  return found;
}

TEST_F(StoredProgress, ASecondCopyFindsTheDataFolderTakenUntilTheFirstEnds) {
  DataFolderLock first, second;
  std::string error;
  ASSERT_EQ(first.Acquire(dir_.string(), error), DataFolderLock::Result::Held) << error;
  EXPECT_EQ(second.Acquire(dir_.string(), error), DataFolderLock::Result::HeldByAnother);
  EXPECT_NE(error.find("already running with the data folder " + dir_.string()), std::string::npos) << error;

  // Another process, as a second copy of the game is.
  const pid_t child = ::fork();
  if (child == 0) {
    DataFolderLock other;
    std::string e;
    ::_exit(other.Acquire(dir_.string(), e) == DataFolderLock::Result::HeldByAnother ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process took the folder";

  first.Release();  // the first copy ends (a crash or a kill releases it alike)
  EXPECT_EQ(second.Acquire(dir_.string(), error), DataFolderLock::Result::Held) << error;
}

// Whatever someone put in the data folder beforehand, under whatever name, the second copy is
// kept out: the lock is not a file that can be planted, swapped or made unusable.
TEST_F(StoredProgress, NothingPlantedInTheDataFolderLetsASecondCopyIn) {
  const fs::path planted = dir_ / "wordsearch.lock";
  const fs::path victim = dir_.string() + "-victim";
  const struct {
    const char* what;
    std::function<void()> plant;
    bool asAnotherUser;  // both copies run as an unprivileged user (needs root)
  } cases[] = {
      {"a link to a file outside", [&] { fs::create_symlink(victim, planted); }, false},
      {"a dangling link", [&] { fs::create_symlink(dir_ / "nowhere", planted); }, false},
      {"a folder", [&] { fs::create_directory(planted); }, false},
      {"a read-only file", [&] { std::ofstream(planted) << ""; ::chmod(planted.c_str(), 0444); }, false},
      {"another user's file", [&] { std::ofstream(planted) << ""; ::chmod(planted.c_str(), 0644); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asAnotherUser && ::geteuid() != 0) {
      std::printf("skipped (%s): needs root to run as another user\n", c.what);
      continue;
    }
    Fresh();
    std::ofstream(victim) << "precious\n";
    c.plant();
    ::chmod(dir_.c_str(), 0777);
    // Both copies in a child, each with a lock of its own: the second must find the folder taken.
    const pid_t child = ::fork();
    if (child == 0) {
      if (c.asAnotherUser && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)) ::_exit(3);
      DataFolderLock first, second;
      std::string e1, e2;
      const auto a = first.Acquire(dir_.string(), e1);
      const auto b = second.Acquire(dir_.string(), e2);
      if (a != DataFolderLock::Result::Held) {
        std::fprintf(stderr, "first copy: %s\n", e1.c_str());
        ::_exit(1);
      }
      if (b != DataFolderLock::Result::HeldByAnother) {
        std::fprintf(stderr, "second copy: %s\n", b == DataFolderLock::Result::Held ? "let in" : e2.c_str());
        ::_exit(2);
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(FileBytes(victim), "precious\n");
    fs::remove(victim);
  }
}

// Two copies the lock could not keep apart, committing at once: a reader only ever finds a
// whole file of one or the other, never one half written, and neither copy's commit fails
// because of the other's.
TEST_F(StoredProgress, TwoWritersAtOnceNeverLeaveAHalfWrittenFile) {
  const std::string pads[2] = {std::string(3000, 'a'), std::string(5000, 'b')};
  std::string texts[2];
  for (int w = 0; w < 2; ++w) texts[w] = services::SerializeSettings({{"level", 8}, {"pad", pads[w]}});
  std::string error;
  ASSERT_TRUE(desktop::WriteFileDurably(disk_, path(), texts[0], error)) << error;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    if (writers[w] == 0) {
      auto store = Open();
      int failed = 0;
      for (int n = 0; n < 1500; ++n) {
        store->SetString("pad", pads[w]);
        store->Save();
        failed += store->dirty();
      }
      ::_exit(std::min(failed, 100));
    }
  }
  long reads = 0, bad = 0;
  std::string sample;
  int failedCommits[2] = {0, 0};
  for (int running = 2; running > 0;) {
    const std::string seen = FileText();
    ++reads;
    if (seen != texts[0] && seen != texts[1]) {
      if (bad++ == 0) sample = std::to_string(seen.size()) + " bytes";
    }
    running = 0;
    for (int w = 0; w < 2; ++w) {
      int status = 0;
      if (writers[w] < 0) continue;
      if (::waitpid(writers[w], &status, WNOHANG) == 0) {
        ++running;
        continue;
      }
      failedCommits[w] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      writers[w] = -1;
    }
  }
  EXPECT_EQ(bad, 0) << "of " << reads << " reads; the first: " << sample;
  EXPECT_EQ(failedCommits[0], 0);
  EXPECT_EQ(failedCommits[1], 0);
}

// Two copies on one file, as when the lock could not be taken: each loaded level 5 with word 0
// found, then each does its part in turn.
TEST_F(StoredProgress, AnotherWriterNeverUndoesALevelOrDropsAWord) {
  struct Step {
    char copy;            // 'A' or 'B'
    const char* does;     // "word N": finds word N; "finish": completes the level
  };
  const struct {
    const char* what;
    std::vector<Step> steps;
    int level;            // the stored level afterwards
    std::set<std::string> found;
    bool bSaving;         // whether copy B still saves
  } cases[] = {
      {"A finishes the level, then B finds a word", {{'A', "finish"}, {'B', "word 2"}}, 6, {}, false},
      {"B finds a word, then A finishes the level", {{'B', "word 2"}, {'A', "finish"}}, 6, {}, true},
      {"both find words on the same level", {{'A', "word 1"}, {'B', "word 3"}, {'A', "word 4"}}, 5,
       {"0", "1", "3", "4"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    {
      auto seed = Open();
      seed->SetInt("level", 5);
      seed->SetString("number", "0");
      seed->Save();
    }
    auto a = Open(), b = Open();
    for (const Step& s : c.steps) {
      FileSettingsStore& store = s.copy == 'A' ? *a : *b;
      const std::string does = s.does;
      if (does == "finish") {
        store.SetInt("level", store.GetInt("level", 1) + 1);
        store.SetString("number", "");
      } else {
        // As the game does: its own list, with the new word appended.
        const std::string mine = store.GetString("number", "");
        store.SetString("number", (mine.empty() ? "" : mine + ",") + does.substr(5));
      }
      store.Save();
    }
    auto after = Open();
    EXPECT_EQ(after->GetInt("level", 0), c.level);
    EXPECT_EQ(FoundOf(after->GetString("number", "")), c.found);
    EXPECT_EQ(b->saving(), c.bSaving);
  }
}

// Reads refused as they are for a file of another user: the test drops to an unprivileged user
// in a child process when it runs as root (root reads any file).
struct ChildRun {
  bool held = false, saving = true, consentAsked = false;
  std::string reports;
};

TEST_F(StoredProgress, AFileThatCannotBeReadIsKeptAsItIsAndNeverWrittenOver) {
  const bool root = ::geteuid() == 0;
  const struct {
    const char* what;
    mode_t mode;
    bool needsRoot;  // the file must belong to someone else
  } cases[] = {
      {"another user's file with mode 0600", 0600, true},
      {"a file with mode 000", 0000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !root) {
      std::printf("skipped (%s): needs root to own a file as someone else\n", c.what);
      continue;
    }
    Fresh();
    {
      auto seed = Open();
      seed->SetInt("level", 42);
      seed->SetString("number", "1,2");
      seed->Save();
    }
    std::ofstream(dir_ / "consent.txt") << "wordsearch-consent 1\nanswer accepted\n";
    const std::string before = FileText();
    ::chmod(path().c_str(), c.mode);
    ::chmod((dir_ / "consent.txt").c_str(), c.mode);
    ::chmod(dir_.c_str(), 0777);  // the folder itself stays writable: only the files are out of reach

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      if (root && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)) ::_exit(3);
      std::string out;
      {
        auto store = Open();
        store->SetInt("level", 1);  // the game starts on defaults and plays on
        store->SetString("number", "3");
        store->Save();
        now_ += 5;
        store->FlushIfDue();
        out += std::string("held=") + (store->held() ? "1" : "0") + "\nsaving=" + (store->saving() ? "1" : "0") + "\n";
        desktop::FileBlob blob((dir_ / "consent.txt").string(), disk_);
        EventQueue events;
        services::DemoConsent consent(events, [] { return 0.0; }, blob, services::ConsentMode::Ask,
                                      [this](const std::string& l) { reports_.push_back(l); });
        consent.LoadAndShowConsentFormIfRequired([](auto) {});
        out += std::string("asked=") + (consent.formOpen() ? "1" : "0") + "\n";
        consent.Choose(false);
      }
      for (const auto& r : reports_) out += "report=" + r + "\n";
      if (::write(pipeFds[1], out.data(), out.size()) != ssize_t(out.size())) ::_exit(4);
      ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) got.append(buf, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(path().c_str(), 0644);
    ::chmod((dir_ / "consent.txt").c_str(), 0644);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << got;

    EXPECT_NE(got.find("held=1"), std::string::npos) << got;
    EXPECT_NE(got.find("saving=0"), std::string::npos) << got;
    EXPECT_NE(got.find("asked=1"), std::string::npos) << got;
    EXPECT_NE(got.find("cannot be read"), std::string::npos) << got;
    // Both files as they were, nothing moved aside, nothing new.
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(Files(), (std::vector<std::string>{"consent.txt", "settings.txt"}));
    std::ifstream consent(dir_ / "consent.txt");
    std::string header, answer;
    std::getline(consent, header);
    std::getline(consent, answer);
    EXPECT_EQ(answer, "answer accepted");
    // Once it can be read again, the progress in it is all there.
    EXPECT_EQ(Open()->GetInt("level", 0), 42);
  }
}

TEST_F(StoredProgress, ADataFolderRemovedWhileTheGameRunsIsMadeAgainByTheNextCommit) {
  const struct {
    const char* what;
    bool hook, hookAllows;
    bool saved;
  } cases[] = {
      {"made again", false, false, true},
      {"made again and taken again", true, true, true},
      {"made again, but another copy took it", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    auto store = Open();
    store->SetInt("level", 3);
    store->Save();
    fs::remove_all(dir_);

    int told = 0;
    if (c.hook)
      store->blob().folderCheck = [&](const std::string& folder, bool madeAgain, std::string& error) {
        told += madeAgain;
        EXPECT_EQ(folder, dir_.string());
        if (!c.hookAllows) error = "taken";
        return c.hookAllows;
      };
    store->SetInt("level", 4);
    store->Save();
    EXPECT_TRUE(fs::is_directory(dir_));
    EXPECT_EQ(told, c.hook ? 1 : 0);
    EXPECT_EQ(!store->dirty(), c.saved);
    EXPECT_EQ(Open()->GetInt("level", 0), c.saved ? 4 : 0);
  }
}

// A copy holding the data folder, as the game wires it: the folder removed and made again, or
// swapped for another, while it runs. It writes on in a folder it could lock again, and never
// in one another copy made and holds meanwhile.
TEST_F(StoredProgress, ACopyNeverWritesInAFolderAnotherCopyMadeAndHolds) {
  const fs::path away = dir_.string() + "-away";
  const struct {
    const char* what;
    bool removed;      // removed (else renamed away and a new folder put in its place)
    bool otherCopy;    // another copy then made the folder and holds it
  } cases[] = {
      {"removed, then made again by the next commit", true, false},
      {"removed, then made and held by another copy", true, true},
      {"swapped for a new folder", false, false},
      {"swapped for one another copy made and holds", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    fs::remove_all(away);
    DataFolderLock mine, other;
    std::string error;
    ASSERT_EQ(mine.Acquire(dir_.string(), error), DataFolderLock::Result::Held) << error;
    auto store = Open();
    store->blob().folderCheck = desktop::GuardFolder(
        mine, [this](const std::string& l) { reports_.push_back(l); },
        [&store](const std::string& why) { store->HoldWrites(why); });
    store->SetInt("level", 3);
    store->Save();
    ASSERT_FALSE(store->dirty());

    if (c.removed) {
      fs::remove_all(dir_);
    } else {
      fs::rename(dir_, away);
      fs::create_directories(dir_);
    }
    if (c.otherCopy) {
      fs::create_directories(dir_);
      ASSERT_EQ(other.Acquire(dir_.string(), error), DataFolderLock::Result::Held) << error;
    }
    store->SetInt("level", 4);
    store->Save();

    std::string said;
    for (const auto& r : reports_) said += r + "\n";
    if (c.otherCopy) {
      EXPECT_FALSE(fs::exists(path())) << "wrote in the other copy's folder";
      EXPECT_FALSE(store->saving());
      EXPECT_NE(said.find("another copy of the game now uses the data folder"), std::string::npos) << said;
    } else {
      EXPECT_EQ(Open()->GetInt("level", 0), 4);
      EXPECT_TRUE(store->saving());
      // The lock is on the new folder now: a copy started next is kept out.
      DataFolderLock late;
      EXPECT_EQ(late.Acquire(dir_.string(), error), DataFolderLock::Result::HeldByAnother);
    }
    fs::remove_all(away);
  }
}

}  // namespace
