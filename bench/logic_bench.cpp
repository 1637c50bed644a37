// Benchmarks of the game logic on the headless host: building a board, a frame of the touch
// loop during a drag, the word check, and whole levels played by script.
#include <benchmark/benchmark.h>

#include "../tests/scenario.h"

namespace {

// A started game with the intro finished, ready for input.
Scenario& ReadyGame(Scenario& s) {
  s.Do("style 3\nstart\nwait 1.6\n");
  return s;
}

void ClearAnimations(Scenario& s) {
  s.host().game().runtime().tweens().Clear();
  s.host().game().runtime().sequences().StopAll();
}

void BM_CreatBoard(benchmark::State& state) {
  Scenario s;
  ReadyGame(s);
  int level = 1;
  for (auto _ : state) {
    s.game().CreatBoard(level, false);
    level = level % 100 + 1;
    state.PauseTiming();
    ClearAnimations(s);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreatBoard);

// One frame with the finger moving along a row: each frame either extends the selection by a
// cell or slides back over it, as a real drag does.
void BM_TouchFrameDuringDrag(benchmark::State& state) {
  Scenario s;
  ReadyGame(s);
  HeadlessHost& host = s.host();
  host.FingerDown(0, HeadlessHost::CellCentre(1, 3));
  host.Frame();
  int column = 1, step = 1;
  for (auto _ : state) {
    column += step;
    if (column == 9 || column == 1) step = -step;
    host.FingerMove(0, HeadlessHost::CellCentre(column, 3));
    host.Frame();
  }
  state.SetLabel("selection up to 9 cells");
}
BENCHMARK(BM_TouchFrameDuringDrag);

// The frame loop with nothing to do: no input, no animation.
void BM_IdleFrame(benchmark::State& state) {
  Scenario s;
  ReadyGame(s);
  s.Do("wait 1\n");
  for (auto _ : state) s.host().Frame();
}
BENCHMARK(BM_IdleFrame);

// The check of a selection that spells nothing (then cancelled).
void BM_CheckResult(benchmark::State& state) {
  Scenario s;
  ReadyGame(s);
  GamePlay& g = s.game();
  const auto cells = g.cells();
  long n = 0;
  for (auto _ : state) {
    CellList& sel = g.GetChosenItem();
    sel.push_back(cells[0]);
    sel.push_back(cells[1]);
    sel.push_back(cells[2]);
    sel.push_back(cells[3]);
    g.CheckResult();
    if (++n % 256 == 0) {
      state.PauseTiming();
      ClearAnimations(s);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CheckResult);

// The rate board covers the grid on every fifth board; the back key closes it first.
std::string LevelScript(int level) { return "wait 1.6\ntap close\n" + DragAllWords(level) + "wait 2.1\nwait 1.2\ntap next\n"; }

void BM_PlayOneLevel(benchmark::State& state) {
  const std::string script = "ads interstitial High fail\nads interstitial Medium fail\nads interstitial AllPrices fail\n"
                             "style 3\nstart\n" + LevelScript(1) + "dump\n";
  for (auto _ : state) benchmark::DoNotOptimize(RunScenario(script));
}
BENCHMARK(BM_PlayOneLevel)->Unit(benchmark::kMillisecond);

void BM_PlayAllLevels(benchmark::State& state) {
  std::string script = "ads interstitial High fail\nads interstitial Medium fail\nads interstitial AllPrices fail\n"
                       "style 3\nstart\n";
  for (int level = 1; level <= 100; ++level) script += LevelScript(level);
  script += "dump\n";
  for (auto _ : state) {
    const auto dumps = RunScenario(script);
    if (dumps.back()["wins"] != 100) state.SkipWithError("the script did not complete every level");
  }
}
BENCHMARK(BM_PlayAllLevels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
