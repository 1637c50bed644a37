// The accessible tree as JSON for the page: one array of nodes, each with the few fields the
// page renders, and the layer that is modal.
#include "mirror_bridge.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "js_bridge.h"

namespace web {
namespace {

// Numbers are written by hand here: printf would bring the module its whole formatting
// library, floating-point printing included (some 6 KB), for these two uses.
void Digits(std::string& out, unsigned long long v) {
  char digits[20];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

void Quote(std::string& out, const std::string& s) {
  out += '"';
  for (const char ch : s) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[(ch >> 4) & 0xf];
      out += hex[ch & 0xf];
    } else {
      out += ch;
    }
  }
  out += '"';
}

// Points to a tenth: finer than that no finger or reader tells apart.
void Number(std::string& out, float v) {
  const double tenths = std::isfinite(v) ? std::clamp(std::round(double(v) * 10.0), -1e15, 1e15) : 0.0;
  if (tenths < 0) out += '-';
  const auto t = static_cast<unsigned long long>(std::fabs(tenths));
  Digits(out, t / 10);
  out += '.';
  out += char('0' + t % 10);
}

}  // namespace

void PublishMirror(app::ScreenMirror& mirror) {
  if (mirror.Update()) {
    std::string json = "{\"modal\":";
    Quote(json, mirror.modal());
    json += mirror.screenInert() ? ",\"inert\":true,\"nodes\":[" : ",\"inert\":false,\"nodes\":[";
    bool first = true;
    for (const app::MirrorNode& n : mirror.nodes()) {
      json += first ? "{\"id\":" : ",{\"id\":";
      first = false;
      Quote(json, n.id);
      json += ",\"role\":";
      Quote(json, n.role);
      json += ",\"name\":";
      Quote(json, n.name);
      json += ",\"parent\":";
      Quote(json, n.parent);
      json += ",\"checked\":" + std::to_string(n.checked) + (n.selected ? ",\"selected\":true" : "") + ",\"box\":[";
      Number(json, n.box.x);
      json += ',';
      Number(json, n.box.y);
      json += ',';
      Number(json, n.box.w);
      json += ',';
      Number(json, n.box.h);
      json += "]}";
    }
    json += "]}";
    ws_mirror(json.c_str());
  }
  for (const app::Announcement& a : mirror.TakeAnnouncements()) ws_announce(a.text.c_str(), a.vibrateMs);
}

}  // namespace web
