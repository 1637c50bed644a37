// Building dumps, the catalogue listing and the ad unit listing.
#include "dump.h"

#include <cmath>
#include <cstdio>

#include "ads/ad_units.h"
#include "levels/levels.h"

// Turns the running game and the built-in tables into JSON. Dump fills one object from the host:
// clock and gameplay first, then overlay, focus, stored values and sound, and the adverts last.
// Small helpers render the parts that may be absent, giving null for a missing banner or a hidden
// cursor. Most of a dump only reads, but sounds, log lines, links and SDK calls are taken out of
// the host. The catalogue and ad unit listings need no host.
std::string ColorText(Color c) {
  // Clamping first keeps each channel at two digits: 0.5 gives 127.5, rounds to 128 and prints as
  // 80, while 1.2 prints as FF.
  auto ch = [](float v) { return int(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
  return buf;
}

namespace {

// Divides by a whole power of ten, so a scale of 1.15 prints as 1.15 and not 1.1500000000000001.
double Rounded(double v, int decimals) {
  // With 4 decimals, 1.15000002 becomes 11500.0002, rounds to 11500 and divides back to the double
  // nearest 1.15.
  const double per = std::pow(10.0, decimals);
  return std::round(v * per) / per;
}

// A key that is not stored prints as its fallback, so a missing level and a stored level of 1 look
// the same here.
Json StoreReads(const StoredValues& map) {
  Json j;
  j["level"] = ReadStored(map, "level", 1);
  j["number"] = ReadStored(map, "number", std::string());
  j["rate"] = ReadStored(map, "rate", 0);
  j["soundState"] = ReadStored(map, "soundState", 0);
  return j;
}

// A held advert wins over the count: a load running beside it does not show.
Json FullScreenState(const ads::FullScreenAd* held, int inFlight) {
  if (held != nullptr) return ScriptedAds::Describe(*held);
  return inFlight > 0 ? "loading" : "none";
}

// What the app puts over the game, and where the keyboard's focus rests while it shows.
Json OverlayState(HeadlessHost& host) {
  app::GameApp& app = host.app();
  using Kind = services::DemoAdNetwork::FullScreenKind;
  const services::DemoAdNetwork* ads = app.view().demoAds();
  // Without a demo network the default FullScreen stands in, which prints as advert "none" and not
  // closable.
  const auto advert = ads != nullptr ? ads->fullScreen() : services::DemoAdNetwork::FullScreen{};
  return {{"consent", app.view().demoConsent() != nullptr && app.view().demoConsent()->formOpen()},
          {"advert", advert.kind == Kind::Interstitial ? "interstitial" : advert.kind == Kind::Rewarded ? "rewarded" : "none"},
          {"closable", advert.closable}};
}

Json FocusName(HeadlessHost& host) {
  app::GameApp& app = host.app();
  if (!app.view().cursor().visible) return nullptr;
  const app::FocusStop f = app.view().focus();
  using B = app::DemoOverlay::Button;
  // The order matters: the grid, then the overlay's buttons, and only when none of these has the
  // focus is the control's name asked for.
  if (f.grid) return "grid";
  if (f.overlay == B::Accept) return "accept";
  if (f.overlay == B::Decline) return "decline";
  if (f.overlay == B::CloseAdvert) return "close-advert";
  return host.game().controlName(f.control);
}

Json BannerState(const ads::BannerView* view) {
  if (view == nullptr) return nullptr;
  const auto state = ScriptedAds::Describe(*view);
  return Json{{"id", state.id}, {"visible", state.visible}};
}

}  // namespace

Json Dump(HeadlessHost& host) {
  GameScreen& screen = host.game();
  const GamePlay& g = screen.gamePlay();
  Json j;
  j["time"] = Rounded(host.time(), 6);
  j["frame"] = host.frame();
  j["level"] = g.level();
  j["title"] = g.tle->text();
  j["counter"] = g.lvl->text();
  j["state"] = g.state();
  j["found"] = g.foundCount();
  j["wins"] = host.started() ? host.game().admob().countWin : 0;
  // Starts as an array so that an empty list prints as [] and not null.
  Json words = Json::array();
  for (const Element* label : g.res) words.push_back({{"text", label->text()}, {"color", ColorText(label->color())}});
  j["words"] = words;
  Json cells = Json::array();
  for (const ItemScr* cell : g.cells())
    cells.push_back({{"letter", cell->t->text()},
                     {"shown", cell->t->IsShown()},
                     {"color", ColorText(cell->GetTxtColor())},
                     {"scale", Rounded(cell->t->scale().x, 4)},
                     {"oColor", ColorText(cell->storedColor())},
                     {"oScale", Rounded(cell->GetOScale().x, 4)}});
  j["cells"] = cells;
  Json selection = Json::array();
  for (const ItemScr* cell : g.selection()) selection.push_back(cell->index());
  j["selection"] = selection;
  j["dir"] = std::string(DirName(g.GetDir()));
  // The bands drawn under the board, bottom first: the cells at their two ends and their colour.
  Json bands = Json::array();
  if (g.bands != nullptr && g.bands->IsShown()) {
    const float pitch = kTileSize + kTileGap;
    // Each axis is cut to a whole number before the row is multiplied: a point 2.5 pitches across
    // and 1.5 down is column 2, row 1, so cell kColumns + 2. Points must not be negative, since
    // the cast cuts towards zero.
    auto cellAt = [&](Vec2 p) { return int(p.y / pitch) * kColumns + int(p.x / pitch); };
    for (const auto& band : g.bands->children())
      if (band->IsShown())
        bands.push_back({{"from", cellAt(band->endA())}, {"to", cellAt(band->endB())}, {"color", ColorText(band->color())}});
  }
  j["bands"] = bands;
  // Unlike the bands, these elements are followed without a null test, so the screen must have
  // built them all before a dump.
  j["shown"] = {{"board", g.board->IsShown()},
                {"words", g.words->IsShown()},
                {"winPanel", g.WinText->IsShown()},
                {"nextButton", g.nextbt->IsShown()},
                {"hintButton", g.hintBt->IsShown()},
                {"hintBoard", g.hintBoard->IsShown()},
                {"noAdsNotice", g.noadsnow->IsShown()},
                {"noLinkNotice", g.nolinknow->IsShown()},
                {"noHintNotice", g.nohintnow->IsShown()},
                {"settingsBoard", g.settingBoard->IsShown()},
                {"rateBoard", g.rateBoard->IsShown()},
                {"muteSymbol", g.muteSymbol->IsShown()},
                {"blocker", g.block->IsShown()}};
  j["complete"] = g.completeTxt->text();
  j["rest"] = g.restTxt->text();
  j["overlay"] = OverlayState(host);
  j["focus"] = FocusName(host);
  j["store"] = StoreReads(host.store.current());
  j["durable"] = StoreReads(host.store.durable());
  j["sound"] = host.audio().enabled();
  // A dump whose result is thrown away still uses these records up, which is how a test clears
  // them before the step it checks.
  j["sounds"] = host.audio().TakeHeard();
  j["log"] = host.log.Take();
  j["links"] = host.system.Take();
  const AdmobControl& admob = screen.admob();
  j["ads"] = {{"calls", host.ads.TakeCalls()},
              {"interstitial", FullScreenState(admob.heldInterstitial(), host.ads.loadsInFlight("interstitial"))},
              {"rewarded", FullScreenState(admob.heldRewarded(), host.ads.loadsInFlight("rewarded"))},
              {"banner", BannerState(admob.banner())},
              {"rect", BannerState(admob.rectangle())}};
  return j;
}

Json CatalogueJson() {
  Levels levels;
  levels.Awake();
  Json all = Json::array();
  // Levels count from 1 but titles from 0, so level 100 reads title 99, and the title list must
  // hold at least 100.
  for (int level = 1; level <= 100; ++level) {
    const auto& res = levels.GetLevelRes(level);
    const auto& pos = levels.GetLevelPos(level);
    Json words = Json::array();
    // Words and positions are parallel lists: entry k of one belongs to entry k of the other.
    for (std::size_t k = 0; k < res.size(); ++k)
      words.push_back({{"word", res[k]}, {"pos", pos[k].pos}, {"dir", std::string(DirName(pos[k].d))}});
    all.push_back({{"level", level}, {"title", levels.GetLevelTle()[std::size_t(level - 1)]}, {"words", words}});
  }
  return all;
}

Json AdUnitsJson() {
  const AdUnitIds& ids = ShippedAdUnits();
  auto floors = [](const FloorIds& f) {
    Json j = Json::object();
    // The keys come from the table that also resolves floor names in scripts, so a printed floor
    // can be used in an ads command.
    for (const auto& [floor, name] : kPriceFloorNames.entries) j[std::string(name)] = UnitOf(f, floor);
    return j;
  };
  return Json{{"interstitial", floors(ids.interstitial)},
              {"banner", floors(ids.banner)},
              {"rect", floors(ids.rect)},
              {"rewarded", floors(ids.rewarded)}};
}
