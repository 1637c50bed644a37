#!/usr/bin/env bash
# Runs the measuring mode on a tiny scenario under a virtual display and checks the JSON it
# prints has every figure, each a number (not their values: those depend on the machine).
set -euo pipefail
game=$1 scenario=$2
command -v xvfb-run >/dev/null || { echo "SKIPPED: xvfb-run is not installed (apt-get install xvfb xauth)"; exit 77; }
command -v python3 >/dev/null || { echo "SKIPPED: python3 is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x1400x24" \
  "$game" --data-dir "$work/data" --consent decline --window-size 540x960 --seed 3 --bench "$scenario" >"$work/out.json"
cat "$work/out.json"
python3 - "$work/out.json" <<'PY'
import json, numbers, sys
lines = [l for l in open(sys.argv[1]) if l.strip()]
assert len(lines) == 1, f"expected one JSON line, got {len(lines)}"
d = json.loads(lines[0])
fields = {"startup_ms": None, "frames": None, "presents": None, "first_frame_cpu_us": None, "after_first_present_cpu_us": None, "after_first_present_part_us": None,
          "frame_cpu_us": ["p50", "p99", "max", "count"], "frame_allocations": ["p50", "max", "total"], "commit_allocations": ["commits", "total"], "input_to_present_ms": ["p50", "p99", "max", "count"],
          "inputs_without_change": None, "longest_turn_ms": None, "frame_late_max_ms": None, "idle_seconds": None, "idle_presents": None, "idle_wakeups_per_s": None,
          "idle_loop_turns_per_s": None, "idle_cpu_pct": None, "peak_rss_mb": None}
for k, sub in fields.items():
    assert k in d, f"missing {k}"
    for v in ([d[k][s] for s in sub] if sub else [d[k]]):
        assert isinstance(v, numbers.Number), f"{k} is not a number: {v!r}"
assert set(d) == set(fields), f"unexpected fields: {set(d) - set(fields)}"
# The drag's inputs reached the screen, and the game presented frames at all.
assert d["presents"] >= 1 and d["frames"] >= 1 and d["input_to_present_ms"]["count"] >= 1, d
print("OK: every field present")
PY
