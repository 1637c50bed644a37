// Reading and checking scenario scripts. Every argument is checked here, so a script either
// runs from start to end or not at all.
#include "script.h"

#include "small_file.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

std::string Quoted(const std::string& text) {
  constexpr std::size_t kShown = 80;
  if (text.size() <= kShown) return "'" + text + "'";
  return "'" + text.substr(0, kShown) + "...' (" + std::to_string(text.size()) + " characters)";
}

namespace {

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  const char* first = s.data();
  const char* last = first + s.size();
  if (first != last && *first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last && out >= lo && out <= hi;
}

bool ParseSeconds(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= 0 && out <= 1e6;
}

struct Checker {
  int line;
  const std::vector<std::string>& args;

  [[noreturn]] void Fail(const std::string& what) const { throw ScriptError(line, what); }
  void Count(std::size_t n, const char* usage) const {
    if (args.size() != n) Fail(std::string("expected: ") + usage);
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
  void OneOf(std::size_t i, const std::set<std::string>& allowed) const {
    if (allowed.count(args[i]) == 0) {
      std::string list;
      for (const auto& a : allowed) list += (list.empty() ? "" : "|") + a;
      Fail(Quoted(args[i]) + " is not one of " + list);
    }
  }
  // key=value pairs, each key at most once, each value checked by `check`.
  template <class F>
  void Pairs(const std::set<std::string>& keys, F check) const {
    std::set<std::string> seen;
    for (const auto& a : args) {
      const auto eq = a.find('=');
      if (eq == std::string::npos) Fail(Quoted(a) + " is not key=value");
      const std::string key = a.substr(0, eq);
      if (keys.count(key) == 0) Fail("unknown key " + Quoted(key));
      if (!seen.insert(key).second) Fail("key " + Quoted(key) + " given twice");
      check(key, a.substr(eq + 1));
    }
  }
};

constexpr long long kIntMin = -2147483648LL, kIntMax = 2147483647LL;

}  // namespace

std::vector<Command> ParseScript(std::istream& in) {
  std::vector<Command> script;
  bool started = false;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = Split(line);
    if (words.empty() || words[0][0] == '#') continue;
    Command cmd{lineNo, words[0], {words.begin() + 1, words.end()}};
    const Checker c{lineNo, cmd.args};
    const std::string& n = cmd.name;
    auto beforeStart = [&] {
      if (started) c.Fail(Quoted(n) + " must come before start");
    };
    auto afterStart = [&] {
      if (!started) c.Fail(Quoted(n) + " needs the game started first");
    };
    auto cell = [&](std::size_t i) {
      c.Int(i, -1, 12);
      c.Int(i + 1, -1, 13);
    };

    if (n == "seed") {
      c.Count(1, "seed N");
      c.Int(0, 0, kIntMax);
    } else if (n == "store") {
      beforeStart();
      if (cmd.args.empty()) c.Fail("expected: store level=N number=TEXT rate=N soundState=N");
      c.Pairs({"level", "number", "rate", "soundState"}, [&](const std::string& key, const std::string& value) {
        long long v;
        if (key != "number" && !ParseInt(value, kIntMin, kIntMax, v)) c.Fail(Quoted(value) + " is not a 32-bit integer");
      });
    } else if (n == "start") {
      c.Count(0, "start");
      if (started) c.Fail("the game is started already (use restart)");
      started = true;
    } else if (n == "frames") {
      afterStart();
      c.Count(1, "frames N");
      c.Int(0, 0, 10000000);
    } else if (n == "wait") {
      afterStart();
      c.Count(1, "wait SECONDS");
      c.Seconds(0);
    } else if (n == "dump" || n == "up" || n == "cancel" || n == "up2" || n == "restart" || n == "crash") {
      afterStart();
      c.Count(0, n.c_str());
    } else if (n == "down" || n == "move" || n == "down2" || n == "move2") {
      afterStart();
      c.Count(2, (n + " C R").c_str());
      cell(0);
    } else if (n == "drag") {
      afterStart();
      c.Count(4, "drag C1 R1 C2 R2");
      cell(0);
      cell(2);
      const int dc = std::atoi(cmd.args[2].c_str()) - std::atoi(cmd.args[0].c_str());
      const int dr = std::atoi(cmd.args[3].c_str()) - std::atoi(cmd.args[1].c_str());
      if (dc != 0 && dr != 0 && std::abs(dc) != std::abs(dr)) c.Fail("a drag runs along a row, a column or a diagonal");
    } else if (n == "tap") {
      afterStart();
      c.Count(1, "tap CONTROL");
      c.OneOf(0, {"next", "hint", "hint-yes", "hint-no", "settings", "sound", "rate", "more-games", "privacy", "tap-select",
                  "rate-board", "close"});
    } else if (n == "style") {
      c.Count(1, "style N");
      c.Int(0, 0, 3);
    } else if (n == "ads") {
      beforeStart();
      c.Count(3, "ads FORMAT FLOOR OUTCOME");
      c.OneOf(0, {"interstitial", "rewarded", "banner", "rect"});
      c.OneOf(1, {"High", "Medium", "AllPrices"});
      c.OneOf(2, {"fill", "fail", "noshow"});
    } else if (n == "ads-delay") {
      beforeStart();
      c.Count(1, "ads-delay SECONDS");
      c.Seconds(0);
    } else if (n == "consent") {
      if (cmd.args.empty()) c.Fail("expected: consent refresh=ok|error form=none|shown|error ads=allow|deny");
      const std::map<std::string, std::set<std::string>> allowed{
          {"refresh", {"ok", "error"}}, {"form", {"none", "shown", "error"}}, {"ads", {"allow", "deny"}}};
      c.Pairs({"refresh", "form", "ads"}, [&](const std::string& key, const std::string& value) {
        if (allowed.at(key).count(value) == 0) c.Fail(Quoted(value) + " is not a value of " + key);
      });
    } else if (n == "adplayer") {
      beforeStart();
      if (cmd.args.empty()) c.Fail("expected: adplayer close=SECONDS reward=earn|skip");
      c.Pairs({"close", "reward"}, [&](const std::string& key, const std::string& value) {
        double s;
        if (key == "close" && !ParseSeconds(value, s)) c.Fail(Quoted(value) + " is not a number of seconds");
        if (key == "reward" && value != "earn" && value != "skip") c.Fail("reward is earn or skip");
      });
    } else if (n == "links") {
      c.Count(1, "links open|fail");
      c.OneOf(0, {"open", "fail"});
    } else if (n == "screen") {
      beforeStart();
      c.Count(3, "screen WIDTH SAFE_WIDTH SCALE");
      c.Int(0, 1, 100000);
      c.Int(1, 0, 100000);
      double scale;
      if (!ParseSeconds(cmd.args[2], scale) || scale <= 0) c.Fail(Quoted(cmd.args[2]) + " is not a device scale");
    } else {
      c.Fail("unknown command " + Quoted(n));
    }
    script.push_back(std::move(cmd));
  }
  return script;
}

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error) {
  constexpr std::size_t kMaxScriptBytes = std::size_t(16) << 20;
  SmallFile file = ReadSmallFile(path, kMaxScriptBytes);
  if (file.status == SmallFile::Status::Read) return std::move(file.content);
  error = path + " " + file.error;
  return std::nullopt;
}
