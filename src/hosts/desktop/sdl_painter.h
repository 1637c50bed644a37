// The Painter on an SDL2 renderer: shapes as triangle meshes with a one-pixel soft edge, text
// from a glyph atlas of SDL2_ttf's glyphs (one face, every size).
// What the software renderer does fast is preferred throughout: fills as plain or one-alpha
// copies of a block of their colour, shapes in their own colour (no colour modulation),
// textures made once and reused.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "draw/painter.h"
#include "glyph_atlas.h"

namespace desktop {

// The bold face the game is drawn in: the one installed beside the program, else the system's
// (falling back to a face every Debian system has); empty, having said where it looked, if none.
std::string FindFont();

class SdlPainter : public draw::Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, std::string fontPath);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // Canvas pixels to output pixels.
  void SetCamera(float scale, Vec2 offset) override;
  // While on, every call makes the texts and shapes it needs and paints nothing: they are made
  // ahead of the frame that first shows them.
  void SetMakingOnly(bool on) { makingOnly_ = on; }
  std::size_t cachedGlyphs() const { return atlas_ != nullptr ? atlas_->glyphCount() : 0; }
  std::size_t cachedShapes() const { return shapes_.size(); }

  void FillRect(Rect r, Color c) override;
  void FillRoundedRect(Rect r, float radius, Color c) override;
  void StrokeRoundedRect(Rect r, float radius, float width, Color c) override;
  void FillCircle(Vec2 centre, float radius, Color c) override;
  void FillConvex(std::span<const Vec2> points, Color c) override;
  using draw::Painter::FillConvex;
  void Line(Vec2 a, Vec2 b, float width, Color c) override;
  void VerticalGradient(Rect r, Color top, Color bottom) override;
  void Text(const std::string& text, Vec2 centre, float size, Color c, float scale) override;
  float TextWidth(const std::string& text, float size) override;
  Rect TextBounds(const std::string& text, Vec2 centre, float size, float scale) override;
  void Clip(const Rect* r) override;
  bool PushClip(Rect r) override;
  void PopClip() override;
  void ClearSurface(Color c) override;
  void ClipSurface(const draw::PixelBox* box) override;
  void FillSurface(draw::PixelBox box, Color c) override;

 private:
  // Where Text draws, in output pixels, the font size its glyphs are made at, and how many
  // times that size they are copied.
  bool TextBox(const std::string& text, Vec2 centre, float size, float scale, SDL_FRect& dst, int& pixels, float& k);
  Vec2 ToPixels(Vec2 p) const { return {p.x * scale_ + offset_.x, p.y * scale_ + offset_.y}; }
  // A filled convex outline in output pixels, with a soft edge half a pixel each side.
  void FillConvexPixels(const std::vector<Vec2>& px, Color c);
  SDL_Rect PixelBox(Rect r) const;
  // The clips PushClip replaced: whether one was in force, and which.
  struct SavedClip {
    bool enabled;
    SDL_Rect box;
  };
  std::vector<SavedClip> clips_;
  void RingPixels(const std::vector<Vec2>& outline, float width, Color c);
  const std::vector<Vec2>& RoundedOutline(Rect r, float radius);  // into outline_
  // A rounded rectangle's edge drawn once into a texture in its colour and copied after: a
  // copy costs a fraction of rasterising the triangles again, and one without colour
  // modulation a fraction of one with it on the software renderer.
  struct ShapeKey {
    int w, h;     // whole output pixels
    int radius;   // quarter output pixels
    Uint32 rgba;  // the colour, coverage multiplied into its alpha
    auto operator<=>(const ShapeKey&) const = default;
  };
  SDL_Texture* Shape(const ShapeKey& key);
  SDL_Texture* MakeShape(const ShapeKey& key);
  struct CachedShape {
    ShapeKey key;
    SDL_Texture* texture;
    std::uint64_t lastUse;
    bool madeAhead;
  };
  static constexpr std::size_t kMaxShapes = 96, kShapeBytes = 512 * 1024;
  // A rounded rectangle at whole pixels: its four corners copied from a small texture and the
  // rest filled, so only the corners blend per pixel.
  bool DrawRoundedPieces(Rect r, float radius, Color c);
  // A vertical gradient `h` output pixels high as a narrow band, copied side by side.
  static constexpr int kGradientColumns = 32;
  struct GradientKey {
    int h;
    Uint32 top, bottom;
    auto operator<=>(const GradientKey&) const = default;
  };
  SDL_Texture* Gradient(int h, Uint32 top, Uint32 bottom);
  // A box in output pixels, copied from a block of its colour (plainly where it is opaque).
  void FillBox(const SDL_Rect& box, SDL_Color c);
  // A block of one colour (alpha aside) that fills are copied from.
  static constexpr int kTintW = 256, kTintH = 16;
  SDL_Texture* Tint(SDL_Color c);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  std::span<const unsigned char> fontMap_;  // the font file, mapped; the face reads it
  bool fontOk_ = false;
  bool makingOnly_ = false;
  float scale_ = 1;
  Vec2 offset_{};
  TTF_Font* font_ = nullptr;  // the one face, resized by the atlas
  std::unique_ptr<GlyphAtlas> atlas_;
  // A list searched in full: a few dozen shapes, compared faster than a tree is walked, and
  // reserved once, so a new shape allocates nothing of ours.
  std::vector<CachedShape> shapes_;
  std::size_t shapeBytes_ = 0;
  std::uint64_t shapeClock_ = 0;
  std::map<GradientKey, SDL_Texture*> gradients_;
  std::map<Uint32, SDL_Texture*> tints_;
  // Scratch buffers reused by every shape, so drawing one allocates nothing once they have grown.
  std::vector<Vec2> points_, outline_, normals_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace desktop
