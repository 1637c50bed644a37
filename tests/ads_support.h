// Shared pieces of the advert tests: the shipped ids by format, and the SDK calls of a dump.
#pragma once

#include <string>
#include <vector>

#include "ads/ad_units.h"
#include "scenario.h"

// A format by the name the scripts and the call records use.
inline const FloorIds& IdsOf(const std::string& format) {
  const AdUnitIds& ids = ShippedAdUnits();
  if (format == "interstitial") return ids.interstitial;
  if (format == "rewarded") return ids.rewarded;
  if (format == "banner") return ids.banner;
  return ids.rect;
}

inline std::vector<std::string> Calls(const Json& dump) { return dump["ads"]["calls"].get<std::vector<std::string>>(); }

// The calls that start with `prefix`, in order.
inline std::vector<std::string> Matching(const std::vector<std::string>& calls, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

// "load FORMAT ID" for each id, the record of loads in that order.
inline std::vector<std::string> Loads(const std::string& format, const std::vector<std::string>& ids) {
  std::vector<std::string> out;
  for (const auto& id : ids) out.push_back("load " + format + " " + id);
  return out;
}

// Long enough for the consent flow, the SDK's start and three floors of loads at the
// default delay of 0.5 s.
inline constexpr const char* kSettle = "wait 3";
