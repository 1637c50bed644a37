// The two links the game opens: the store's page of this game, and the maker's other games.
#pragma once

#include <string>

#include "build_settings.h"

// A setting of the build (WORDSEARCH_MORE_GAMES_LINK): the store's web page that lists the
// maker's games. One generated header gives every library the same value.
inline constexpr const char* kMoreGamesLink = WORDSEARCH_MORE_GAMES_LINK;

// The store application's details page for an application identifier.
inline std::string RateLink(const std::string& applicationIdentifier) {
  return "market://details?id=" + applicationIdentifier;
}
