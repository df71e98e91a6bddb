#!/usr/bin/env bash
# The frame cost per fighting soldier for two builds of bench_soldiers, alternated in one
# call so the machine's load falls on both alike:
#   bash bench/soldiers_ab.sh OLD_BENCH NEW_BENCH [ROUNDS] [FILTER]
# Each round runs every row of each build once on one core (taskset -c 2); the table gives
# each row's quickest round (CPU time), old against new, and each build's ratio of the
# per-soldier cost at 160 soldiers to that at 40 (linear: about 1).
set -euo pipefail
old="$1"; new="$2"; rounds="${3:-3}"; filter="${4:-FrameOfFightingSoldiers}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
uptime
for r in $(seq 1 "$rounds"); do
  for side in old new; do
    bin="$old"; [ "$side" = new ] && bin="$new"
    taskset -c 2 "$bin" --benchmark_filter="$filter" --benchmark_format=json \
      --benchmark_out="$work/$side.$r.json" --benchmark_out_format=json >/dev/null 2>&1
  done
done
uptime
python3 - "$work" "$rounds" <<'PY'
import json, sys
work, rounds = sys.argv[1], int(sys.argv[2])
best = {"old": {}, "new": {}}
for side in best:
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{side}.{r}.json"))["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            name = b["run_name"].replace("BM_", "").split("/iterations")[0]
            cpu = b["cpu_time"] * {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
            n = b.get("soldiers", 0)
            row = (cpu, cpu / n if n else None)
            if name not in best[side] or row[0] < best[side][name][0]:
                best[side][name] = row
def fmt(x):
    return "     -" if x is None else f"{x:6.2f}"
print(f"{'row':46s} {'us/frame':>17s} {'us/soldier':>15s}")
print(f"{'':46s} {'old':>8s} {'new':>8s} {'old':>7s} {'new':>7s}")
for name in best["new"]:
    o, n = best["old"].get(name, (float("nan"), None)), best["new"][name]
    print(f"{name:46s} {o[0]:8.1f} {n[0]:8.1f} {fmt(o[1]):>7s} {fmt(n[1]):>7s}")
for side in best:
    for area in sorted({k.split("side_m:")[1] for k in best[side] if "side_m:" in k}):
        def per(n):
            for k, v in best[side].items():
                if f"soldiers:{n}/" in k and k.endswith(f"side_m:{area}"):
                    return v[1]
        a, b = per(40), per(160)
        if a and b:
            print(f"{side}: side {area} m: per soldier at 160 / at 40 = {b / a:.2f}")
PY
