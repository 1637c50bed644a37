// Reads and seeds of the headless host's settings blob.
#include "headless_store.h"

#include "services/settings_file.h"

// While a store is attached, reads and writes go to it and Save makes it commit. Between runs,
// reads parse the committed text and writes become a Seed, which commits at once. Commits through
// this object, as a Blob, reach the backing blob and are counted here.
int HeadlessStore::GetInt(const std::string& key, int fallback) const {
  return live_ != nullptr ? live_->GetInt(key, fallback) : ReadStored(durable(), key, fallback);
}

std::string HeadlessStore::GetString(const std::string& key, const std::string& fallback) const {
  return live_ != nullptr ? live_->GetString(key, fallback) : ReadStored(durable(), key, fallback);
}

void HeadlessStore::SetInt(const std::string& key, int value) {
  if (live_ != nullptr)
    live_->SetInt(key, value);
  else
    Seed(key, value);
}

void HeadlessStore::SetString(const std::string& key, const std::string& value) {
  if (live_ != nullptr)
    live_->SetString(key, value);
  else
    Seed(key, value);
}

void HeadlessStore::Save() {
  if (live_ != nullptr) live_->Save();
}

// Reads the whole committed map, changes one key and writes it all back. It goes straight to the
// backing blob, so commits() does not count it.
void HeadlessStore::Seed(const std::string& key, Value v) {
  Map values = durable();
  values[key] = v;
  std::string error;
  backing_->Commit(services::SerializeSettings(values), error);
  // An attached store gets the value too, because GetInt and GetString read from it.
  if (live_ != nullptr) {
    if (const int* i = std::get_if<int>(&v)) live_->SetInt(key, *i);
    if (const std::string* s = std::get_if<std::string>(&v)) live_->SetString(key, *s);
  }
}

HeadlessStore::Map HeadlessStore::current() const { return live_ != nullptr ? live_->values() : durable(); }

HeadlessStore::Map HeadlessStore::durable() const {
  std::string error;
  const std::optional<std::string> text = backing_->ReadAll(error);
  // Text that cannot be read or parsed counts as no settings.
  if (!text) return {};
  services::ParsedSettings parsed = services::ParseSettings(*text);
  return parsed.values ? std::move(*parsed.values) : Map{};
}

bool HeadlessStore::Commit(const std::string& text, std::string& error) {
  if (!backing_->Commit(text, error)) return false;
  ++commits_;
  return true;
}
