// What a crash leaves of the settings file: a writer killed at any moment, every way a commit
// can be cut short on a disk that loses unsynced data, and a file system shut down under it.
// After each, the file loads and holds the last acknowledged commit or a later one: never an
// older one, never a mix of two.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/ioctl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "store_rounds.h"

extern char** environ;

namespace fs = std::filesystem;
using desktop::Disk;
using desktop::FileSettingsStore;

namespace {

fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("wordsearch-crash-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::vector<std::string> Files(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Loaded {
  std::optional<int> round;  // empty: not exactly one round's values
  std::string keptAside;     // set when the file was unreadable
};

Loaded Load(const fs::path& dir) {
  Disk disk;
  FileSettingsStore store((dir / "settings.txt").string(), disk, [] { return 0.0; }, [](const std::string&) {});
  return Loaded{store_rounds::Held(store), store.keptAside()};
}

// The writer helper, committing rounds and acknowledging each through a pipe.
class Writer {
 public:
  explicit Writer(const fs::path& dir) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);  // dup2 clears close-on-exec
    const std::string d = dir.string();
    char* argv[] = {const_cast<char*>(WORDSEARCH_STORE_WRITER), const_cast<char*>("commit"), const_cast<char*>(d.c_str()),
                    const_cast<char*>("3"), nullptr};
    if (posix_spawn(&pid_, WORDSEARCH_STORE_WRITER, &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    ack_ = fds[0];
  }
  ~Writer() {
    Kill();
    if (ack_ >= 0) ::close(ack_);
  }
  bool started() const { return pid_ > 0 && ack_ >= 0; }

  // Waits for the next acknowledgement; false when none comes within the timeout or the pipe
  // is closed.
  bool NextAck(int timeoutMs = 20000) {
    pollfd p{ack_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) != 1) return false;
    return ReadOne();
  }
  // Kills the writer and reads every acknowledgement it sent; returns how it ended.
  int Kill() {
    if (pid_ <= 0) return status_;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
    pid_ = -1;
    while (ReadOne()) {
    }
    return status_;
  }
  int lastAck() const { return last_; }
  int acks() const { return count_; }

 private:
  bool ReadOne() {
    std::int32_t n = 0;
    std::size_t got = 0;
    while (got < sizeof n) {
      const ssize_t r = ::read(ack_, reinterpret_cast<char*>(&n) + got, sizeof n - got);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return false;
      got += std::size_t(r);
    }
    last_ = std::max(last_, int(n));
    ++count_;
    return true;
  }
  pid_t pid_ = -1;
  int ack_ = -1;
  int status_ = 0;
  int last_ = 0;
  int count_ = 0;
};

TEST(SettingsCrash, AWriterKilledAtAnyMomentLeavesTheLastAcknowledgedCommitOrTheOneInFlight) {
  const fs::path dir = FreshDir("kill");
  std::mt19937 rng(20240607);  // fixed: the same kill times on every run
  std::uniform_int_distribution<int> delayUs(0, 3000);
  int held = 0, inFlightLanded = 0, tempLeft = 0, totalAcks = 0;
  constexpr int kRounds = 200;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    Writer writer(dir);
    ASSERT_TRUE(writer.started());
    // Let it start committing, then kill it somewhere inside the stream of commits.
    ASSERT_TRUE(writer.NextAck()) << "the writer acknowledged nothing";
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    const int status = writer.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
    const int acked = std::max(held, writer.lastAck());
    totalAcks += writer.acks();

    for (const std::string& name : Files(dir)) tempLeft += name.rfind("settings.txt.tmp", 0) == 0;  // the writer's
    const Loaded loaded = Load(dir);
    ASSERT_EQ(loaded.keptAside, "") << "a crash left an unreadable file";
    ASSERT_TRUE(loaded.round.has_value()) << "a crash left a mix of two commits";
    ASSERT_TRUE(*loaded.round == acked || *loaded.round == acked + 1)
        << "holds round " << *loaded.round << " after round " << acked << " was acknowledged";
    inFlightLanded += *loaded.round == acked + 1;
    held = *loaded.round;
    // Loading cleared away what the cut-short commit left.
    ASSERT_EQ(Files(dir), std::vector<std::string>{"settings.txt"});
  }
  // Where the kills landed: a check that they really cut commits short, not just idle time.
  std::printf("%d kills over %d acknowledged commits; %d left a temporary file, %d after the commit in flight "
              "had landed\n",
              kRounds, totalAcks, tempLeft, inFlightLanded);
  EXPECT_GT(tempLeft, 0);
  fs::remove_all(dir);
}

