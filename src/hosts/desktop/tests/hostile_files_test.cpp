// Odd or hostile things under the names of the stored files (settings.txt, consent.txt and
// their temporary files): a symbolic link planted as a temporary file is never followed, and a
// FIFO, a device, a folder or a huge file is kept aside at once, never read into memory or
// waited on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "folder_files.h"
#include "hosts/desktop/tests/file_settings_store.h"
#include "services/demo_consent.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// A test that hangs on a FIFO is stopped and fails, rather than blocking the suite.
struct HangGuard {
  HangGuard() { ::alarm(30); }
  ~HangGuard() { ::alarm(0); }
};

class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = TestFolder("hostile");
    Fresh();
  }
  void TearDown() override { fs::remove_all(root_); }
  void Fresh() {
    fs::remove_all(root_);
    fs::create_directories(data());
    fs::create_directories(outside());
    std::ofstream(outside() / "victim") << "precious\n";
    reports_.clear();
  }
  fs::path data() const { return root_ / "data"; }
  fs::path outside() const { return root_ / "outside"; }

  std::unique_ptr<desktop::FileSettingsStore> OpenSettings() {
    return std::make_unique<desktop::FileSettingsStore>((data() / "settings.txt").string(), disk_, [] { return 0.0; },
                                                        [this](const std::string& l) { reports_.push_back(l); });
  }
  std::unique_ptr<services::DemoConsent> OpenConsent() {
    blobs_.push_back(std::make_unique<desktop::FileBlob>((data() / "consent.txt").string(), disk_));
    return std::make_unique<services::DemoConsent>(events_, [] { return 0.0; }, *blobs_.back(),
                                                   services::ConsentMode::Ask,
                                                   [this](const std::string& l) { reports_.push_back(l); });
  }
  std::string Reports() const {
    std::string all;
    for (const auto& r : reports_) all += r + "\n";
    return all;
  }

  fs::path root_;
  desktop::Disk disk_;
  EventQueue events_;
  std::vector<std::unique_ptr<desktop::FileBlob>> blobs_;
  std::vector<std::string> reports_;
};

TEST_F(HostileFiles, ALinkPlantedAsATemporaryFileIsNeverFollowed) {
  const struct {
    const char* file;
    bool dangling;      // the link points at nothing (a commit through it would create a file)
    bool plantedLater;  // after start-up's clean-up, just before the commit
  } cases[] = {
      {"settings.txt", false, false}, {"settings.txt", true, false}, {"settings.txt", false, true},
      {"settings.txt", true, true},   {"consent.txt", false, false}, {"consent.txt", true, false},
      {"consent.txt", false, true},   {"consent.txt", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.dangling ? ", dangling" : ", to a file") +
                 (c.plantedLater ? ", planted after start" : ", planted before start"));
    Fresh();
    const fs::path temp = desktop::TempPathFor((data() / c.file).string());
    const fs::path target = outside() / (c.dangling ? "created" : "victim");
    auto plant = [&] { fs::create_symlink(target, temp); };
    const bool settings = std::string(c.file) == "settings.txt";

    if (!c.plantedLater) plant();
    auto store = OpenSettings();
    auto consent = OpenConsent();
    if (!c.plantedLater) {
      EXPECT_FALSE(Exists(temp)) << "a stale temporary file survived start-up";
    }
    if (c.plantedLater) plant();
    if (settings) {
      store->SetInt("level", 5);
      store->Save();
      EXPECT_FALSE(store->dirty()) << Reports();
    } else {
      consent->LoadAndShowConsentFormIfRequired([](auto) {});
      consent->Choose(true);
      EXPECT_FALSE(consent->unsaved()) << Reports();
    }

    EXPECT_EQ(FileBytes(outside() / "victim"), "precious\n");
    EXPECT_FALSE(Exists(outside() / "created"));
    EXPECT_EQ(fs::symlink_status(data() / c.file).type(), fs::file_type::regular);
    EXPECT_FALSE(Exists(temp));
    if (settings) {
      EXPECT_EQ(OpenSettings()->GetInt("level", 0), 5);
    } else {
      EXPECT_TRUE(OpenConsent()->CanRequestAds());
    }
  }
}

TEST_F(HostileFiles, AStoredFileThatIsNotASmallRegularFileIsKeptAsideAtOnce) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* says;
  } cases[] = {
      {"a FIFO with no writer", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
      {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "is a character device"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a directory"},
      {"a sparse gigabyte",
       [](const fs::path& p) {
         { std::ofstream create(p); }
         fs::resize_file(p, std::uintmax_t(1) << 30);
       },
       "is larger than"},
      {"one byte past the cap", [](const fs::path& p) { std::ofstream(p) << std::string(desktop::kMaxStoredFileBytes + 1, 'x'); },
       "is larger than"},
  };
  for (const auto& c : cases) {
    for (const std::string file : {"settings.txt", "consent.txt"}) {
      SCOPED_TRACE(file + " is " + c.what);
      Fresh();
      c.make(data() / file);
      const bool settings = file == "settings.txt";
      HangGuard guard;
      if (settings) {
        auto store = OpenSettings();
        EXPECT_EQ(store->GetInt("level", 1), 1);
        EXPECT_FALSE(store->keptAside().empty());
        EXPECT_TRUE(Exists(store->keptAside()));
        // The name is free again, and the next commit makes a good file under it.
        store->SetInt("level", 4);
        store->Save();
        EXPECT_EQ(OpenSettings()->GetInt("level", 0), 4);
      } else {
        auto consent = OpenConsent();
        EXPECT_FALSE(consent->CanRequestAds());
        consent->LoadAndShowConsentFormIfRequired([](auto) {});
        EXPECT_TRUE(consent->formOpen()) << "the player is asked again";
        bool keptAside = false;
        for (const auto& e : fs::directory_iterator(data()))
          keptAside |= e.path().filename().string().rfind("consent.corrupt-", 0) == 0;
        EXPECT_TRUE(keptAside);
      }
      EXPECT_NE(Reports().find(c.says), std::string::npos) << Reports();
    }
  }
}

// Near the system's limit on a path's length, the name a bad file would be kept under is too
// long to exist at all: start-up must still end, on defaults, saying why.
TEST_F(HostileFiles, ABadFileInAFolderWithAVeryLongPathStillStartsTheGame) {
  fs::path deep = data();
  while (deep.string().size() < 4070 - 201) deep /= std::string(200, 'd');
  deep /= std::string(4070 - deep.string().size() - 1, 'e');
  ASSERT_EQ(deep.string().size(), 4070u);
  fs::create_directories(deep);
  const std::string path = (deep / "settings.txt").string();
  std::ofstream(path) << "not a settings file\n";
  HangGuard guard;
  {
    desktop::FileSettingsStore store(path, disk_, [] { return 0.0; },
                                     [this](const std::string& l) { reports_.push_back(l); });
    EXPECT_EQ(store.GetInt("level", 1), 1);
    EXPECT_NE(Reports().find("unusable"), std::string::npos) << Reports();
    store.SetInt("level", 7);
    store.Save();
  }
  desktop::FileSettingsStore again(path, disk_, [] { return 0.0; }, [](const std::string&) {});
  EXPECT_EQ(again.GetInt("level", 0), 7);
}

}  // namespace
