#!/usr/bin/env python3
"""One table of medians from Google Benchmark JSON files: each case's time, its share of
the 16.67 ms frame budget, and, for a case with a library baseline (a case labelled
"baseline of NAME"), how many times the library's own time the engine takes. Counters named
ms.* (per-frame phase times) become rows of their own under their case."""
import json
import re
import sys

BUDGET_MS = 1000.0 / 60.0
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def main(files):
    medians, counters, baselines, order = {}, {}, {}, []
    for path in files:
        with open(path) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            # A fixed iteration count is part of Google Benchmark's name, not of the case's.
            name = re.sub(r"/iterations:\d+", "", b.get("run_name", b["name"]))
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            # Without repetitions there is no aggregate; the single run stands for the median.
            if b.get("run_type") == "iteration" and b.get("repetitions", 1) > 1:
                continue
            if name not in medians:
                order.append(name)
            medians[name] = b["real_time"] * TO_MS[b.get("time_unit", "ns")]
            counters[name] = {k: v for k, v in b.items() if k.startswith("ms.")}
            label = b.get("label", "")
            if label.startswith("baseline of "):
                baselines[label[len("baseline of "):]] = name
    rows = [("case", "median", "of budget", "x library")]
    for name in order:
        if name in baselines.values():
            continue
        ms = medians[name]
        base = baselines.get(name)
        ratio = f"{ms / medians[base]:.2f}" if base and medians.get(base) else ""
        rows.append((name, fmt(ms), f"{100 * ms / BUDGET_MS:.2f}%", ratio))
        if base:
            rows.append(("  " + base, fmt(medians[base]), f"{100 * medians[base] / BUDGET_MS:.2f}%", "1.00"))
        for key, value in sorted(counters[name].items()):
            rows.append(("  " + key[3:], fmt(value), f"{100 * value / BUDGET_MS:.2f}%", ""))
    widths = [max(len(r[i]) for r in rows) for i in range(4)]
    for r in rows:
        print(f"{r[0]:<{widths[0]}}  {r[1]:>{widths[1]}}  {r[2]:>{widths[2]}}  {r[3]:>{widths[3]}}")


def fmt(ms):
    if ms >= 1:
        return f"{ms:.2f} ms"
    if ms >= 1e-3:
        return f"{ms * 1e3:.2f} us"
    return f"{ms * 1e6:.0f} ns"


if __name__ == "__main__":
    main(sys.argv[1:])
