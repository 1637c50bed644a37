// Shapes and text on the SDL2 renderer.
#include "sdl_painter.h"

#include "font_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

constexpr float kPi = 3.14159265f;

SDL_Color ToSdl(Color c, float alpha = 1) {
  auto ch = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha)};
}

Vec2 Normalised(Vec2 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 1e-6f ? Vec2{v.x / len, v.y / len} : Vec2{0, 0};
}

// Outward normals at each vertex of a closed outline, whichever way it winds, into `normals`.
void VertexNormals(const std::vector<Vec2>& pts, std::vector<Vec2>& normals) {
  float area = 0;
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  const float sign = area >= 0 ? 1.0f : -1.0f;
  normals.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    const Vec2 e1 = Normalised({cur.x - prev.x, cur.y - prev.y});
    const Vec2 e2 = Normalised({next.x - cur.x, next.y - cur.y});
    // In screen coordinates (y down) a positive area winds clockwise; its outside is to the left.
    const Vec2 n1{e1.y * sign, -e1.x * sign}, n2{e2.y * sign, -e2.x * sign};
    Vec2 m = Normalised({n1.x + n2.x, n1.y + n2.y});
    const float d = m.x * n1.x + m.y * n1.y;
    // Keep the edge's offset constant at corners, within reason for sharp ones.
    const float k = d > 0.3f ? 1.0f / d : 3.3f;
    normals[i] = {m.x * k, m.y * k};
  }
}

}  // namespace

std::string FindFont() {
  // SDL's base path is the running program's own folder (from /proc/self/exe), wherever it
  // was installed or started from.
  std::string programDir;
  if (char* base = SDL_GetBasePath()) {
    programDir = base;
    SDL_free(base);
  }
  const std::vector<std::string> candidates = FontCandidates(programDir, WORDSEARCH_DATA_FROM_PROGRAM);
  std::string found = FirstExistingFont(candidates);
  if (found.empty()) std::fprintf(stderr, "wordsearch: %s\n", MissingFontMessage(candidates).c_str());
  return found;
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The file is mapped, not read: FreeType reads the font from memory instead of seeking and
  // reading the file for each glyph, and only the pages of the tables and glyphs it uses
  // become resident (a copy would be all 300 KB of it).
  if (!fontPath_.empty()) {
    const int fd = open(fontPath_.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
      void* map = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (map != MAP_FAILED) fontMap_ = {static_cast<const unsigned char*>(map), std::size_t(st.st_size)};
    }
    if (fd >= 0) close(fd);
    SDL_RWops* rw = fontMap_.empty() ? nullptr : SDL_RWFromConstMem(fontMap_.data(), int(fontMap_.size()));
    font_ = rw != nullptr ? TTF_OpenFontRW(rw, 1, 32) : TTF_OpenFont(fontPath_.c_str(), 32);
    fontOk_ = font_ != nullptr;
  }
  // With no path at all, FindFont has said where it looked.
  if (!fontOk_ && !fontPath_.empty())
    std::fprintf(stderr, "wordsearch: cannot read the font %s (%s); text will not be drawn\n", fontPath_.c_str(),
                 TTF_GetError());
  atlas_ = std::make_unique<GlyphAtlas>(renderer_, font_);
  // Grown once to more than any shape needs, so drawing never allocates.
  points_.reserve(256);
  outline_.reserve(256);
  normals_.reserve(256);
  vertices_.reserve(1024);
  indices_.reserve(2048);
  clips_.reserve(16);
  shapes_.reserve(kMaxShapes);
}

SdlPainter::~SdlPainter() {
  for (CachedShape& shape : shapes_)
    if (shape.texture != nullptr) SDL_DestroyTexture(shape.texture);
  for (auto& [key, t] : gradients_) SDL_DestroyTexture(t);
  for (auto& [key, t] : tints_) SDL_DestroyTexture(t);
  atlas_.reset();
  if (font_ != nullptr) TTF_CloseFont(font_);
  if (!fontMap_.empty()) munmap(const_cast<unsigned char*>(fontMap_.data()), fontMap_.size());
}

