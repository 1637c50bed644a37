// The accessible tree as JSON for the page: one array of nodes, each with the few fields the
// page renders, and the layer that is modal.
#include "mirror_bridge.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "js_bridge.h"

namespace web {
namespace {

void Quote(std::string& out, const std::string& s) {
  out += '"';
  for (const char ch : s) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", ch);
      out += buf;
    } else {
      out += ch;
    }
  }
  out += '"';
}

// Points to a tenth: finer than that no finger or reader tells apart.
void Number(std::string& out, float v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%.1f", std::isfinite(v) ? double(v) : 0.0);
  out += buf;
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
