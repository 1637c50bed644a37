// Progress meeting progress another writer stored: the verdict says whether this run's values
// can be committed as they are, with the stored words added, or not at all.
#include <gtest/gtest.h>

#include <string>

#include "services/progress_merge.h"

namespace {

using services::MergedProgress;
using services::MergeProgress;
using services::SettingValues;
using Verdict = MergedProgress::Verdict;

TEST(ProgressMerge, AStoredLevelIsNeverUndoneAndWordsOfOneLevelAreUnited) {
  struct Case {
    const char* what;
    SettingValues ours, stored;
    Verdict verdict;
    std::string number;  // this run's found words afterwards ("-": no such key)
  };
  const Case cases[] = {
      {"nothing new stored", {{"level", 5}, {"number", std::string("1,0")}}, {{"level", 5}, {"number", std::string("1")}},
       Verdict::Ours, "1,0"},
      {"the same words in another order", {{"level", 5}, {"number", std::string("1,0")}},
       {{"level", 5}, {"number", std::string("0,1,0")}}, Verdict::Ours, "1,0"},
      {"a word found elsewhere", {{"level", 5}, {"number", std::string("1")}}, {{"level", 5}, {"number", std::string("0")}},
       Verdict::Merged, "1,0"},
      {"words found only elsewhere", {{"level", 5}}, {{"level", 5}, {"number", std::string("4,2")}}, Verdict::Merged,
       "4,2"},
      {"a first visit against stored words", {}, {{"level", 1}, {"number", std::string("3")}}, Verdict::Merged, "3"},
      {"a level finished elsewhere", {{"level", 5}, {"number", std::string("1,2")}},
       {{"level", 6}, {"number", std::string("")}}, Verdict::StoredAhead, "1,2"},
      {"a first visit against a stored level", {}, {{"level", 7}}, Verdict::StoredAhead, "-"},
      {"this run is a level ahead", {{"level", 6}, {"number", std::string("")}},
       {{"level", 5}, {"number", std::string("0,1,2")}}, Verdict::Ours, ""},
      {"only a setting stored", {{"level", 2}, {"number", std::string("0")}}, {{"soundState", 1}}, Verdict::Ours, "0"},
  };
  for (const Case& c : cases) {
    const MergedProgress m = MergeProgress(c.ours, c.stored);
    EXPECT_EQ(m.verdict, c.verdict) << c.what;
    if (m.verdict == Verdict::StoredAhead) {
      EXPECT_EQ(m.storedLevel, ReadStored(c.stored, "level", 1)) << c.what;
      continue;
    }
    EXPECT_EQ(m.values.count("number") ? ReadStored(m.values, "number", std::string()) : "-", c.number)
        << c.what;
    // Everything else is this run's, untouched.
    SettingValues rest = m.values, mine = c.ours;
    rest.erase("number");
    mine.erase("number");
    EXPECT_EQ(rest, mine) << c.what;
  }
}

}  // namespace