void SdlPainter::SetCamera(float scale, Vec2 offset) {
  scale_ = scale;
  offset_ = offset;
}

float SdlPainter::TextWidth(const std::string& text, float size) {
  const int pixels = int(std::lround(size * scale_));
  const GlyphAtlas::Extent e = atlas_->Measure(text, pixels);
  if (e.h == 0) return float(text.size()) * size * 0.6f;
  return float(e.w) / scale_;
}

bool SdlPainter::TextBox(const std::string& text, Vec2 centre, float size, float scale, SDL_FRect& dst, int& pixels, float& k) {
  if (text.empty()) return false;
  // A scaled text (a letter growing in, the level counter popping up) is copied from the
  // glyphs made at the nearest of a few sizes at or above it, so an animation makes a handful
  // of sizes instead of one for every whole font size it passes through.
  static constexpr float kSteps[] = {0.25f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f, 1.25f};
  float step = kSteps[std::size(kSteps) - 1];
  for (float f : kSteps)
    if (f >= scale - 1e-4f) {
      step = f;
      break;
    }
  pixels = std::max(int(std::lround(size * scale_ * step)), 1);
  const GlyphAtlas::Extent e = atlas_->Measure(text, pixels);
  if (e.h == 0) return false;
  k = step == 1.0f && scale == 1.0f ? 1.0f : size * scale_ * scale / float(pixels);
  const float visualMid = atlas_->VisualMid(pixels);
  const Vec2 at = ToPixels(centre);
  dst = {at.x - float(e.w) * k / 2, at.y - visualMid * k, float(e.w) * k, float(e.h) * k};
  return true;
}

void SdlPainter::Text(const std::string& text, Vec2 centre, float size, Color c, float scale) {
  if (c.a <= 0) return;
  SDL_FRect dst;
  int pixels = 0;
  float k = 1;
  // Measuring makes the glyphs, which is all the making-only mode asks.
  if (!TextBox(text, centre, size, scale, dst, pixels, k) || makingOnly_) return;
  atlas_->Draw(text, pixels, dst.x, dst.y, k, ToSdl(c));
}

Rect SdlPainter::TextBounds(const std::string& text, Vec2 centre, float size, float scale) {
  SDL_FRect dst;
  int pixels = 0;
  float k = 1;
  if (!TextBox(text, centre, size, scale, dst, pixels, k)) return {};
  return {(dst.x - offset_.x) / scale_, (dst.y - offset_.y) / scale_, dst.w / scale_, dst.h / scale_};
}

