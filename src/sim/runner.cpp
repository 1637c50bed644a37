// What each scenario command does to the headless host.
#include "runner.h"

#include <map>
#include <stdexcept>

#include "ads/ad_units.h"
#include "dump.h"

namespace {
// The value a script's name stands for; the reader has checked it, so a miss is the tables
// disagreeing, never a default.
template <typename E, std::size_t N>
E Named(const NameTable<E, N>& table, const std::string& name, const char* what) {
  if (const auto value = table.Find(name)) return *value;
  throw std::invalid_argument(table.Unknown(name, what));
}

// Two lookups: the format picks a set of floors, then the floor picks the id in it, so
// "interstitial" and "High" give the High interstitial's id. An unknown name throws from Named.
const std::string& AdUnit(const std::string& format, const std::string& floor) {
  return UnitOf(FloorsOf(ShippedAdUnits(), Named(kAdFormatNames, format, "advert format")),
                Named(kPriceFloorNames, floor, "price floor"));
}
}  // namespace

void ScenarioRunner::Run(const std::vector<Command>& script, std::ostream& out) {
  for (const Command& cmd : script) Execute(cmd, out);
}

void ScenarioRunner::Execute(const Command& cmd, std::ostream& out) {
  // Set before the command plays, because a dump writes through this pointer; each call may name
  // another stream.
  out_ = &out;
  PlayCommand(cmd, player_);
}

void ScenarioRunner::Player::Pointer(PointerPhase phase, int finger, int column, int row) {
  // Only Down and Move use the cell; Up and Cancel pass just the finger.
  const Vec2 at = HeadlessHost::CellCentre(column, row);
  switch (phase) {
    case PointerPhase::Down:
      host_.FingerDown(finger, at);
      break;
    case PointerPhase::Move:
      host_.FingerMove(finger, at);
      break;
    case PointerPhase::Up:
      host_.FingerUp(finger);
      break;
    case PointerPhase::Cancel:
      host_.FingerCancel(finger);
      break;
  }
  // Each phase gets a frame of its own, so a down, two moves and an up take four frames.
  host_.Frame();
}

void ScenarioRunner::Player::Tap(const std::string& control) {
  // "close" is not looked up as a control: it presses the back key and runs the frame here.
  if (control == "close") {
    host_.BackKey();
    host_.Frame();
  } else {
    host_.Tap(control);
  }
}

// The leading :: reaches the free function, as the plain name would find this method. An indent of
// -1 keeps each dump on one line, and the replace handler stops invalid UTF-8 from throwing.
void ScenarioRunner::Player::Dump() {
  // Stored texts may be any bytes (an edited store); they print with replacement characters.
  *out_ << ::Dump(host_).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

void ScenarioRunner::Player::Key(const std::string& key) {
  host_.Key(Named(kKeyNames, key, "key"));
}

void ScenarioRunner::Player::Ads(const std::string& format, const std::string& floor, const std::string& outcome) {
  // Kept by unit id, so failing the High floor leaves Medium as it was. Any word but "fill" or
  // "fail" means NoShow.
  host_.ads.script.outcomes[AdUnit(format, floor)] = outcome == "fill"   ? AdOutcome::Fill
                                                     : outcome == "fail" ? AdOutcome::Fail
                                                                         : AdOutcome::NoShow;
}

void ScenarioRunner::Player::Consent(const std::string& key, const std::string& value) {
  ConsentScript& s = host_.consent.script;
  // Each call sets the one field its key names and leaves the others from earlier commands; any
  // value but "ok" makes the refresh fail.
  if (key == "refresh") s.refreshOk = value == "ok";
  if (key == "form")
    s.form = value == "none" ? ConsentScript::Form::None : value == "shown" ? ConsentScript::Form::Shown
                                                                              : ConsentScript::Form::Error;
  if (key == "ads") s.adsAllowed = value == "allow";
}

void ScenarioRunner::Player::AdPlayer(const std::string& key, const std::string& value) {
  // strtod gives 0 for text that does not start with a number.
  if (key == "close") host_.ads.script.closeAfter = std::strtod(value.c_str(), nullptr);
  if (key == "reward") host_.ads.script.earnReward = value == "earn";
}

void ScenarioRunner::Player::Demo(const std::string& ads, const std::string& consent) {
  // Both parse results are used without a test, so the two names must already be known to be valid
  // modes.
  host_.UseDemoServices(*services::ParseAdsMode(ads), *services::ParseConsentMode(consent));
}
