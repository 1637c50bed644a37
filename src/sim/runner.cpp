// What each scenario command does to the headless host.
#include "runner.h"

#include <cstdlib>
#include <map>

#include "../ads/ad_units.h"
#include "dump.h"

namespace {
int Int(const std::string& s) { return int(std::strtoll(s.c_str(), nullptr, 10)); }
double Real(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

const std::string& AdUnit(const std::string& format, const std::string& floor) {
  const AdUnitIds& ids = ShippedAdUnits();
  const FloorIds& f = format == "interstitial" ? ids.interstitial
                      : format == "rewarded"   ? ids.rewarded
                      : format == "banner"     ? ids.banner
                                               : ids.rect;
  return floor == "High" ? f.High : floor == "Medium" ? f.Medium : f.AllPrices;
}

void ForEachPair(const std::vector<std::string>& args, const auto& f) {
  for (const auto& a : args) {
    const auto eq = a.find('=');
    f(a.substr(0, eq), a.substr(eq + 1));
  }
}
}  // namespace

void ScenarioRunner::Run(const std::vector<Command>& script, std::ostream& out) {
  for (const Command& cmd : script) Execute(cmd, out);
}

void ScenarioRunner::Drag(int c1, int r1, int c2, int r2) {
  const int dc = (c2 > c1) - (c2 < c1);
  const int dr = (r2 > r1) - (r2 < r1);
  int c = c1, r = r1;
  host_.FingerDown(0, HeadlessHost::CellCentre(c, r));
  host_.Frame();
  while (c != c2 || r != r2) {
    c += dc;
    r += dr;
    host_.FingerMove(0, HeadlessHost::CellCentre(c, r));
    host_.Frame();
  }
  host_.FingerUp(0);
  host_.Frame();
}

void ScenarioRunner::Execute(const Command& cmd, std::ostream& out) {
  const std::string& n = cmd.name;
  const auto& a = cmd.args;
  if (n == "seed") {
    host_.random.Reseed(std::uint64_t(std::strtoull(a[0].c_str(), nullptr, 10)));
  } else if (n == "store") {
    ForEachPair(a, [&](const std::string& key, const std::string& value) {
      if (key == "number")
        host_.store.Seed(key, value);
      else
        host_.store.Seed(key, Int(value));
    });
  } else if (n == "start") {
    host_.Start();
  } else if (n == "frames") {
    host_.Frames(Int(a[0]));
  } else if (n == "wait") {
    host_.Wait(Real(a[0]));
  } else if (n == "dump") {
    // Stored texts may be any bytes (an edited store); they print with replacement characters.
    out << Dump(host_).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  } else if (n == "down" || n == "down2") {
    host_.FingerDown(n == "down" ? 0 : 1, HeadlessHost::CellCentre(Int(a[0]), Int(a[1])));
    host_.Frame();
  } else if (n == "move" || n == "move2") {
    host_.FingerMove(n == "move" ? 0 : 1, HeadlessHost::CellCentre(Int(a[0]), Int(a[1])));
    host_.Frame();
  } else if (n == "up" || n == "up2") {
    host_.FingerUp(n == "up" ? 0 : 1);
    host_.Frame();
  } else if (n == "cancel") {
    host_.FingerCancel(0);
    host_.Frame();
  } else if (n == "drag") {
    Drag(Int(a[0]), Int(a[1]), Int(a[2]), Int(a[3]));
  } else if (n == "tap") {
    if (a[0] == "close") {
      host_.BackKey();
      host_.Frame();
    } else {
      host_.Tap(a[0]);
    }
  } else if (n == "restart") {
    host_.Restart();
  } else if (n == "crash") {
    host_.Crash();
  } else if (n == "style") {
    host_.ForceIntroStyle(Int(a[0]));
  } else if (n == "ads") {
    const std::string& outcome = a[2];
    host_.ads.script.outcomes[AdUnit(a[0], a[1])] = outcome == "fill"   ? AdOutcome::Fill
                                                   : outcome == "fail" ? AdOutcome::Fail
                                                                       : AdOutcome::NoShow;
  } else if (n == "ads-delay") {
    host_.ads.script.loadDelay = Real(a[0]);
  } else if (n == "consent") {
    ForEachPair(a, [&](const std::string& key, const std::string& value) {
      ConsentScript& s = host_.consent.script;
      if (key == "refresh") s.refreshOk = value == "ok";
      if (key == "form")
        s.form = value == "none" ? ConsentScript::Form::None
                 : value == "shown" ? ConsentScript::Form::Shown
                                    : ConsentScript::Form::Error;
      if (key == "ads") s.adsAllowed = value == "allow";
    });
  } else if (n == "adplayer") {
    ForEachPair(a, [&](const std::string& key, const std::string& value) {
      if (key == "close") host_.ads.script.closeAfter = Real(value);
      if (key == "reward") host_.ads.script.earnReward = value == "earn";
    });
  } else if (n == "links") {
    host_.system.linksOpen = a[0] == "open";
  } else if (n == "demo") {
    services::AdsMode adsMode = services::AdsMode::Fill;
    services::ConsentMode consentMode = services::ConsentMode::Ask;
    ForEachPair(a, [&](const std::string& key, const std::string& value) {
      if (key == "ads") adsMode = *services::ParseAdsMode(value);
      if (key == "consent") consentMode = *services::ParseConsentMode(value);
    });
    host_.UseDemoServices(adsMode, consentMode);
  } else if (n == "key") {
    static const std::map<std::string, app::Key> keys{
        {"back", app::Key::Back},         {"next", app::Key::Next},   {"previous", app::Key::Previous},
        {"activate", app::Key::Activate}, {"press", app::Key::Press}, {"left", app::Key::Left},
        {"right", app::Key::Right},       {"up", app::Key::Up},       {"down", app::Key::Down}};
    host_.Key(keys.at(a[0]));
  } else if (n == "screen") {
    host_.SetScreen(Int(a[0]), Int(a[1]), float(Real(a[2])));
  }
}
