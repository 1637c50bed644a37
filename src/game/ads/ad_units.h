// The twelve ad unit ids, one per format and price floor: settings of the maker's advertising
// account, kept in this one place. The ids of one format must differ, since a failed load
// finds its floor by comparing ids.
#pragma once

#include <string>

#include "platform/names.h"

struct FloorIds {
  std::string High;
  std::string Medium;
  std::string AllPrices;
};

struct AdUnitIds {
  FloorIds interstitial;
  FloorIds banner;
  FloorIds rect;
  FloorIds rewarded;
};

inline const std::string& UnitOf(const FloorIds& ids, PriceFloor floor) {
  return floor == PriceFloor::High ? ids.High : floor == PriceFloor::Medium ? ids.Medium : ids.AllPrices;
}
inline const FloorIds& FloorsOf(const AdUnitIds& ids, AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return ids.interstitial;
    case AdFormat::Rewarded: return ids.rewarded;
    case AdFormat::Banner: return ids.banner;
    case AdFormat::Rect: break;
  }
  return ids.rect;
}

// The ids the game ships with: the offline demo network's, or the build's own ad unit paths
// (the web build's real adverts, WORDSEARCH_AD_UNIT_IDS from its units file).
inline const AdUnitIds& ShippedAdUnits() {
#ifdef WORDSEARCH_AD_UNIT_IDS
  static const AdUnitIds ids WORDSEARCH_AD_UNIT_IDS;
  return ids;
#else
  static const AdUnitIds ids{
      {"demo/interstitial/high", "demo/interstitial/medium", "demo/interstitial/all-prices"},
      {"demo/banner/high", "demo/banner/medium", "demo/banner/all-prices"},
      {"demo/rect/high", "demo/rect/medium", "demo/rect/all-prices"},
      {"demo/rewarded/high", "demo/rewarded/medium", "demo/rewarded/all-prices"},
  };
  return ids;
#endif
}
