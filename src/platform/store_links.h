// The two links the game opens: the store's page of this game, and the maker's other games.
#pragma once

#include <string>

// A setting: the store's web page that lists the maker's games.
inline constexpr const char* kMoreGamesLink = "https://store.example.com/store/apps/dev?id=7391552108834026117";

// The store application's details page for an application identifier.
inline std::string RateLink(const std::string& applicationIdentifier) {
  return "market://details?id=" + applicationIdentifier;
}
