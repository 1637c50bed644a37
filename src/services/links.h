// Which links the game hands to the system: only the two the game builds, each
// checked for its exact shape first, and never through a shell.
#pragma once

#include <functional>
#include <string>

#include "platform/system.h"

namespace services {

inline constexpr const char* kApplicationIdentifier = "com.example.wordsearch";

// A package name: two or more dot-separated parts, each a letter then letters, digits or "_".
bool IsPackageName(const std::string& id);
// The store application's details link for a package, or the more-games page.
bool IsGameLink(const std::string& url);

class CheckedLinks : public SystemServices {
 public:
  // `open` hands a checked link to the system; `report` takes refusals and failures.
  CheckedLinks(std::function<bool(const std::string&)> open, std::function<void(const std::string&)> report)
      : open_(std::move(open)), report_(std::move(report)) {}
  std::string applicationIdentifier() const override { return kApplicationIdentifier; }
  bool OpenURL(const std::string& url) override;

 private:
  std::function<bool(const std::string&)> open_;
  std::function<void(const std::string&)> report_;
};

}  // namespace services
