// The Painter on an SDL2 renderer: shapes as triangle meshes with a one-pixel soft edge, text
// with SDL2_ttf. Text textures are made once per string and size and kept, never per frame.
// What the software renderer does fast is preferred throughout: fills as plain or one-alpha
// copies of a block of their colour, shapes in their own colour (no colour modulation),
// textures made once and reused.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../../draw/painter.h"

namespace desktop {

// The bold face the game is drawn in, falling back to a face every Debian system has.
std::string FindFont();

class SdlPainter : public draw::Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, std::string fontPath);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // Canvas pixels to output pixels. A new scale drops the text cache (made again once).
  void SetCamera(float scale, Vec2 offset) override;
  // While on, every call makes the texts and shapes it needs and paints nothing: they are made
  // ahead of the frame that first shows them.
  void SetMakingOnly(bool on) { makingOnly_ = on; }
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
  // Text caches are looked up by a view of the string, so a lookup copies nothing.
  struct TextKey {
    int pixels;
    std::string text;
  };
  struct TextRef {
    int pixels;
    std::string_view text;
  };
  struct TextLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.pixels != b.pixels ? a.pixels < b.pixels : std::string_view(a.text) < std::string_view(b.text);
    }
  };
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  TTF_Font* Font(int pixels);
  TTF_Font* OpenFont(int pixels);
  const CachedText* TextTexture(const std::string& text, int pixels);
  // Where the capitals' middle sits below the line box's top, per font size.
  float VisualMid(int pixels);
  // The size TTF gives `text` at `pixels`: its width and line height in output pixels.
  struct Extent {
    int w = 0, h = 0;
  };
  Extent Measure(const std::string& text, int pixels);
  // Where Text draws, in output pixels, and the font size the texture it copies is made at.
  bool TextBox(const std::string& text, Vec2 centre, float size, float scale, SDL_FRect& dst, int& pixels);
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
  // A rounded rectangle at whole pixels: its four corners copied from a small texture and the
  // rest filled, so only the corners blend per pixel.
  bool DrawRoundedPieces(Rect r, float radius, Color c);
  // A vertical gradient `h` output pixels high as a narrow band, copied side by side.
  static constexpr int kGradientColumns = 64;
  struct GradientKey {
    int h;
    Uint32 top, bottom;
    auto operator<=>(const GradientKey&) const = default;
  };
  SDL_Texture* Gradient(int h, Uint32 top, Uint32 bottom);
  // A box in output pixels, copied from a block of its colour (plainly where it is opaque).
  void FillBox(const SDL_Rect& box, SDL_Color c);
  // A block of one colour (alpha aside) that fills are copied from.
  static constexpr int kTintW = 256, kTintH = 64;
  SDL_Texture* Tint(SDL_Color c);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  std::vector<unsigned char> fontData_;  // the font file, which every open size reads
  bool fontOk_ = false;
  bool makingOnly_ = false;
  float scale_ = 1;
  Vec2 offset_{};
  std::map<int, TTF_Font*> fonts_;
  std::map<TextKey, CachedText, TextLess> texts_;
  std::map<TextKey, Extent, TextLess> extents_;
  std::map<int, float> midlines_;
  std::map<ShapeKey, SDL_Texture*> shapes_;
  std::map<GradientKey, SDL_Texture*> gradients_;
  std::map<Uint32, SDL_Texture*> tints_;
  // Scratch buffers reused by every shape, so drawing one allocates nothing once they have grown.
  std::vector<Vec2> points_, outline_, normals_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace desktop