// A file system that remembers what a crash may lose: data written but not synced, and folder
// entries changed since the folder was last synced. Writes are taken a few bytes at a time, so
// a commit is several writes that a crash can each keep, drop or garble.
class CrashDisk : public Disk {
 public:
  static constexpr std::size_t kChunk = 48;
  // After this many calls the machine is down: every later call fails and changes nothing.
  int callsBeforeCrash = 1 << 30;
  // False: a file's sync returns at once and keeps nothing (a disk that lies, or no sync).
  bool honourFileSync = true;

  CrashDisk(const std::string& folder, const std::string& name, const std::string& content) : folder_(folder) {
    inodes_.push_back(Inode{content, {}});
    names_[name] = durableNames_[name] = 0;
  }

  int Open(const std::string& path, int flags, mode_t) override {
    if (Down()) return -1;
    if ((flags & O_DIRECTORY) != 0) {
      if (path != folder_) return Fail(ENOENT);
      fds_[next_] = -1;
      return next_++;
    }
    const std::string name = Name(path);
    if (names_.count(name) != 0) return Fail(EEXIST);  // a commit always writes a fresh temp
    if ((flags & O_CREAT) == 0) return Fail(ENOENT);
    inodes_.push_back(Inode{});
    names_[name] = int(inodes_.size()) - 1;
    dirOps_.push_back(DirOp{DirOp::Create, name, "", names_[name]});
    fds_[next_] = names_[name];
    offsets_[next_] = 0;
    return next_++;
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (Down()) return -1;
    const std::size_t n = std::min(size, kChunk);
    inodes_[std::size_t(fds_.at(fd))].pending.push_back({offsets_[fd], std::string(static_cast<const char*>(data), n)});
    offsets_[fd] += n;
    return ssize_t(n);
  }
  int Fsync(int fd) override {
    if (Down()) return -1;
    if (fds_.at(fd) < 0) {
      for (const DirOp& op : dirOps_) op.ApplyTo(durableNames_);
      dirOps_.clear();
    } else if (honourFileSync) {
      Inode& inode = inodes_[std::size_t(fds_.at(fd))];
      inode.durable = inode.Contents(std::vector<Fate>(inode.pending.size(), Fate::Landed));
      inode.pending.clear();
    }
    return 0;
  }
  int Close(int fd) override {
    if (Down()) return -1;
    fds_.erase(fd);
    return 0;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (Down()) return -1;
    if (names_.count(Name(from)) == 0) return Fail(ENOENT);
    names_[Name(to)] = names_[Name(from)];
    names_.erase(Name(from));
    dirOps_.push_back(DirOp{DirOp::Rename, Name(from), Name(to), -1});
    return 0;
  }
  int Unlink(const std::string& path) override {
    if (Down()) return -1;
    if (names_.erase(Name(path)) == 0) return Fail(ENOENT);
    dirOps_.push_back(DirOp{DirOp::Unlink, Name(path), "", -1});
    return 0;
  }

  // Every folder the machine may come back up with: each unsynced folder change made or not,
  // each unsynced write landed, dropped or garbled. Name to content.
  std::vector<std::map<std::string, std::string>> Outcomes() const {
    std::vector<std::map<std::string, std::string>> out;
    for (unsigned mask = 0; mask < (1u << dirOps_.size()); ++mask) {
      std::map<std::string, int> names = durableNames_;
      for (std::size_t i = 0; i < dirOps_.size(); ++i)
        if ((mask & (1u << i)) != 0) dirOps_[i].ApplyTo(names);
      // Every pending write of the files this folder shows, in one list of fates.
      std::vector<std::pair<int, std::size_t>> writes;
      for (const auto& [name, inode] : names)
        for (std::size_t w = 0; w < inodes_[std::size_t(inode)].pending.size(); ++w) writes.push_back({inode, w});
      std::size_t combos = 1;
      for (std::size_t i = 0; i < writes.size(); ++i) combos *= 3;
      for (std::size_t c = 0; c < combos; ++c) {
        std::map<int, std::vector<Fate>> fates;
        std::size_t rest = c;
        for (const auto& [inode, w] : writes) {
          fates[inode].push_back(Fate(rest % 3));
          rest /= 3;
        }
        std::map<std::string, std::string> files;
        for (const auto& [name, inode] : names) {
          const Inode& node = inodes_[std::size_t(inode)];
          files[name] = node.Contents(fates.count(inode) ? fates[inode] : std::vector<Fate>(node.pending.size()));
        }
        out.push_back(std::move(files));
      }
    }
    return out;
  }

