// Where a host keeps one piece of text for the game across runs: the settings, the consent
// answer. A blob is read whole and replaced whole, so the formats above it know nothing of
// files, databases or how a commit is made durable.
#pragma once

#include <optional>
#include <string>

namespace services {

class Blob {
 public:
  virtual ~Blob() = default;
  // The stored text; nullopt when none is stored, or when it is there but cannot be read
  // (then `error` says why; it is left empty when nothing is stored).
  virtual std::optional<std::string> ReadAll(std::string& error) = 0;
  // Replaces the stored text so that, whatever happens meanwhile, either the old text or the
  // new one is found afterwards. False (with `error`) when the new text could not be kept.
  virtual bool Commit(const std::string& text, std::string& error) = 0;
  // Forgets the stored text.
  virtual void Erase() = 0;
  // The stored text is unusable: moves it where a person can look at it, so the next read
  // finds none. Returns where it went; empty (with `error`) when it could not be moved.
  virtual std::string KeepAside(std::string& error) {
    Erase();
    error.clear();
    return "";
  }
  // What to call the blob in messages to the player (a file's path).
  virtual std::string name() const = 0;
};

// A blob in memory: for hosts that keep nothing and for tests. `failCommits` makes every
// commit fail, as a full disk would.
class MemoryBlob : public Blob {
 public:
  std::optional<std::string> ReadAll(std::string& error) override {
    error.clear();
    return text;
  }
  bool Commit(const std::string& t, std::string& error) override {
    if (failCommits) {
      error = "no room";
      return false;
    }
    text = t;
    ++commits;
    return true;
  }
  void Erase() override { text.reset(); }
  std::string name() const override { return label; }

  std::optional<std::string> text;
  std::string label = "memory";
  bool failCommits = false;
  int commits = 0;
};

}  // namespace services
