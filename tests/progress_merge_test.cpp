// Progress meeting progress another writer stored: this run either stops writing (the other is
// on a later level) or keeps its own values with the other's words of the same level added.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "commit_merge_table.h"
#include "levels/progress_merge.h"
#include "services/blob.h"

namespace {

TEST(ProgressMerge, AStoredLevelIsNeverUndoneAndWordsOfOneLevelAreUnited) {
  struct Case {
    const char* what;
    StoredValues ours, stored;
    bool stops;          // this run must stop writing
    std::string number;  // this run's found words afterwards ("-": no such key)
  };
  const Case cases[] = {
      {"nothing new stored", {{"level", 5}, {"number", std::string("1,0")}}, {{"level", 5}, {"number", std::string("1")}},
       false, "1,0"},
      {"the same words in another order, one twice", {{"level", 5}, {"number", std::string("1,0")}},
       {{"level", 5}, {"number", std::string("0,1,0")}}, false, "1,0"},
      {"a word found elsewhere", {{"level", 5}, {"number", std::string("1")}}, {{"level", 5}, {"number", std::string("0")}},
       false, "1,0"},
      {"words found only elsewhere", {{"level", 5}}, {{"level", 5}, {"number", std::string("4,2")}}, false, "4,2"},
      {"a first visit against stored words", {}, {{"level", 1}, {"number", std::string("3")}}, false, "3"},
      {"a level finished elsewhere", {{"level", 5}, {"number", std::string("1,2")}},
       {{"level", 6}, {"number", std::string("")}}, true, "1,2"},
      {"a first visit against a stored level", {}, {{"level", 7}}, true, "-"},
      {"this run is a level ahead", {{"level", 6}, {"number", std::string("")}},
       {{"level", 5}, {"number", std::string("0,1,2")}}, false, ""},
      {"only a setting stored", {{"level", 2}, {"number", std::string("0")}}, {{"soundState", 1}}, false, "0"},
  };
  for (const Case& c : cases) {
    StoredValues ours = c.ours;
    const std::optional<std::string> why = MergeProgress(ours, c.stored);
    EXPECT_EQ(why.has_value(), c.stops) << c.what;
    if (why) EXPECT_NE(why->find("level " + std::to_string(ReadStored(c.stored, "level", 1))), std::string::npos) << *why;
    EXPECT_EQ(ours.count("number") ? ReadStored(ours, "number", std::string()) : "-", c.number) << c.what;
    // Everything else is this run's, untouched.
    StoredValues rest = ours, mine = c.ours;
    rest.erase("number");
    mine.erase("number");
    EXPECT_EQ(rest, mine) << c.what;
  }
}

// The store every host but the desktop's keeps its settings in, over memory (the test host's, and
// the web's records behind the page's store): the same table as the desktop's file.
TEST(ProgressMerge, ACommitMergesOnlyAnotherWritersChangeInMemory) {
  struct Memory : CommitMergeBench {
    services::MemoryBlob blob;
    std::optional<services::WriteBehindStore> store;
    void Place(const std::string& text) override { blob.text = text; }
    services::WriteBehindStore& Open() override {
      store.emplace(blob, [] { return 0.0; }, [](const std::string&) {}, MergeProgress, ProgressOnly);
      return *store;
    }
    std::string Stored() override { return blob.text.value_or(""); }
  } bench;
  PlayCommitMergeTable(bench);
}

}  // namespace