 private:
  enum class Fate { Dropped, Landed, Garbled };
  struct Inode {
    std::string durable;
    std::vector<std::pair<std::size_t, std::string>> pending;  // offset, bytes
    std::string Contents(const std::vector<Fate>& fates) const {
      std::string s = durable;
      for (std::size_t i = 0; i < pending.size(); ++i) {
        if (fates[i] == Fate::Dropped) continue;
        const auto& [at, bytes] = pending[i];
        if (s.size() < at + bytes.size()) s.resize(at + bytes.size(), '\0');
        for (std::size_t b = 0; b < bytes.size(); ++b) s[at + b] = fates[i] == Fate::Landed ? bytes[b] : char(bytes[b] ^ 0x5a);
      }
      return s;
    }
  };
  struct DirOp {
    enum Kind { Create, Rename, Unlink } kind;
    std::string a, b;
    int inode;
    void ApplyTo(std::map<std::string, int>& names) const {
      switch (kind) {
        case Create: names[a] = inode; break;
        case Rename:
          // A rename can reach the disk only if the name it moves did.
          if (names.count(a) != 0) {
            names[b] = names[a];
            names.erase(a);
          }
          break;
        case Unlink: names.erase(a); break;
      }
    }
  };

  bool Down() {
    if (calls_++ < callsBeforeCrash) return false;
    errno = EIO;
    return true;
  }
  int Fail(int e) {
    errno = e;
    return -1;
  }
  std::string Name(const std::string& path) const { return fs::path(path).filename().string(); }

  std::string folder_;
  std::vector<Inode> inodes_;
  std::map<std::string, int> names_, durableNames_;
  std::vector<DirOp> dirOps_;
  std::map<int, int> fds_;  // fd to inode (-1: the folder)
  std::map<int, std::size_t> offsets_;
  int next_ = 10;
  int calls_ = 0;
};

// Puts a crash outcome into a real folder and loads it with the real store.
Loaded LoadOutcome(const fs::path& dir, const std::map<std::string, std::string>& files) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [name, content] : files) std::ofstream(dir / name, std::ios::binary) << content;
  return Load(dir);
}

struct ModelRun {
  int crashPoints = 0, outcomes = 0, gaveNew = 0;
  int wrongAfterAcknowledged = 0;  // outcomes without the new values though the commit returned
  std::vector<std::string> failures;
};

// Commits round 2 over round 1 through the real store on the model, crashing after each number
// of disk calls in turn, and loads every outcome with the real store.
ModelRun RunModel(const fs::path& dir, bool honourFileSync) {
  const std::string path = (dir / "settings.txt").string();
  const std::string oldFile = services::SerializeSettings(store_rounds::Values(1));
  ModelRun run;
  for (int calls = 0; calls < 100; ++calls) {
    CrashDisk disk(dir.string(), "settings.txt", oldFile);
    disk.callsBeforeCrash = calls;
    disk.honourFileSync = honourFileSync;
    fs::remove_all(dir);
    fs::create_directories(dir);
    FileSettingsStore store(path, disk, [] { return 0.0; }, [](const std::string&) {});
    store_rounds::Apply(store, 2);
    store.Save();
    const bool acknowledged = !store.dirty();
    ++run.crashPoints;
    for (const auto& files : disk.Outcomes()) {
      ++run.outcomes;
      const Loaded loaded = LoadOutcome(dir, files);
      const std::string where = "crash after " + std::to_string(calls) + " calls, outcome " + std::to_string(run.outcomes);
      if (loaded.keptAside != "") run.failures.push_back(where + ": an unreadable file");
      else if (loaded.round != 1 && loaded.round != 2) run.failures.push_back(where + ": a mix");
      if (acknowledged && loaded.round != 2) ++run.wrongAfterAcknowledged;
      run.gaveNew += loaded.round == 2;
    }
    if (acknowledged) break;
  }
  return run;
}

TEST(SettingsCrash, EveryWayACommitCanBeCutShortLoadsTheOldOrTheNewValues) {
  const fs::path dir = FreshDir("model");
  const ModelRun run = RunModel(dir, true);
  std::printf("%d crash points, %d outcomes, %d of them with the new values\n", run.crashPoints, run.outcomes,
              run.gaveNew);
  EXPECT_LT(run.crashPoints, 100) << "the commit never returned";
  EXPECT_EQ(run.failures, std::vector<std::string>{});
  EXPECT_EQ(run.wrongAfterAcknowledged, 0) << "a commit that returned did not survive every crash";
  EXPECT_GT(run.gaveNew, 0);
  fs::remove_all(dir);
}

// The model is not blind: the same commit on a disk that ignores the file's sync can come back
// with a broken or an old file after it was acknowledged.
TEST(SettingsCrash, TheModelSeesACommitWhoseFileWasNotSynced) {
  const fs::path dir = FreshDir("model-nosync");
  const ModelRun run = RunModel(dir, false);
  EXPECT_FALSE(run.failures.empty());
  EXPECT_GT(run.wrongAfterAcknowledged, 0);
  fs::remove_all(dir);
}


