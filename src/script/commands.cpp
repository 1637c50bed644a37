// The command table: each row's place in a script, its argument checks and its action.
#include "commands.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/names.h"

namespace {

// Accepts a whole decimal number and nothing else: "12", "+12" and "-3" pass, while "", "12x" and
// " 12" do not. The bounds lo and hi are both allowed.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  const char* first = s.data();
  const char* last = first + s.size();
  // std::from_chars takes a minus sign but not a plus, so a leading plus is stepped over here.
  if (first != last && *first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, out);
  // The error code is tested first because from_chars leaves `out` unwritten when it fails, and
  // callers pass in an uninitialised variable. The test on ptr turns away trailing characters.
  return ec == std::errc() && ptr == last && out >= lo && out <= hi;
}

bool ParseSeconds(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // On an empty text strtod stops at the start, which is also the end, so emptiness needs its own
  // test. strtod also reads "inf" and "nan", which isfinite refuses. The upper limit is a million,
  // inclusive.
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0 && out <= 1e6;
}

// The range of a 32-bit int. Values held to it survive the narrowing in Int() when the command is
// played.
constexpr long long kIntMin = -2147483648LL, kIntMax = 2147483647LL;

// The argument checks for one command. It refers to the command's arguments without copying them,
// so it must not outlive the command. A failed check ends in a ScriptError that carries the script
// line.
struct Checker {
  int line;
  const std::vector<std::string>& args;

