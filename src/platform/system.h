// What the operating system offers the game: its own identifier and opening a link.
#pragma once

#include <string>

class SystemServices {
 public:
  virtual ~SystemServices() = default;
  virtual std::string applicationIdentifier() const = 0;
  // Hands the link to the system as data, without waiting for it to open. False when nothing
  // on the device can take it (no browser, no handler for the store link).
  virtual bool OpenURL(const std::string& url) = 0;
};
