// What the operating system offers the game: its own identifier and opening a link.
#pragma once

#include <string>

class SystemServices {
 public:
  virtual ~SystemServices() = default;
  virtual std::string applicationIdentifier() const = 0;
  // Hands the link to the system as data; the game neither waits for nor checks the outcome.
  virtual void OpenURL(const std::string& url) = 0;
};
