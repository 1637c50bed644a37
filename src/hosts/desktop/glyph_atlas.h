// The letters of every text, each made once per font size into a few shared textures, and
// lines laid out from them: a text of any length or change costs no texture of its own, and
// drawing or measuring one allocates nothing once its glyphs are made. One font face serves
// every size (resized, not opened again: a face costs about 200 KB of FreeType and HarfBuzz
// state). Every table has a fixed size; when one fills, all is dropped and made again as
// needed, so memory stays bounded whatever is drawn.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace desktop {

class GlyphAtlas {
 public:
  // `font` stays the caller's; the atlas resizes it as it needs.
  GlyphAtlas(SDL_Renderer* renderer, TTF_Font* font);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // A line of UTF-8 text at a font size: its box as SDL_ttf would render it (width, line
  // height) and, per glyph, where its ink goes in that box.
  struct Extent {
    int w = 0, h = 0;
  };
  Extent Measure(std::string_view text, int pixels);
  // Copies the line's glyphs with the box's top left at (x, y), `k` times as large, in the
  // colour given; false when it has nothing to draw.
  bool Draw(std::string_view text, int pixels, float x, float y, float k, SDL_Color c);
  // Makes the line's glyphs without drawing them.
  void Make(std::string_view text, int pixels) { Measure(text, pixels); }
  // Where the capitals' middle sits below the line box's top.
  float VisualMid(int pixels);
  // Glyphs made since the last drop, and the textures they are in (for tests and figures).
  std::size_t glyphCount() const { return glyphCount_; }
  std::size_t pageCount() const { return pages_.size(); }

  static constexpr int kPageW = 256, kPageH = 128;
  static constexpr std::size_t kMaxPages = 32;

 private:
  struct Glyph {
    std::uint32_t key = 0;  // size << 21 | code point; 0 is an empty slot
    std::int16_t left = 0, top = 0, advance = 0;  // the ink from the pen and the line's top
    std::int16_t boxLeft = 0, boxRight = 0;  // the glyph's bitmap from the pen, which sizes the line
    std::uint16_t x = 0, y = 0, w = 0, h = 0;  // in its page (w 0: no ink)
    std::uint8_t page = 0;
  };
  struct Pair {
    std::uint64_t key = 0;  // size, first and second code point; 0 is empty
    int kerning = 0;
  };
  struct Size {
    int pixels = 0;  // 0: empty
    int height = 0, ascent = 0;
    float visualMid = 0;
  };
  const Glyph* Find(std::uint32_t cp, int pixels);
  bool MakeGlyph(Glyph& g, std::uint32_t cp, int pixels);
  int Kerning(std::uint32_t a, std::uint32_t b, int pixels);
  const Size& SizeOf(int pixels);
  bool UseSize(int pixels);
  // Space for a w x h block in a page: the page index and where, on shelves of rows.
  bool Place(int w, int h, int& page, int& x, int& y);
  SDL_Texture* NewPage(int w, int h);
  void DropAll();
  // Lays the line out: calls `glyph(g, penX)` for each glyph with ink and returns the
  // extent; the ink may start left of the pen (a j), which the box then starts from.
  template <class F>
  Extent Layout(std::string_view text, int pixels, F&& glyph);

  SDL_Renderer* renderer_;
  TTF_Font* font_;
  int fontPixels_ = 0;
  static constexpr std::size_t kGlyphSlots = 2048, kPairSlots = 4096, kSizeSlots = 48;
  std::vector<Glyph> glyphs_;
  std::vector<Pair> pairs_;
  std::array<Size, kSizeSlots> sizes_{};
  std::size_t glyphCount_ = 0, pairCount_ = 0;
  std::vector<SDL_Texture*> pages_;
  // The shelf being filled: its page, top, height and how far along it is.
  int shelfY_ = 0, shelfH_ = 0, shelfX_ = 0;
};

}  // namespace desktop
