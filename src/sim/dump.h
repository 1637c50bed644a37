// What a scenario's `dump` prints: the game's visible and stored state as one JSON object.
#pragma once

#include <nlohmann/json.hpp>

#include "hosts/headless/headless_host.h"

using Json = nlohmann::ordered_json;

// Colours as #RRGGBBAA, each channel times 255, rounded.
std::string ColorText(Color c);

// Takes the sounds, log lines, links and SDK calls since the previous dump.
Json Dump(HeadlessHost& host);

// The whole level catalogue, in level order.
Json CatalogueJson();
// The twelve ad unit ids by format and floor.
Json AdUnitsJson();