void SdlPainter::FillConvexPixels(const std::vector<Vec2>& px, Color c) {
  const std::size_t n = px.size();
  if (n < 3 || c.a <= 0 || makingOnly_) return;
  VertexNormals(px, normals_);
  const std::vector<Vec2>& normals = normals_;
  const SDL_Color solid = ToSdl(c), clear = ToSdl(c, 0);
  vertices_.clear();
  indices_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = px[i], m = normals[i];
    vertices_.push_back({{p.x - m.x * 0.5f, p.y - m.y * 0.5f}, solid, {0, 0}});
    vertices_.push_back({{p.x + m.x * 0.5f, p.y + m.y * 0.5f}, clear, {0, 0}});
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    indices_.insert(indices_.end(), {0, int(2 * i), int(2 * (i + 1))});
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int a = int(2 * i), b = int(2 * ((i + 1) % n));
    indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void SdlPainter::RingPixels(const std::vector<Vec2>& outline, float width, Color c) {
  const std::size_t n = outline.size();
  if (n < 3 || c.a <= 0 || makingOnly_) return;
  VertexNormals(outline, normals_);
  const std::vector<Vec2>& normals = normals_;
  const SDL_Color solid = ToSdl(c), clear = ToSdl(c, 0);
  const float half = std::max(width / 2 - 0.5f, 0.0f);
  vertices_.clear();
  indices_.clear();
  // Per vertex, from outside in: soft edge, solid outer, solid inner, soft edge.
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = outline[i], m = normals[i];
    const float offsets[4] = {half + 1, half, -half, -half - 1};
    for (int k = 0; k < 4; ++k)
      vertices_.push_back({{p.x + m.x * offsets[k], p.y + m.y * offsets[k]}, (k == 0 || k == 3) ? clear : solid, {0, 0}});
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int a = int(4 * i), b = int(4 * ((i + 1) % n));
    for (int k = 0; k < 3; ++k) indices_.insert(indices_.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

const std::vector<Vec2>& SdlPainter::RoundedOutline(Rect r, float radius) {
  const Vec2 a = ToPixels({r.x, r.y}), z = ToPixels({r.x + r.w, r.y + r.h});
  const float rad = std::clamp(radius * scale_, 0.0f, std::min(z.x - a.x, z.y - a.y) / 2);
  std::vector<Vec2>& pts = outline_;
  pts.clear();
  if (rad < 0.5f) {
    pts.insert(pts.end(), {{a.x, a.y}, {z.x, a.y}, {z.x, z.y}, {a.x, z.y}});
    return pts;
  }
  const int steps = std::clamp(int(rad / 2), 3, 16);
  const Vec2 centres[4] = {{z.x - rad, a.y + rad}, {z.x - rad, z.y - rad}, {a.x + rad, z.y - rad}, {a.x + rad, a.y + rad}};
  // Where two corners meet with no straight side between (a pill's half circles, a circle),
  // the point they share is listed once: a side of no length has no direction, and the line
  // offset along it would spike out of the shape.
  auto add = [&pts](Vec2 p) {
    if (pts.empty() || std::abs(p.x - pts.back().x) + std::abs(p.y - pts.back().y) > 0.01f) pts.push_back(p);
  };
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -kPi / 2 + float(corner) * kPi / 2;
    for (int k = 0; k <= steps; ++k) {
      const float t = start + (kPi / 2) * float(k) / float(steps);
      add({centres[corner].x + std::cos(t) * rad, centres[corner].y + std::sin(t) * rad});
    }
  }
  if (pts.size() > 1 && std::abs(pts.front().x - pts.back().x) + std::abs(pts.front().y - pts.back().y) <= 0.01f) pts.pop_back();
  return pts;
}

void SdlPainter::FillBox(const SDL_Rect& box, SDL_Color c) {
  if (box.w <= 0 || box.h <= 0 || c.a == 0) return;
  // Copied from a small block of the colour: a copy with one alpha for every pixel costs a
  // fraction of SDL's blended fill, and an opaque one (a row copy) keeps the pixels in the
  // cache where SDL's plain fill writes around it.
  SDL_Texture* block = Tint(c);
  if (makingOnly_) return;
  if (block == nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &box);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_SetTextureBlendMode(block, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(block, c.a);
  // Only the part inside the clip is copied: every pixel of the block is the same, so where
  // the copies start changes nothing.
  SDL_Rect area = box;
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_IntersectRect(&box, &clip, &area)) return;
  }
  for (int y = area.y; y < area.y + area.h; y += kTintH) {
    for (int x = area.x; x < area.x + area.w; x += kTintW) {
      const SDL_Rect dst{x, y, std::min(kTintW, area.x + area.w - x), std::min(kTintH, area.y + area.h - y)};
      const SDL_Rect src{0, 0, dst.w, dst.h};
      SDL_RenderCopy(renderer_, block, &src, &dst);
    }
  }
}

SDL_Texture* SdlPainter::Tint(SDL_Color c) {
  const Uint32 rgb = Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
  auto it = tints_.find(rgb);
  if (it != tints_.end()) return it->second;
  if (tints_.size() >= 64) {
    for (auto& [k, t] : tints_) SDL_DestroyTexture(t);
    tints_.clear();
  }
  // In the window's format without an alpha channel, so the copy is SDL's plain row copy or
  // its one-alpha blend, not a per-pixel blend or a conversion.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  Uint32 format = window != nullptr ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_RGB888);
  if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_ALPHA(format)) format = SDL_PIXELFORMAT_RGB888;
  SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, kTintW, kTintH);
  if (t != nullptr) {
    const SDL_PixelFormatEnum fmt = SDL_PixelFormatEnum(format);
    SDL_PixelFormat* pf = SDL_AllocFormat(fmt);
    const Uint32 pixel = pf != nullptr ? SDL_MapRGB(pf, c.r, c.g, c.b) : rgb;
    if (pf != nullptr) SDL_FreeFormat(pf);
    // One row, copied into each row in turn: nothing of ours is allocated for it.
    Uint32 row[kTintW];
    std::fill(std::begin(row), std::end(row), pixel);
    for (int y = 0; y < kTintH && t != nullptr; ++y) {
      const SDL_Rect line{0, y, kTintW, 1};
      if (SDL_UpdateTexture(t, &line, row, kTintW * 4) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
      }
    }
  }
  return tints_[rgb] = t;
}