  [[noreturn]] void Fail(const std::string& what) const { throw ScriptError(line, what); }
  // Goes first in a row's check: the methods that take an index read args[i] without a bounds test
  // of their own.
  void Count(std::size_t n, const std::string& usage) const {
    if (args.size() != n) Fail("expected: " + usage);
  }
  void Int(std::size_t i, long long lo, long long hi) const {
    long long v;
    if (!ParseInt(args[i], lo, hi, v))
      Fail(Quoted(args[i]) + " is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  }
  void Seconds(std::size_t i) const {
    double v;
    if (!ParseSeconds(args[i], v)) Fail(Quoted(args[i]) + " is not a number of seconds");
  }
  // The message lists the choices in the set's sorted order, so {"open", "fail"} reads
  // "fail|open".
  void OneOf(std::size_t i, const std::set<std::string>& allowed) const {
    if (allowed.count(args[i]) == 0) {
      std::string list;
      for (const auto& a : allowed) list += (list.empty() ? "" : "|") + a;
      Fail(Quoted(args[i]) + " is not one of " + list);
    }
  }
  // A cell's column and row at args i and i + 1: the grid and one step beyond it.
  void Cell(std::size_t i) const {
    // With one step of margin on each side, the grid itself is columns 0 to 11 here and rows 0 to
    // 12 on the next line. The margin lets a script take a finger just off the grid.
    Int(i, -1, 12);
    Int(i + 1, -1, 13);
  }
  // key=value pairs, at least one, each key at most once, each value checked by `check`.
  template <class F>
  void Pairs(const std::set<std::string>& keys, const std::string& usage, F check) const {
    if (args.empty()) Fail("expected: " + usage);
    std::set<std::string> seen;
    for (const auto& a : args) {
      // The first equals sign splits the pair, so a value may hold more of them: "number=a=b"
      // gives the key "number" and the value "a=b". An empty value gets through to `check` as
      // well.
      const auto eq = a.find('=');
      if (eq == std::string::npos) Fail(Quoted(a) + " is not key=value");
      const std::string key = a.substr(0, eq);
      if (keys.count(key) == 0) Fail("unknown key " + Quoted(key));
      // insert reports false in `second` when the key is already in the set, which is how a repeat
      // shows.
      if (!seen.insert(key).second) Fail("key " + Quoted(key) + " given twice");
      check(key, a.substr(eq + 1));
    }
  }
  // Pairs whose values come from a fixed list per key.
  void PairsOf(const std::map<std::string, std::set<std::string>>& allowed, const std::string& usage) const {
    std::set<std::string> keys;
    for (const auto& [key, values] : allowed) keys.insert(key);
    Pairs(keys, usage, [&](const std::string& key, const std::string& value) {
      // at() finds its key here, since Pairs refuses unknown keys before it calls this check.
      if (allowed.at(key).count(value) == 0) Fail(Quoted(value) + " is not a value of " + key);
    });
  }
};

using Args = std::vector<std::string>;
// Converts without reporting errors, so it relies on the row's check having accepted the text
// first. The same goes for Real.
int Int(const std::string& s) { return int(std::strtoll(s.c_str(), nullptr, 10)); }
double Real(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

template <class F>
void ForEachPair(const Args& args, const F& f) {
  // Hands over the pairs in script order. The equals sign is not looked for twice: Pairs has
  // already refused an argument without one.
  for (const auto& a : args) {
    const auto eq = a.find('=');
    f(a.substr(0, eq), a.substr(eq + 1));
  }
}

// Down one cell, a move per frame through each cell of the straight line, then up.
void Drag(const Args& a, InputPlayer& p) {
  int c = Int(a[0]), r = Int(a[1]);
  const int c2 = Int(a[2]), r2 = Int(a[3]);
  // The sign of each difference, as -1, 0 or 1. From column 2, row 5 to column 5, row 2 the step
  // is (1, -1), and the moves go to (3, 4), (4, 3) and (5, 2).
  const int dc = (c2 > c) - (c2 < c), dr = (r2 > r) - (r2 < r);
  p.Pointer(PointerPhase::Down, 0, c, r);
  // Ends only when both coordinates arrive together, which the drag row's check ensures. From (0,
  // 0) to (2, 1) the steps would pass (1, 1) and (2, 2) and go on past the target. When both ends
  // are the same cell there is no move, just down and up.
  while (c != c2 || r != r2) {
    c += dc;
    r += dr;
    p.Pointer(PointerPhase::Move, 0, c, r);
  }
  p.Pointer(PointerPhase::Up, 0, 0, 0);
}

// One command of the script language. The three functions are plain pointers, so the lambdas in
// the table cannot capture anything; what they need comes through their parameters.
struct Row {
  const char* name;
  CommandPlace place;
  void (*check)(const Checker&);
  // Exactly one of the two: an input command plays on any player.
  void (*input)(const Args&, InputPlayer&);
  // Used for commands that need more than an InputPlayer offers. Whether `input` or this one is
  // set also decides the answer of IsInputCommand.
  void (*whole)(const Args&, ScenarioPlayer&);
};

// What a script may tap: the screen's controls, and the full-screen advert's close button.
const std::set<std::string> kControls = [] {
  // Filled during static initialisation and read when a tap is checked, so a check run from
  // another file's static initialiser might find the set still unbuilt.
  std::set<std::string> names(kControlNames.begin(), kControlNames.end());
  names.insert("close");
  return names;
}();
template <typename E, std::size_t N>
std::set<std::string> NamesOf(const NameTable<E, N>& table) {
  // Copies the names out of the table, so a new entry there is accepted in scripts with no change
  // here. Being a set, it lists them alphabetically in errors, not in table order.
  std::set<std::string> names;
  for (const auto& entry : table.entries) names.insert(std::string(entry.second));
  return names;
}

// clang-format off
const Row kRows[] = {
    {"seed", CommandPlace::Anywhere,
     [](const Checker& c) { c.Count(1, "seed N"); c.Int(0, 0, kIntMax); }, nullptr,
     [](const Args& a, ScenarioPlayer& p) { p.Seed(std::uint64_t(std::strtoull(a[0].c_str(), nullptr, 10))); }},
    {"store", CommandPlace::BeforeStart,
     [](const Checker& c) {
       c.Pairs({"level", "number", "rate", "soundState"}, "store level=N number=TEXT rate=N soundState=N",
               [&](const std::string& key, const std::string& value) {
                 long long v;
                 // Only `number` is kept as text and may be anything; the other three must fit an
                 // int because they are stored through Int() below.
                 if (key != "number" && !ParseInt(value, kIntMin, kIntMax, v))
                   c.Fail(Quoted(value) + " is not a 32-bit integer");
               });
     }, nullptr,
     [](const Args& a, ScenarioPlayer& p) {
       ForEachPair(a, [&](const std::string& key, const std::string& value) {
         if (key == "number") p.StoreText(key, value); else p.StoreInt(key, Int(value));
       });
     }},
    {"start", CommandPlace::Start, [](const Checker& c) { c.Count(0, "start"); }, nullptr,
     [](const Args&, ScenarioPlayer& p) { p.Start(); }},
    {"frames", CommandPlace::AfterStart, [](const Checker& c) { c.Count(1, "frames N"); c.Int(0, 0, 10000000); },
     [](const Args& a, InputPlayer& p) { p.Frames(Int(a[0])); }, nullptr},
    {"wait", CommandPlace::AfterStart, [](const Checker& c) { c.Count(1, "wait SECONDS"); c.Seconds(0); },
     [](const Args& a, InputPlayer& p) { p.Wait(Real(a[0])); }, nullptr},
    {"dump", CommandPlace::AfterStart, [](const Checker& c) { c.Count(0, "dump"); }, nullptr,
     [](const Args&, ScenarioPlayer& p) { p.Dump(); }},
    {"down", CommandPlace::AfterStart, [](const Checker& c) { c.Count(2, "down C R"); c.Cell(0); },
     [](const Args& a, InputPlayer& p) { p.Pointer(PointerPhase::Down, 0, Int(a[0]), Int(a[1])); }, nullptr},
    {"move", CommandPlace::AfterStart, [](const Checker& c) { c.Count(2, "move C R"); c.Cell(0); },
     [](const Args& a, InputPlayer& p) { p.Pointer(PointerPhase::Move, 0, Int(a[0]), Int(a[1])); }, nullptr},
    {"up", CommandPlace::AfterStart, [](const Checker& c) { c.Count(0, "up"); },
     [](const Args&, InputPlayer& p) { p.Pointer(PointerPhase::Up, 0, 0, 0); }, nullptr},
    {"cancel", CommandPlace::AfterStart, [](const Checker& c) { c.Count(0, "cancel"); },
     [](const Args&, InputPlayer& p) { p.Pointer(PointerPhase::Cancel, 0, 0, 0); }, nullptr},
    {"down2", CommandPlace::AfterStart, [](const Checker& c) { c.Count(2, "down2 C R"); c.Cell(0); },
     [](const Args& a, InputPlayer& p) { p.Pointer(PointerPhase::Down, 1, Int(a[0]), Int(a[1])); }, nullptr},
    {"move2", CommandPlace::AfterStart, [](const Checker& c) { c.Count(2, "move2 C R"); c.Cell(0); },
     [](const Args& a, InputPlayer& p) { p.Pointer(PointerPhase::Move, 1, Int(a[0]), Int(a[1])); }, nullptr},
    {"up2", CommandPlace::AfterStart, [](const Checker& c) { c.Count(0, "up2"); },
     [](const Args&, InputPlayer& p) { p.Pointer(PointerPhase::Up, 1, 0, 0); }, nullptr},
    {"drag", CommandPlace::AfterStart,
     [](const Checker& c) {
       c.Count(4, "drag C1 R1 C2 R2");
       c.Cell(0);
       c.Cell(2);
       // Int() may be used here because both Cell calls have accepted the four arguments. A drag
       // of 3 columns and 3 rows passes, as does 3 and 0, but 3 and 2 is refused; Drag's loop
       // depends on this.
       const int dc = Int(c.args[2]) - Int(c.args[0]), dr = Int(c.args[3]) - Int(c.args[1]);
       if (dc != 0 && dr != 0 && std::abs(dc) != std::abs(dr)) c.Fail("a drag runs along a row, a column or a diagonal");
     },
     Drag, nullptr},
    {"tap", CommandPlace::AfterStart, [](const Checker& c) { c.Count(1, "tap CONTROL"); c.OneOf(0, kControls); },
     [](const Args& a, InputPlayer& p) { p.Tap(a[0]); }, nullptr},
    {"key", CommandPlace::AfterStart,
     [](const Checker& c) {
       c.Count(1, "key KEY");
       // The name stays text when played. This row fills `whole`, so keys do not count as input
       // commands, unlike pointer moves and taps.
       c.OneOf(0, NamesOf(kKeyNames));
     }, nullptr,
     [](const Args& a, ScenarioPlayer& p) { p.Key(a[0]); }},
    {"restart", CommandPlace::AfterStart, [](const Checker& c) { c.Count(0, "restart"); }, nullptr,
     [](const Args&, ScenarioPlayer& p) { p.Restart(); }},
    {"crash", CommandPlace::AfterStart, [](const Checker& c) { c.Count(0, "crash"); }, nullptr,
     [](const Args&, ScenarioPlayer& p) { p.Crash(); }},
    {"style", CommandPlace::Anywhere, [](const Checker& c) { c.Count(1, "style N"); c.Int(0, 0, 3); }, nullptr,
     [](const Args& a, ScenarioPlayer& p) { p.Style(Int(a[0])); }},
    {"ads", CommandPlace::BeforeStart,
     [](const Checker& c) {
       c.Count(3, "ads FORMAT FLOOR OUTCOME");
       // Names are compared exactly, capitals included: "ads banner High fill" passes, "ads banner
       // high fill" does not.
       c.OneOf(0, NamesOf(kAdFormatNames));
       c.OneOf(1, NamesOf(kPriceFloorNames));
       c.OneOf(2, {"fill", "fail", "noshow"});
     }, nullptr,
     [](const Args& a, ScenarioPlayer& p) { p.Ads(a[0], a[1], a[2]); }},
    {"ads-delay", CommandPlace::BeforeStart, [](const Checker& c) { c.Count(1, "ads-delay SECONDS"); c.Seconds(0); },
     nullptr, [](const Args& a, ScenarioPlayer& p) { p.AdsDelay(Real(a[0])); }},
    {"consent", CommandPlace::Anywhere,
     [](const Checker& c) {
       // Any one of the keys is enough. Each pair given reaches the player as a separate call, so
       // a key left out causes no call.
       c.PairsOf({{"refresh", {"ok", "error"}}, {"form", {"none", "shown", "error"}}, {"ads", {"allow", "deny"}}},
                 "consent refresh=ok|error form=none|shown|error ads=allow|deny");
     }, nullptr,
     [](const Args& a, ScenarioPlayer& p) { ForEachPair(a, [&](const std::string& k, const std::string& v) { p.Consent(k, v); }); }},
    {"adplayer", CommandPlace::BeforeStart,
     [](const Checker& c) {
       // Uses Pairs and not PairsOf because `close` takes a number, which no fixed list of values
       // could cover.
       c.Pairs({"close", "reward"}, "adplayer close=SECONDS reward=earn|skip",
               [&](const std::string& key, const std::string& value) {
                 double s;
                 if (key == "close" && !ParseSeconds(value, s)) c.Fail(Quoted(value) + " is not a number of seconds");
                 if (key == "reward" && value != "earn" && value != "skip") c.Fail("reward is earn or skip");
               });
     }, nullptr,
     [](const Args& a, ScenarioPlayer& p) { ForEachPair(a, [&](const std::string& k, const std::string& v) { p.AdPlayer(k, v); }); }},
    {"demo", CommandPlace::BeforeStart,
     [](const Checker& c) {
       c.PairsOf({{"ads", {"fill", "fail-high", "fail-all", "noshow"}}, {"consent", {"ask", "accept", "decline"}}},
                 "demo ads=fill|fail-high|fail-all|noshow consent=ask|accept|decline");
     }, nullptr,
     [](const Args& a, ScenarioPlayer& p) {
       // Both settings go to the player in one call, so a key the script omits needs a value here:
       // "demo ads=noshow" plays as noshow with ask.
       std::string ads = "fill", consent = "ask";
       ForEachPair(a, [&](const std::string& k, const std::string& v) { (k == "ads" ? ads : consent) = v; });
       p.Demo(ads, consent);
     }},
    {"links", CommandPlace::Anywhere, [](const Checker& c) { c.Count(1, "links open|fail"); c.OneOf(0, {"open", "fail"}); },
     nullptr, [](const Args& a, ScenarioPlayer& p) { p.Links(a[0] == "open"); }},
    {"screen", CommandPlace::BeforeStart,
     [](const Checker& c) {
       c.Count(3, "screen WIDTH SAFE_WIDTH SCALE");
       c.Int(0, 1, 100000);
       c.Int(1, 0, 100000);
       double scale;
       // ParseSeconds serves as a general reader of non-negative real numbers, so a scale shares
       // its limit of a million. Zero is a valid wait but not a valid scale, hence the extra test.
       if (!ParseSeconds(c.args[2], scale) || scale <= 0) c.Fail(Quoted(c.args[2]) + " is not a device scale");
     }, nullptr,
     [](const Args& a, ScenarioPlayer& p) { p.Screen(Int(a[0]), Int(a[1]), Real(a[2])); }},
};
// clang-format on

const Row* Find(const std::string& name) {
  // The first match wins, so each name may stand in the table once; a second row of the same name
  // would not be reached.
  for (const Row& row : kRows)
    if (name == row.name) return &row;
  return nullptr;
}

}  // namespace

// Checks one command before anything is played and throws ScriptError if it is wrong. `started`
// carries the state from one command to the next: pass the same variable, false at first, for the
// commands of a script in their order.
void CheckCommand(const Command& cmd, bool& started) {
  const Checker c{cmd.line, cmd.args};
  const Row* row = Find(cmd.name);
  if (row == nullptr) c.Fail("unknown command " + Quoted(cmd.name));
  // For the other places, position is judged before arguments, so a misplaced command is reported
  // as misplaced even when its arguments are wrong too.
  switch (row->place) {
    case CommandPlace::BeforeStart:
      if (started) c.Fail(Quoted(cmd.name) + " must come before start");
      break;
    case CommandPlace::AfterStart:
      if (!started) c.Fail(Quoted(cmd.name) + " needs the game started first");
      break;
    case CommandPlace::Start:
      row->check(c);
      if (started) c.Fail("the game is started already (use restart)");
      // Set only after both tests have passed, so a refused start leaves the flag as it was. A
      // restart does not change it.
      started = true;
      return;
    case CommandPlace::Anywhere:
      break;
  }
  row->check(c);
}

// An unknown name gives false, not an error.
bool IsInputCommand(const std::string& name) {
  const Row* row = Find(name);
  return row != nullptr && row->input != nullptr;
}

// Plays without checking: the actions index and convert arguments directly, so the command must
// have passed CheckCommand. An unknown name does nothing.
void PlayCommand(const Command& cmd, ScenarioPlayer& player) {
  const Row* row = Find(cmd.name);
  if (row == nullptr) return;
  // An input action gets the same player, seen as an InputPlayer, so one action serves both this
  // function and PlayInputCommand.
  if (row->input != nullptr)
    row->input(cmd.args, player);
  else
    row->whole(cmd.args, player);
}

void PlayInputCommand(const Command& cmd, InputPlayer& player) {
  const Row* row = Find(cmd.name);
  // Commands that need a ScenarioPlayer are passed over silently; ask IsInputCommand beforehand to
  // tell them apart.
  if (row != nullptr && row->input != nullptr) row->input(cmd.args, player);
}

// The names come in table order, so moving a row changes this list.
std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  for (const Row& row : kRows) names.push_back(row.name);
  return names;
}
