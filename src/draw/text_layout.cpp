// Texts in boxes: wrapped at word boundaries to a width (and remembered, since a frame asks
// for the same few again), or shrunk until they fit.
#include <algorithm>
#include <cmath>

#include "scene_painter.h"

namespace draw {

std::vector<std::string> ScenePainter::WrapLines(const std::string& text, float width, float size) {
  std::vector<std::string> lines;
  std::string line;
  // Words between runs of white space (split by hand: a string stream would cost the browser
  // build a quarter of its size).
  constexpr const char* kSpace = " \t\r\n\v\f";
  for (std::size_t at = text.find_first_not_of(kSpace); at != std::string::npos; at = text.find_first_not_of(kSpace, at)) {
    const std::size_t end = std::min(text.find_first_of(kSpace, at), text.size());
    const std::string word = text.substr(at, end - at);
    at = end;
    const std::string candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && p_->TextWidth(candidate, size) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void ScenePainter::DrawWrapped(const std::string& text, Rect box, float size, Color c, float scale) {
  if (text.empty() || c.a <= 0) return;
  const Vec2 centre = box.Center();
  // A single line keeps its spaces exactly (word-list labels such as "DIM SUM"); a single word
  // is never broken, so it needs no measuring.
  if (text.find(' ') == std::string::npos || p_->TextWidth(text, size) * scale <= box.w) {
    p_->Text(text, centre, size, c, scale);
    return;
  }
  const std::vector<std::string>& lines = Wrapped(text, box.w / scale, size);
  const float lineHeight = size * 1.25f * scale;
  float y = centre.y - lineHeight * float(lines.size() - 1) / 2;
  for (const std::string& line : lines) {
    p_->Text(line, {centre.x, y}, size, c, scale);
    y += lineHeight;
  }
}

void ScenePainter::DrawPartOf(const std::string& whole, const std::string& text, Rect box, float size, Color c,
                              float scale) {
  if (text.empty() || c.a <= 0) return;
  if (whole.size() < text.size() || whole.compare(0, text.size(), text) != 0) {
    DrawWrapped(text, box, size, c, scale);
    return;
  }
  const Vec2 centre = box.Center();
  const bool oneLine = whole.find(' ') == std::string::npos || p_->TextWidth(whole, size) * scale <= box.w;
  static const std::vector<std::string> kNone;
  const std::vector<std::string>& lines = oneLine ? kNone : Wrapped(whole, box.w / scale, size);
  const std::size_t count = oneLine ? 1 : lines.size();
  const float lineHeight = size * 1.25f * scale;
  float y = centre.y - lineHeight * float(count - 1) / 2;
  // Each line of the whole in turn takes what is left of the text; the space a break stood
  // for is skipped.
  std::size_t left = text.size();
  for (std::size_t i = 0; i < count && left > 0; ++i) {
    const std::string& line = oneLine ? whole : lines[i];
    partShown_.assign(line, 0, std::min(left, line.size()));
    left -= partShown_.size();
    if (left > 0) --left;
    const float x0 = centre.x - p_->TextWidth(line, size) * scale / 2;
    const float w = p_->TextWidth(partShown_, size) * scale;
    p_->Text(partShown_, {x0 + w / 2, y}, size, c, scale);
    y += lineHeight;
  }
}

void ScenePainter::DrawFitted(const std::string& text, Rect box, float size, Color c, float scale) {
  if (text.empty() || c.a <= 0) return;
  float s = size;
  // Measured at the size it will be drawn: type sizes are rounded per size, so one shrink may
  // not be enough.
  for (int tries = 0; tries < 4; ++tries) {
    const float w = p_->TextWidth(text, s) * scale;
    if (w <= box.w || w <= 0) break;
    s *= box.w / w * 0.98f;
  }
  p_->Text(text, box.Center(), s, c, scale);
}

const std::vector<std::string>& ScenePainter::Wrapped(const std::string& text, float width, float size) {
  auto it = wrapped_.find(WrapRef{size, width, text});
  if (it != wrapped_.end()) return it->second;
  // Texts that change all the time (a countdown) would fill the cache; past this many it starts
  // again.
  if (wrapped_.size() >= 256) wrapped_.clear();
  return wrapped_.emplace(WrapKey{size, width, text}, WrapLines(text, width, size)).first->second;
}

}  // namespace draw