void SdlPainter::FillRect(Rect r, Color c) {
  const Vec2 a = ToPixels({r.x, r.y}), z = ToPixels({r.x + r.w, r.y + r.h});
  // Whole pixels as SDL takes a fractional box: each figure cut towards zero.
  FillBox({int(a.x), int(a.y), int(z.x - a.x), int(z.y - a.y)}, ToSdl(c));
}

namespace {
Uint32 Pack(SDL_Color c) { return Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a; }
}  // namespace

SDL_Texture* SdlPainter::Shape(const ShapeKey& key) {
  ++shapeClock_;
  for (CachedShape& s : shapes_)
    if (s.key == key) {
      s.lastUse = shapeClock_;
      return s.texture;
    }
  // Shapes that change size every frame (a tile growing in, the counter popping) are needed
  // for a frame each: past the budget the least recently used go, so the cache holds what the
  // screen shows, not every size an animation passed through. The panels' shapes made ahead
  // go last: they are what the making ahead is for.
  const std::size_t bytes = std::size_t(key.w) * std::size_t(key.h) * 4;
  while (!shapes_.empty() && (shapes_.size() >= kMaxShapes || shapeBytes_ + bytes > kShapeBytes)) {
    auto oldest = std::min_element(shapes_.begin(), shapes_.end(), [](const CachedShape& a, const CachedShape& b) {
      return a.madeAhead != b.madeAhead ? b.madeAhead : a.lastUse < b.lastUse;
    });
    if (oldest->texture != nullptr) SDL_DestroyTexture(oldest->texture);
    shapeBytes_ -= std::size_t(oldest->key.w) * std::size_t(oldest->key.h) * 4;
    *oldest = shapes_.back();
    shapes_.pop_back();
  }
  shapes_.push_back({key, MakeShape(key), shapeClock_, makingOnly_});
  shapeBytes_ += bytes;
  return shapes_.back().texture;
}

