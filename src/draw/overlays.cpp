// The demo adverts are plainly marked as adverts and as demos, so nobody mistakes them for
// part of the game.
#include "overlays.h"

#include <string>

#include "layout/game_screen.h"
#include "layout/theme.h"
#include "services/demo_consent.h"

namespace draw {
namespace {

// The adverts draw with these colours of their own, while the consent dialog takes its colours
// from the theme.
const Color kAdPaper = ColorFromHex("#F4F1EA");
const Color kAdInk = ColorFromHex("#1F2933");
const Color kAdAccent = ColorFromHex("#D55E00");
const Color kBadge = ColorFromHex("#F0E442");

// The small "Advert" tag every advert carries.
void Badge(draw::Painter& p, Vec2 topLeft, float size = 22) {
  // The extra `size` in the width leaves half a `size` of padding at each end. At size 22 the tag
  // is 33 high and its text centre sits 16.5 below the top.
  const float w = p.TextWidth("Advert", size) + size;
  p.FillRoundedRect({topLeft.x, topLeft.y, w, size * 1.5f}, size * 0.4f, kBadge);
  p.Text("Advert", {topLeft.x + w / 2, topLeft.y + size * 0.75f}, size, kAdInk);
}

// The shadow is the same shape 4 units lower, so it must be painted before the fill. A radius of
// half the height makes both ends full semicircles.
void Button(draw::ScenePainter& scene, draw::Painter& p, Rect r, const std::string& label, Color fill) {
  p.FillRoundedRect({r.x, r.y + 4, r.w, r.h}, r.h / 2, Color{0, 0, 0, 0.25f});
  p.FillRoundedRect(r, r.h / 2, fill);
  scene.DrawWrapped(label, r, 32, kOpaqueWhite);
}

}  // namespace

void DrawBannerAdvert(draw::ScenePainter& scene, draw::Painter& p, Rect slot) {
  p.FillRect(slot, kAdPaper);
  p.FillRect({slot.x, slot.y, slot.w, 3}, kAdAccent);
  // The tag is 33 high at the default size, so starting 16 above the slot's middle centres it to
  // within half a unit.
  Badge(p, {slot.x + 16, slot.y + slot.h / 2 - 16});
  // One line at any window size: a strip this low has no room for a second.
  scene.DrawFitted("Demo house advert: more puzzles soon", {slot.x + 150, slot.y, slot.w - 170, slot.h}, 28, kAdInk);
}

void DrawRectAdvert(draw::ScenePainter& scene, draw::Painter& p, Rect slot) {
  p.FillRoundedRect(slot, 16, kAdPaper);
  p.FillRoundedRect({slot.x, slot.y, slot.w, 70}, 16, kAdAccent);
  // Squares off the header's lower corners. The rounded fill above is 70 high with radius 16, so
  // its bottom curves start at 54; this band covers 40 to 70 and leaves the top corners round.
  p.FillRect({slot.x, slot.y + 40, slot.w, 30}, kAdAccent);
  scene.DrawIcon(Icon::Star, {slot.x + slot.w / 2 - 40, slot.y + 90, 80, 80}, kAdAccent, kAdPaper);
  scene.DrawWrapped("Demo advert", {slot.x, slot.y + 176, slot.w, 44}, 30, kAdInk);
  Badge(p, {slot.x + 12, slot.y + 18});
}

// Only the gradient follows `backdrop`; the rest keeps fixed design coordinates, so a longer
// canvas gets more background but no shifted content.
void DrawFullScreenAdvert(draw::ScenePainter& scene, draw::Painter& p, const services::DemoAdNetwork::FullScreen& ad,
                          Rect backdrop) {
  using Kind = services::DemoAdNetwork::FullScreenKind;
  if (ad.kind == Kind::None) return;
  p.VerticalGradient(backdrop, ColorFromHex("#3B2F63"), ColorFromHex("#120F24"));
  Badge(p, {40, 76}, 28);
  const bool video = ad.kind == Kind::Rewarded;
  scene.DrawWrapped(video ? "Demo video advert" : "Demo advert", {40, 380, 640, 80}, 56, kOpaqueWhite);
  scene.DrawWrapped(kAdvertText, {80, 470, 560, 110}, 30,
                    Color{1, 1, 1, 0.75f});
  if (video) {
    const Vec2 c{360, 760};
    p.FillCircle(c, 120, Color{1, 1, 1, 0.1f});
    // A 240 square with radius 120 strokes as a circle. The stroke is centred on the edge, so the
    // ring covers radii 116 to 124 around the disc.
    p.StrokeRoundedRect({c.x - 120, c.y - 120, 240, 240}, 120, 8, kBadge);
    // At zero the countdown gives way to the star and the earned message.
    if (ad.secondsLeft > 0) {
      p.Text(std::to_string(ad.secondsLeft), c, 110, kOpaqueWhite);
      scene.DrawWrapped("Reward in " + std::to_string(ad.secondsLeft) + " s", {60, 910, 600, 60}, 32, kOpaqueWhite);
    } else {
      scene.DrawIcon(Icon::Star, {c.x - 80, c.y - 80, 160, 160}, kBadge, kOpaqueWhite);
      scene.DrawWrapped("Reward earned", {60, 910, 600, 60}, 36, kBadge);
    }
  } else {
    scene.DrawIcon(Icon::Star, {260, 640, 200, 200}, kAdAccent, kOpaqueWhite);
  }
  // Tested apart from the kind, so a video and a plain advert get the same button, placed by the
  // network's own rectangle.
  if (ad.closable) {
    const Rect b = services::DemoAdNetwork::CloseButton();
    p.FillRoundedRect(b, b.h / 2, Color{1, 1, 1, 0.92f});
    const Vec2 o{b.x + 36, b.Center().y};
    p.Line({o.x - 12, o.y - 12}, {o.x + 12, o.y + 12}, 6, kAdInk);
    p.Line({o.x - 12, o.y + 12}, {o.x + 12, o.y - 12}, 6, kAdInk);
    p.Text("Close", {b.x + 82, b.Center().y}, 22, kAdInk);
  }
}

// Painted back to front: scrim, shadow, card, text, buttons. The card and both buttons take their
// rectangles from the consent service, so moving them there moves the drawing too.
void DrawConsentDialog(draw::ScenePainter& scene, draw::Painter& p, Rect backdrop) {
  p.FillRect(backdrop, theme::kScrim);
  const Rect d = services::DemoConsent::Dialog();
  p.FillRoundedRect({d.x, d.y + 10, d.w, d.h}, 28, Color{0, 0, 0, 0.35f});
  p.FillRoundedRect(d, 28, theme::kCard);
  scene.DrawWrapped(kConsentTitle, {d.x, d.y + 36, d.w, 60}, 40, kOpaqueWhite);
  scene.DrawWrapped(kConsentText, {d.x + 40, d.y + 110, d.w - 80, 170}, 28, Color{1, 1, 1, 0.85f});
  Button(scene, p, services::DemoConsent::DeclineButton(), "Decline", theme::kButtonQuiet);
  Button(scene, p, services::DemoConsent::AcceptButton(), "Accept", theme::kButton);
}

void DrawFocusRing(draw::Painter& p, Rect cell, bool pressed) {
  // A pressed ring hugs the cell more closely: an 80-wide cell gets a 90-wide ring, or 84 when
  // pressed.
  const float grow = pressed ? 2 : 5;
  const Rect r{cell.x - grow, cell.y - grow, cell.w + 2 * grow, cell.h + 2 * grow};
  // Dark under light, so the ring shows on every background and tile.
  p.StrokeRoundedRect(r, 18, 7, Color{0, 0, 0, 0.55f});
  // Both strokes are centred on the same edge, so the 7-wide dark one shows 1.5 units on either
  // side of this 4-wide one.
  p.StrokeRoundedRect(r, 18, 4, pressed ? ColorFromHex("#F0E442") : kOpaqueWhite);
}

}  // namespace draw

namespace draw {

void DrawNotice(draw::ScenePainter& scene, draw::Painter& p, const std::string& text) {
  // Over the title, between the gear and the level count: no control is hidden.
  const Rect strip{118, 14, 424, 52};
  // Radius 26 is half the strip's height of 52, which rounds the ends fully.
  p.FillRoundedRect(strip, 26, Color{0.55f, 0.1f, 0.05f, 0.95f});
  scene.DrawWrapped(text, strip, 26, kOpaqueWhite);
}

}  // namespace draw
