// The settings file on disk: a commit replaces the file whole or not at all, a bad file gives
// a safe start and is kept aside, and writes not yet committed still reach the disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "folder_files.h"
#include "hosts/desktop/tests/file_settings_store.h"

namespace fs = std::filesystem;
using desktop::Disk;
using desktop::FileSettingsStore;

namespace {

// A disk whose Nth call of one kind fails, as a full disk or a yanked drive would.
class FailingDisk : public Disk {
 public:
  enum class Op { None, OpenFile, Write, ShortWriteThenFail, Fsync, Close, Rename, OpenFolder, FsyncFolder };
  Op failing = Op::None;

  int Open(const std::string& path, int flags, mode_t mode) override {
    const bool folder = (flags & O_DIRECTORY) != 0;
    if ((folder && failing == Op::OpenFolder) || (!folder && failing == Op::OpenFile)) return Fail();
    const int fd = Disk::Open(path, flags, mode);
    if (folder) folderFd_ = fd;
    return fd;
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (failing == Op::Write) return Fail();
    if (failing == Op::ShortWriteThenFail) {
      if (wrote_) return Fail();
      wrote_ = true;
      return Disk::Write(fd, data, size / 2);
    }
    return Disk::Write(fd, data, size);
  }
  int Fsync(int fd) override {
    const bool folder = fd == folderFd_;
    if ((folder && failing == Op::FsyncFolder) || (!folder && failing == Op::Fsync)) return Fail();
    return Disk::Fsync(fd);
  }
  int Close(int fd) override {
    const int r = Disk::Close(fd);
    if (failing == Op::Close && fd != folderFd_) return Fail();
    return r;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (failing == Op::Rename) return Fail();
    return Disk::Rename(from, to);
  }

 private:
  int Fail() {
    errno = ENOSPC;
    return -1;
  }
  bool wrote_ = false;
  int folderFd_ = -2;
};

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestFolder("store");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "settings.txt").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<FileSettingsStore> Open(Disk& disk) {
    return std::make_unique<FileSettingsStore>(path_, disk, [this] { return now_; },
                                               [this](const std::string& line) { reports_.push_back(line); });
  }
  std::string FileText() const { return FileBytes(path_); }
  std::vector<std::string> Files() const { return FileNames(dir_); }
  void WriteRaw(const std::string& text) {
    std::ofstream out(path_, std::ios::binary);
    out << text;
  }

  fs::path dir_;
  std::string path_;
  double now_ = 100;
  std::vector<std::string> reports_;
  Disk disk_;
};

TEST_F(SettingsStoreTest, CommittedValuesSurviveAReopen) {
  {
    auto store = Open(disk_);
    EXPECT_EQ(store->GetInt("level", 1), 1);  // a fresh installation reads its defaults
    store->SetInt("level", 6);
    store->SetString("number", "");
    store->SetString("note", "a \"b\"\nc");
    store->Save();
    EXPECT_FALSE(store->dirty());
  }
  auto again = Open(disk_);
  EXPECT_EQ(again->GetInt("level", 1), 6);
  EXPECT_EQ(again->GetString("number", "x"), "");
  EXPECT_EQ(again->GetString("note", ""), "a \"b\"\nc");
  // A value of the other type reads as absent, as on the phone.
  EXPECT_EQ(again->GetString("level", "none"), "none");
  EXPECT_EQ(again->GetInt("number", 42), 42);
  EXPECT_EQ(Files(), std::vector<std::string>{"settings.txt"});
  EXPECT_TRUE(reports_.empty());
}

TEST_F(SettingsStoreTest, AFailedCommitLeavesTheOldFileAndNoTempFile) {
  using Op = FailingDisk::Op;
  const struct {
    const char* what;
    Op op;
  } cases[] = {
      {"creating the temp file", Op::OpenFile}, {"writing", Op::Write},  {"a short write, then a full disk", Op::ShortWriteThenFail},
      {"syncing the file", Op::Fsync},          {"closing", Op::Close},   {"renaming", Op::Rename},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    reports_.clear();
    {
      auto store = Open(disk_);
      store->SetInt("level", 3);
      store->SetString("number", "1,2");
      store->Save();
    }
    const std::string before = FileText();

    FailingDisk failing;
    failing.failing = c.op;
    auto store = Open(failing);
    store->SetInt("level", 4);
    store->SetString("number", "");
    store->Save();

    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(Files(), std::vector<std::string>{"settings.txt"});
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("could not save settings"), std::string::npos) << reports_[0];
    // Nothing is lost: the game keeps reading its writes, and they are still to be written.
    EXPECT_EQ(store->GetInt("level", 0), 4);
    EXPECT_TRUE(store->dirty());
    // Once the disk works again the next flush writes them.
    failing.failing = Op::None;
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(Open(disk_)->GetInt("level", 0), 4);
  }
}