SDL_Texture* SdlPainter::MakeShape(const ShapeKey& key) {
  const int w = key.w, h = key.h;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  auto* px = static_cast<Uint32*>(surface->pixels);
  const int stride = surface->pitch / 4;
  // Coverage of a rounded rectangle by distance from its edge, a one-pixel soft edge, in the
  // shape's own colour.
  const Uint32 rgb = (key.rgba >> 24 & 0xff) << 16 | (key.rgba >> 16 & 0xff) << 8 | (key.rgba >> 8 & 0xff);
  const float alpha = float(key.rgba & 0xff);
  const float rad = float(key.radius) / 4;
  const float hw = float(w) / 2, hh = float(h) / 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float dx = std::max(std::abs(float(x) + 0.5f - hw) - (hw - rad), 0.0f);
      const float dy = std::max(std::abs(float(y) + 0.5f - hh) - (hh - rad), 0.0f);
      const float outside = std::sqrt(dx * dx + dy * dy) - rad;  // < 0 inside
      const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
      px[y * stride + x] = Uint32(std::lround(cover * alpha)) << 24 | rgb;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

bool SdlPainter::DrawRoundedPieces(Rect r, float radius, Color c) {
  const Vec2 a = ToPixels({r.x, r.y}), z = ToPixels({r.x + r.w, r.y + r.h});
  const int x0 = int(std::lround(a.x)), y0 = int(std::lround(a.y));
  const int w = int(std::lround(z.x)) - x0, h = int(std::lround(z.y)) - y0;
  if (w < 2 || h < 2 || w > 4096 || h > 4096) return false;
  const int quarters = int(std::lround(std::clamp(radius * scale_, 0.0f, float(std::min(w, h)) / 2) * 4));
  const SDL_Color col = ToSdl(c);
  // Past `k` pixels from a corner the shape covers every pixel whole: a row or column of a
  // rounded rectangle only loses coverage within its radius of a corner.
  const int k = (quarters + 3) / 4;
  if (k == 0) {
    FillBox({x0, y0, w, h}, col);
    return true;
  }
  if (2 * k > w || 2 * k > h) {
    // The corners meet (a pill of odd size): the whole shape is one texture.
    SDL_Texture* t = Shape({w, h, quarters, Pack(col)});
    if (t == nullptr) return false;
    if (makingOnly_) return true;
    const SDL_Rect dst{x0, y0, w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
    return true;
  }
  // The four corners are the quadrants of a rounded square 2k wide with the same radius, whose
  // coverage near each corner is the same as the larger shape's.
  SDL_Texture* t = Shape({2 * k, 2 * k, quarters, Pack(col)});
  if (t == nullptr) return false;
  if (makingOnly_) {
    Tint(col);
    return true;
  }
  const int right = x0 + w - k, bottom = y0 + h - k;
  const SDL_Rect src[4] = {{0, 0, k, k}, {k, 0, k, k}, {0, k, k, k}, {k, k, k, k}};
  const SDL_Rect dst[4] = {{x0, y0, k, k}, {right, y0, k, k}, {x0, bottom, k, k}, {right, bottom, k, k}};
  for (int i = 0; i < 4; ++i) SDL_RenderCopy(renderer_, t, &src[i], &dst[i]);
  FillBox({x0 + k, y0, w - 2 * k, h}, col);
  FillBox({x0, y0 + k, k, h - 2 * k}, col);
  FillBox({right, y0 + k, k, h - 2 * k}, col);
  return true;
}

void SdlPainter::FillRoundedRect(Rect r, float radius, Color c) {
  if (c.a <= 0) return;
  if (!DrawRoundedPieces(r, radius, c)) FillConvexPixels(RoundedOutline(r, radius), c);
}

void SdlPainter::StrokeRoundedRect(Rect r, float radius, float width, Color c) {
  RingPixels(RoundedOutline(r, radius), width * scale_, c);
}

void SdlPainter::FillCircle(Vec2 centre, float radius, Color c) {
  const Vec2 o = ToPixels(centre);
  const float rad = radius * scale_;
  const int steps = std::clamp(int(rad * 0.8f), 12, 96);
  std::vector<Vec2>& pts = points_;
  pts.clear();
  for (int k = 0; k < steps; ++k) {
    const float t = 2 * kPi * float(k) / float(steps);
    pts.push_back({o.x + std::cos(t) * rad, o.y + std::sin(t) * rad});
  }
  FillConvexPixels(pts, c);
}

void SdlPainter::FillConvex(std::span<const Vec2> points, Color c) {
  points_.clear();
  for (Vec2 p : points) points_.push_back(ToPixels(p));
  FillConvexPixels(points_, c);
}

void SdlPainter::Line(Vec2 a, Vec2 b, float width, Color c) {
  const Vec2 d = Normalised({b.x - a.x, b.y - a.y});
  const float h = width / 2;
  const Vec2 n{-d.y * h, d.x * h};
  // The stroke and its two round ends, each convex.
  points_.clear();
  for (Vec2 p : {Vec2{a.x + n.x, a.y + n.y}, Vec2{b.x + n.x, b.y + n.y}, Vec2{b.x - n.x, b.y - n.y}, Vec2{a.x - n.x, a.y - n.y}})
    points_.push_back(ToPixels(p));
  FillConvexPixels(points_, c);
  FillCircle(a, h, c);
  FillCircle(b, h, c);
}

void SdlPainter::VerticalGradient(Rect r, Color top, Color bottom) {
  const Vec2 a = ToPixels({r.x, r.y}), z = ToPixels({r.x + r.w, r.y + r.h});
  const SDL_Color t = ToSdl(top), b = ToSdl(bottom);
  const int x0 = int(std::lround(a.x)), y0 = int(std::lround(a.y));
  const int w = int(std::lround(z.x)) - x0, h = int(std::lround(z.y)) - y0;
  if (w < 1 || h < 1 || h > 4096) return;
  SDL_Texture* band = Gradient(h, Pack(t), Pack(b));
  if (band == nullptr || makingOnly_) return;
  // Clipped here: where the copies start then follows the clip, not the gradient's edge.
  SDL_Rect dst{x0, y0, w, h};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip, cut;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_IntersectRect(&dst, &clip, &cut)) return;
    dst = cut;
  }
  // Copied one to one, side by side: a plain row copy costs a fraction of a stretched one.
  for (int x = dst.x; x < dst.x + dst.w; x += kGradientColumns) {
    const SDL_Rect to{x, dst.y, std::min(kGradientColumns, dst.x + dst.w - x), dst.h};
    const SDL_Rect from{0, dst.y - y0, to.w, to.h};
    SDL_RenderCopy(renderer_, band, &from, &to);
  }
}

