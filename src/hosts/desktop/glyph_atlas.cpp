// Glyphs rendered by SDL2_ttf once per size into shared textures, and lines laid out from
// their advances and the font's kerning.
#include "glyph_atlas.h"

#include <algorithm>

namespace desktop {
namespace {

constexpr int kMaxPixels = 2047;  // sizes fit the glyph key's top eleven bits

// The next code point of UTF-8 `s` from `i` (advanced); a broken sequence reads as U+FFFD.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  std::uint32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp > 0x10FFFF ? 0xFFFD : cp;
}

// `cp` as UTF-8 at `out`; returns the bytes written.
int EncodeUtf8(std::uint32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = char(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = char(0xC0 | cp >> 6), out[1] = char(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = char(0xE0 | cp >> 12), out[1] = char(0x80 | (cp >> 6 & 0x3F)), out[2] = char(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = char(0xF0 | cp >> 18), out[1] = char(0x80 | (cp >> 12 & 0x3F)), out[2] = char(0x80 | (cp >> 6 & 0x3F));
  out[3] = char(0x80 | (cp & 0x3F));
  return 4;
}

std::size_t Hash(std::uint64_t key, std::size_t slots) { return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 40) % slots; }

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, TTF_Font* font)
    : renderer_(renderer), font_(font), glyphs_(kGlyphSlots), pairs_(kPairSlots) {
  pages_.reserve(kMaxPages);
}

GlyphAtlas::~GlyphAtlas() {
  for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
}

void GlyphAtlas::DropAll() {
  for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
  pages_.clear();
  std::fill(glyphs_.begin(), glyphs_.end(), Glyph{});
  std::fill(pairs_.begin(), pairs_.end(), Pair{});
  glyphCount_ = pairCount_ = 0;
  shelfX_ = shelfY_ = shelfH_ = 0;
}

bool GlyphAtlas::UseSize(int pixels) {
  if (font_ == nullptr) return false;
  if (pixels == fontPixels_) return true;
  // One face resized: SDL2_ttf drops its own glyph cache on a new size, which costs nothing
  // here, as each glyph is rendered once.
  if (TTF_SetFontSize(font_, pixels) != 0) return false;
  fontPixels_ = pixels;
  return true;
}

const GlyphAtlas::Size& GlyphAtlas::SizeOf(int pixels) {
  std::size_t slot = Hash(std::uint64_t(pixels), kSizeSlots);
  for (std::size_t n = 0; n < kSizeSlots; ++n, slot = (slot + 1) % kSizeSlots) {
    if (sizes_[slot].pixels == pixels) return sizes_[slot];
    if (sizes_[slot].pixels == 0) break;
  }
  if (sizes_[slot].pixels != 0) {
    // Full: an animation swept through many sizes. Start the table again.
    sizes_.fill(Size{});
    slot = Hash(std::uint64_t(pixels), kSizeSlots);
  }
  Size& s = sizes_[slot];
  s.pixels = pixels;
  // Centre the capitals, not the line box: the game's text is mostly capitals and digits.
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  float capHeight = float(pixels) * 0.71f;
  if (UseSize(pixels)) {
    s.height = TTF_FontHeight(font_);
    s.ascent = TTF_FontAscent(font_);
    if (TTF_GlyphMetrics32(font_, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0) capHeight = float(maxy);
  }
  s.visualMid = (s.height > 0 ? float(s.ascent) : float(pixels) * 0.9f) - capHeight / 2;
  return s;
}

float GlyphAtlas::VisualMid(int pixels) { return SizeOf(std::clamp(pixels, 1, kMaxPixels)).visualMid; }

SDL_Texture* GlyphAtlas::NewPage(int w, int h) {
  if (pages_.size() >= kMaxPages) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (t == nullptr) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Scaled copies pick the nearest pixel: SDL's blended copy scales in one pass that way,
  // where a filtered one goes through intermediate surfaces made for each copy.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  pages_.push_back(t);
  return t;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
  // A clear pixel right of and below every glyph, so a scaled copy never picks a neighbour's.
  if (w + 1 > kPageW || h + 1 > kPageH) {
    // Larger than a page (a huge window): a page of its own, and the next glyph starts another.
    if (NewPage(w + 1, h + 1) == nullptr) return false;
    page = int(pages_.size()) - 1;
    x = y = 0;
    shelfX_ = shelfH_ = 0;
    shelfY_ = kPageH;
    return true;
  }
  if (!pages_.empty() && shelfX_ + w + 1 > kPageW) {
    shelfY_ += shelfH_;
    shelfX_ = shelfH_ = 0;
  }
  if (pages_.empty() || shelfY_ + h + 1 > kPageH) {
    if (NewPage(kPageW, kPageH) == nullptr) return false;
    shelfX_ = shelfY_ = shelfH_ = 0;
  }
  page = int(pages_.size()) - 1;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h + 1);
  return true;
}

bool GlyphAtlas::MakeGlyph(Glyph& g, std::uint32_t cp, int pixels) {
  // A code point the font cannot load is kept as an empty glyph, so it is not tried again.
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (!UseSize(pixels) || TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return true;
  g.advance = std::int16_t(advance);
  g.boxLeft = std::int16_t(minx);
  g.boxRight = std::int16_t(maxx);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
  if (s == nullptr) return true;  // a space: an advance and no ink
  // The rendered line box starts at the ink where it reaches left of the pen.
  const int origin = std::max(0, -minx);
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(s) == 0) {
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        if ((row[x] >> 24) == 0) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
    SDL_UnlockSurface(s);
  }
  bool ok = true;
  if (x1 >= x0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    int page = 0, px = 0, py = 0;
    if (!Place(w, h, page, px, py)) {
      ok = false;
    } else {
      const SDL_Rect at{px, py, w, h};
      const auto* from = static_cast<const Uint8*>(s->pixels) + y0 * s->pitch + x0 * 4;
      SDL_UpdateTexture(pages_[std::size_t(page)], &at, from, s->pitch);
      g.left = std::int16_t(x0 - origin);
      g.top = std::int16_t(y0);
      g.x = std::uint16_t(px), g.y = std::uint16_t(py), g.w = std::uint16_t(w), g.h = std::uint16_t(h);
      g.page = std::uint8_t(page);
    }
  }
  SDL_FreeSurface(s);
  return ok;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(std::uint32_t cp, int pixels) {
  const std::uint32_t key = std::uint32_t(pixels) << 21 | cp;
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::size_t slot = Hash(key, kGlyphSlots);
    while (glyphs_[slot].key != 0) {
      if (glyphs_[slot].key == key) return &glyphs_[slot];
      slot = (slot + 1) % kGlyphSlots;
    }
    if (glyphCount_ < kGlyphSlots * 3 / 4) {
      Glyph made;
      made.key = key;
      if (MakeGlyph(made, cp, pixels)) {
        glyphs_[slot] = made;
        ++glyphCount_;
        return &glyphs_[slot];
      }
    }
    // The table or the pages are full: everything is made again as it is next drawn.
    DropAll();
  }
  return nullptr;
}

int GlyphAtlas::Kerning(std::uint32_t a, std::uint32_t b, int pixels) {
  const std::uint64_t key = std::uint64_t(pixels) << 42 | std::uint64_t(a) << 21 | b;
  std::size_t slot = Hash(key, kPairSlots);
  while (pairs_[slot].key != 0) {
    if (pairs_[slot].key == key) return pairs_[slot].kerning;
    slot = (slot + 1) % kPairSlots;
  }
  // The pair as SDL2_ttf shapes it (HarfBuzz reads the font's kerning) against the two
  // glyphs set side by side: the difference is the pair's kerning.
  int kerning = 0;
  char two[9];
  const int n = EncodeUtf8(a, two);
  two[n + EncodeUtf8(b, two + n)] = '\0';
  int shaped = 0, h = 0;
  const Glyph* ga = Find(a, pixels);
  const Glyph* gb = ga != nullptr ? Find(b, pixels) : nullptr;
  ga = gb != nullptr ? Find(a, pixels) : nullptr;  // still there if the table was dropped
  if (ga != nullptr && gb != nullptr && UseSize(pixels) && TTF_SizeUTF8(font_, two, &shaped, &h) == 0) {
    const int lo = std::min({0, ga->w ? int(ga->boxLeft) : 0, gb->w ? ga->advance + gb->boxLeft : 0});
    const int hi = std::max({ga->w ? int(ga->boxRight) : 0, gb->w ? ga->advance + gb->boxRight : 0, ga->advance + gb->advance});
    kerning = shaped - (hi - lo);
  }
  if (pairCount_ >= kPairSlots * 3 / 4) {
    std::fill(pairs_.begin(), pairs_.end(), Pair{});
    pairCount_ = 0;
    slot = Hash(key, kPairSlots);
  }
  pairs_[slot] = Pair{key, kerning};
  ++pairCount_;
  return kerning;
}

template <class F>
GlyphAtlas::Extent GlyphAtlas::Layout(std::string_view text, int pixels, F&& glyph) {
  pixels = std::clamp(pixels, 1, kMaxPixels);
  const int height = SizeOf(pixels).height;
  if (text.empty() || height == 0) return {};
  int pen = 0, lo = 0, hi = 0, bottom = height;
  std::uint32_t prev = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t cp = NextCodePoint(text, i);
    if (prev != 0) pen += Kerning(prev, cp, pixels);
    const Glyph* g = Find(cp, pixels);
    prev = cp;
    if (g == nullptr) continue;
    if (g->w > 0) {
      lo = std::min(lo, pen + g->boxLeft);
      hi = std::max(hi, pen + g->boxRight);
      // A descender past the font's height (some faces at small sizes) makes the line taller,
      // as SDL2_ttf's own line box does, rather than being cut off.
      bottom = std::max(bottom, g->top + g->h);
      glyph(*g, pen);
    }
    pen += g->advance;
    hi = std::max(hi, pen);
  }
  return {hi - lo, bottom};
}

GlyphAtlas::Extent GlyphAtlas::Measure(std::string_view text, int pixels) {
  return Layout(text, pixels, [](const Glyph&, int) {});
}

bool GlyphAtlas::Draw(std::string_view text, int pixels, float x, float y, float k, SDL_Color c) {
  // Laid out first, so the box's left edge (ink left of the first pen) is known.
  int lo = 0;
  const Extent e = Layout(text, pixels, [&](const Glyph& g, int pen) { lo = std::min(lo, pen + g.boxLeft); });
  if (e.h == 0 || pages_.empty()) return false;
  Layout(text, pixels, [&](const Glyph& g, int pen) {
    SDL_Texture* page = pages_[g.page];
    SDL_SetTextureColorMod(page, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(page, c.a);
    const SDL_Rect src{g.x, g.y, g.w, g.h};
    const SDL_FRect dst{x + float(pen + g.left - lo) * k, y + float(g.top) * k, float(g.w) * k, float(g.h) * k};
    SDL_RenderCopyF(renderer_, page, &src, &dst);
  });
  return true;
}

}  // namespace desktop