// ---- Power loss on a real ext4 file system ----

#ifndef EXT4_IOC_SHUTDOWN
#define EXT4_IOC_SHUTDOWN _IOR('X', 125, std::uint32_t)
#endif
constexpr std::uint32_t kShutdownNoLogFlush = 0x2;  // EXT4_GOING_FLAGS_NOLOGFLUSH: as if the power went

std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    const int status = ::pclose(p);
    if (status != 0) out += "[exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "]";
  }
  return out;
}
bool Ok(const std::string& output) { return output.find("[exit ") == std::string::npos; }

// A small ext4 image mounted through a loop device that frees itself on unmount; whatever
// happens, the destructor unmounts it and removes the image.
class Ext4Image {
 public:
  // Empty when it is ready, else why it cannot be.
  std::string Prepare() {
    if (::geteuid() != 0) return "needs root to attach a loop device and mount";
    if (!fs::exists("/dev/loop-control")) return "no loop devices (/dev/loop-control missing)";
    if (!Ok(Run("command -v mkfs.ext4")) && !fs::exists("/sbin/mkfs.ext4") && !fs::exists("/usr/sbin/mkfs.ext4"))
      return "mkfs.ext4 is not installed";
    root_ = FreshDir("ext4");
    image_ = root_ / "disk.img";
    mount_ = root_ / "mnt";
    fs::create_directories(mount_);
    { std::ofstream(image_, std::ios::binary); }
    fs::resize_file(image_, 16 << 20);
    const std::string mkfs = Run("PATH=$PATH:/sbin:/usr/sbin mkfs.ext4 -q -F " + image_.string());
    if (!Ok(mkfs)) return "mkfs.ext4 failed: " + mkfs;
    return Mount();
  }
  std::string Mount() {
    const std::string out = Run("mount -t ext4 -o loop " + image_.string() + " " + mount_.string());
    if (!Ok(out)) return "mount -o loop is not permitted here: " + out;
    mounted_ = true;
    return "";
  }
  void Unmount() {
    if (mounted_ && ::umount(mount_.c_str()) != 0) ::umount2(mount_.c_str(), MNT_DETACH);
    mounted_ = false;
  }
  // Stops the file system at once: nothing more reaches the disk, not even its journal.
  bool PowerOff() {
    const int fd = ::open(mount_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    std::uint32_t flags = kShutdownNoLogFlush;
    const bool ok = ::ioctl(fd, EXT4_IOC_SHUTDOWN, &flags) == 0;
    ::close(fd);
    return ok;
  }
  const fs::path& mount() const { return mount_; }
  ~Ext4Image() {
    Unmount();
    if (!root_.empty()) fs::remove_all(root_);
  }

 private:
  fs::path root_, image_, mount_;
  bool mounted_ = false;
};

TEST(SettingsPowerLoss, AcknowledgedCommitsSurviveAFileSystemShutdown) {
  Ext4Image disk;
  const std::string why = disk.Prepare();
  if (!why.empty()) GTEST_SKIP() << why;

  std::mt19937 rng(7);
  std::uniform_int_distribution<int> acksBeforeShutdown(1, 40);
  int held = 0;
  constexpr int kShutdowns = 8;
  for (int round = 0; round < kShutdowns; ++round) {
    SCOPED_TRACE("shutdown " + std::to_string(round));
    const fs::path data = disk.mount() / "data";
    fs::create_directories(data);
    int acked = held;
    {
      Writer writer(data);
      ASSERT_TRUE(writer.started());
      for (int n = acksBeforeShutdown(rng); n > 0; --n) ASSERT_TRUE(writer.NextAck()) << "the writer stopped";
      ASSERT_TRUE(disk.PowerOff()) << "the shutdown ioctl failed: " << std::strerror(errno);
      writer.Kill();
      // Every commit acknowledged before the shutdown, and any acknowledged after it (its syncs
      // had already returned), must be there.
      acked = std::max(acked, writer.lastAck());
    }
    disk.Unmount();
    ASSERT_EQ(disk.Mount(), "");
    const Loaded loaded = Load(data);
    ASSERT_EQ(loaded.keptAside, "") << "the power cut left an unreadable file";
    ASSERT_TRUE(loaded.round.has_value()) << "the power cut left a mix of two commits";
    ASSERT_TRUE(*loaded.round == acked || *loaded.round == acked + 1)
        << "holds round " << *loaded.round << " after round " << acked << " was acknowledged";
    held = *loaded.round;
  }
  std::printf("%d shutdowns, round %d held at the end\n", kShutdowns, held);
}

}  // namespace
