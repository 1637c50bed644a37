// One colour drawn from the palette, as the selection and a newly found word each take one.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/color.h"
#include "platform/random.h"

// An empty palette draws nothing and leaves `fallback`: the layout supplies the palette, and a
// missing one must not take the board down.
inline Color DrawColor(const std::vector<Color>& palette, Random& random, Color fallback) {
  if (palette.empty()) return fallback;
  return palette[std::size_t(random.Range(0, int(palette.size())))];
}
