// libFuzzer entry: the settings file's reader. The first byte picks how the rest is used: as
// the whole file, or as the lines under the checksum (signed here, so the line reader is
// reached past the checksum). Any text it accepts must write back to the same values, and
// the game must open on them with its invariants holding.
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/settings_file.h"
#include "invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 1) != 0) text = services::SignSettingsBody(text);
  const services::ParsedSettings parsed = services::ParseSettings(text);
  Require(parsed.values.has_value() != !parsed.error.empty(), "either values or a reason");
  if (!parsed.values) return 0;

  const services::ParsedSettings again = services::ParseSettings(services::SerializeSettings(*parsed.values));
  Require(again.values.has_value() && *again.values == *parsed.values, "accepted values write back as they were");
  for (const auto& [key, value] : *parsed.values) Require(services::IsValidSettingKey(key), "only valid keys");

  // Only files whose found-word list is short enough to run quickly start the game.
  if (text.size() > 4096) return 0;
  HeadlessHost host(1);
  for (const auto& [key, value] : *parsed.values) host.store.Seed(key, value);
  host.onFrame = [&host] { CheckInvariants(host, false); };
  host.ForceIntroStyle(3);
  host.Start();
  host.Wait(0.5);
  return 0;
}