// The same promise with nothing stood in for the disk code: libfiu's preload library makes the
// C library's own calls fail under the real store, in a helper process.
// The AddressSanitizer runtime this process runs with, if any (the helper is built alike).
std::string SanitizerRuntime() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (const auto at = line.find('/'); at != std::string::npos && line.find("/libasan.so", at) != std::string::npos)
      return line.substr(at);
  return "";
}

std::map<std::string, std::string> RunFaultedWriter(const std::string& dir, const std::string& point, int error) {
  // The sanitizer's runtime must be the first library loaded, so it goes before libfiu's.
  const std::string preload = SanitizerRuntime() + " " + WORDSEARCH_FIU_PRELOAD;
  const std::string command = "LD_PRELOAD='" + preload + "' " + WORDSEARCH_STORE_WRITER + " fault " + dir + " " +
                              point + " " + std::to_string(error);
  std::map<std::string, std::string> seen;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return seen;
  char line[512];
  while (std::fgets(line, sizeof line, p) != nullptr) {
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    const auto eq = s.find('=');
    if (eq != std::string::npos) seen[s.substr(0, eq)] = s.substr(eq + 1);
  }
  seen["exit"] = std::to_string(::pclose(p));
  return seen;
}

TEST_F(SettingsStoreTest, FailingSystemCallsLeaveTheOldFileAndTheNextCommitWritesIt) {
  if (!fs::exists(WORDSEARCH_FIU_PRELOAD)) GTEST_SKIP() << "libfiu's preload library is missing";
  const struct {
    const char* what;
    const char* point;
    int error;
    const char* reportSays;  // nullptr: the commit goes through
  } cases[] = {
      {"a full disk", "posix/io/rw/write", ENOSPC, "cannot write"},
      {"an I/O error on sync", "posix/io/sync/fsync", EIO, "cannot sync"},
      {"a rename refused", "posix/io/dir/rename", EACCES, "cannot rename"},
      {"every write short", "posix/io/rw/write/reduce", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    auto seen = RunFaultedWriter(dir_.string(), c.point, c.error);
    ASSERT_EQ(seen["exit"], "0");
    ASSERT_EQ(seen["first"], "1");
    if (c.reportSays != nullptr) {
      EXPECT_EQ(seen["failed"], "1");
      EXPECT_EQ(seen["unchanged"], "1") << "the old file was touched";
      // The failure, then the retry that worked: each said once.
      EXPECT_EQ(seen["reports"], "2");
      EXPECT_NE(seen["recovered"].find("saved again"), std::string::npos) << seen["recovered"];
      EXPECT_NE(seen["report"].find(c.reportSays), std::string::npos) << seen["report"];
      EXPECT_NE(seen["report"].find(std::strerror(c.error)), std::string::npos) << seen["report"];
    } else {
      EXPECT_EQ(seen["failed"], "0") << seen["report"];
    }
    EXPECT_EQ(seen["temp_left"], "0");
    EXPECT_EQ(seen["in_memory"], "2") << "the game lost its writes";
    EXPECT_EQ(seen["retried"], "1");
    EXPECT_EQ(seen["reopened"], "2");
    EXPECT_EQ(Files(), std::vector<std::string>{"settings.txt"});
  }
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeSyncedIsReportedAndRetried) {
  for (auto op : {FailingDisk::Op::OpenFolder, FailingDisk::Op::FsyncFolder}) {
    FailingDisk failing;
    failing.failing = op;
    reports_.clear();
    auto store = Open(failing);
    store->SetInt("level", 8);
    store->Save();
    EXPECT_EQ(reports_.size(), 1u);
    // The new file is in place, but not known to be durable: the store tries again later.
    EXPECT_TRUE(store->dirty());
    EXPECT_EQ(Open(disk_)->GetInt("level", 0), 8);
    EXPECT_EQ(Files(), std::vector<std::string>{"settings.txt"});
  }
}

TEST_F(SettingsStoreTest, AnUnusableFileGivesDefaultsAndIsKeptAside) {
  const std::string good = services::SerializeSettings({{"level", 7}});
  std::string handEdited = good;
  handEdited.replace(handEdited.find("level 7"), 7, "level 9");
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"edited by hand", handEdited},
      {"cut short", good.substr(0, good.size() / 2)},
      {"rubbish", "\x7f" "ELF\x02\x01"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    reports_.clear();
    WriteRaw(c.text);

    auto store = Open(disk_);
    EXPECT_EQ(store->GetInt("level", 1), 1);
    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("settings.corrupt-", 0), 0u) << files[0];
    EXPECT_EQ(store->keptAside(), (dir_ / files[0]).string());
    {
      std::ifstream kept(store->keptAside(), std::ios::binary);
      std::ostringstream s;
      s << kept.rdbuf();
      EXPECT_EQ(s.str(), c.text);  // kept byte for byte
    }
    ASSERT_EQ(reports_.size(), 1u);
    // The game goes on and its next commit makes a good file again.
    store->SetInt("level", 2);
    store->Save();
    EXPECT_EQ(Open(disk_)->GetInt("level", 0), 2);
  }
}