SDL_Texture* SdlPainter::Gradient(int h, Uint32 top, Uint32 bottom) {
  const GradientKey key{h, top, bottom};
  auto it = gradients_.find(key);
  if (it != gradients_.end()) return it->second;
  // A band of identical columns, copied side by side across the box: each row the colour at
  // its centre, as the triangles would interpolate it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kGradientColumns, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return gradients_[key] = nullptr;
  auto ch = [](Uint32 c, int shift) { return float((c >> shift) & 0xff); };
  bool opaque = true;
  for (int y = 0; y < h; ++y) {
    const float f = h > 1 ? (float(y) + 0.5f) / float(h) : 0.0f;
    auto mix = [&](int shift) { return Uint32(std::lround(ch(top, shift) * (1 - f) + ch(bottom, shift) * f)); };
    const Uint32 alpha = mix(0);
    opaque = opaque && alpha == 255;
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    std::fill(row, row + kGradientColumns, alpha << 24 | mix(24) << 16 | mix(16) << 8 | mix(8));
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  // Backgrounds are few; a new size (the window resized) replaces them all.
  if (gradients_.size() >= 8) {
    for (auto& [k, tex] : gradients_) SDL_DestroyTexture(tex);
    gradients_.clear();
  }
  return gradients_[key] = texture;
}

SDL_Rect SdlPainter::PixelBox(Rect r) const {
  const Vec2 a = ToPixels({r.x, r.y}), z = ToPixels({r.x + r.w, r.y + r.h});
  return {int(std::floor(a.x)), int(std::floor(a.y)), int(std::ceil(z.x - a.x)), int(std::ceil(z.y - a.y))};
}

void SdlPainter::Clip(const Rect* r) {
  if (r == nullptr) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect box = PixelBox(*r);
  SDL_RenderSetClipRect(renderer_, &box);
}

bool SdlPainter::PushClip(Rect r) {
  // Narrowed in whole output pixels, so a part drawn alone meets the same edge as the whole.
  SavedClip saved{SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE, {}};
  SDL_RenderGetClipRect(renderer_, &saved.box);
  clips_.push_back(saved);
  SDL_Rect box = PixelBox(r);
  if (saved.enabled && SDL_IntersectRect(&saved.box, &box, &box) == SDL_FALSE) return false;
  SDL_RenderSetClipRect(renderer_, &box);
  return true;
}

void SdlPainter::PopClip() {
  if (clips_.empty()) return;
  const SavedClip saved = clips_.back();
  clips_.pop_back();
  SDL_RenderSetClipRect(renderer_, saved.enabled ? &saved.box : nullptr);
}

void SdlPainter::ClearSurface(Color c) {
  const SDL_Color col = ToSdl(c);
  SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
  SDL_RenderClear(renderer_);
}

void SdlPainter::ClipSurface(const draw::PixelBox* box) {
  if (box == nullptr) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{box->x, box->y, box->w, box->h};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::FillSurface(draw::PixelBox box, Color c) { FillBox({box.x, box.y, box.w, box.h}, ToSdl(c)); }

}  // namespace desktop
