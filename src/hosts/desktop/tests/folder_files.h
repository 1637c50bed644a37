// Small helpers for the tests that work in a data folder: a folder of the test's own, a file's
// bytes, and the names in a folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A folder under the temporary directory that no other test, nor another run at the same time,
// shares: named after the kind of test, the process and the running test. Not created here.
inline std::filesystem::path TestFolder(const std::string& kind) {
  return std::filesystem::temp_directory_path() /
         ("wordsearch-" + kind + "-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