TEST_F(SettingsStoreTest, TwoBadFilesInOneSecondAreBothKept) {
  WriteRaw("first");
  Open(disk_);
  WriteRaw("second");
  Open(disk_);
  const std::vector<std::string> files = Files();
  EXPECT_EQ(files.size(), 2u);
  for (const std::string& f : files) EXPECT_EQ(f.rfind("settings.corrupt-", 0), 0u) << f;
}

TEST_F(SettingsStoreTest, UncommittedWritesReachTheDiskWithinASecond) {
  auto store = Open(disk_);
  EXPECT_TRUE(std::isinf(store->nextFlushDue()));
  store->SetString("number", "1");
  now_ = 100.5;
  store->SetString("number", "1,4");  // a later write does not push the deadline back
  EXPECT_DOUBLE_EQ(store->nextFlushDue(), 101.0);
  store->FlushIfDue();
  EXPECT_FALSE(fs::exists(path_));
  now_ = 101.0;
  store->FlushIfDue();
  EXPECT_FALSE(store->dirty());
  EXPECT_EQ(Open(disk_)->GetString("number", ""), "1,4");
}

TEST_F(SettingsStoreTest, AFailingDiskIsRetriedNoFasterThanTheFlushDelay) {
  FailingDisk failing;
  failing.failing = FailingDisk::Op::Rename;
  auto store = Open(failing);
  store->SetInt("level", 2);
  now_ = 101;
  store->FlushIfDue();
  EXPECT_EQ(reports_.size(), 1u);
  EXPECT_DOUBLE_EQ(store->nextFlushDue(), 102.0);
  store->FlushIfDue();
  EXPECT_EQ(reports_.size(), 1u);
  // Once the disk works again, the next due flush writes what was waiting, with no Save.
  failing.failing = FailingDisk::Op::None;
  now_ = 102;
  store->FlushIfDue();
  EXPECT_FALSE(store->dirty());
  EXPECT_EQ(Open(disk_)->GetInt("level", 0), 2);
}

}  // namespace

namespace {

TEST_F(SettingsStoreTest, AFailingSaveIsReportedOnceAndOnceMoreWhenItWorksAgain) {
  FailingDisk failing;
  failing.failing = FailingDisk::Op::Rename;
  auto store = Open(failing);
  EXPECT_TRUE(store->saving());
  store->SetString("number", "1");
  // Ten seconds of a full disk, with the frame loop asking every tenth of a second.
  for (int tick = 0; tick <= 100; ++tick) {
    now_ = 100 + tick * 0.1;
    store->FlushIfDue();
  }
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("not being saved"), std::string::npos) << reports_[0];
  EXPECT_FALSE(store->saving());  // what the on-screen notice shows

  failing.failing = FailingDisk::Op::None;
  now_ += 1;
  store->FlushIfDue();
  ASSERT_EQ(reports_.size(), 2u);
  EXPECT_NE(reports_[1].find("saved again"), std::string::npos) << reports_[1];
  EXPECT_TRUE(store->saving());
  store->SetString("number", "1,2");
  store->Save();
  EXPECT_EQ(reports_.size(), 2u);
}

}  // namespace
