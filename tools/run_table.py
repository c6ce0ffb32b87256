#!/usr/bin/env python3
"""Prints the figures of one or more runs as a table, with min and median.

usage: run_table.py KEY=LABEL... -- RUNFILE...

Each RUNFILE holds key=value lines written by one run. The rows are the KEYs
named, in that order, under their LABELs (the first value a run wrote); a run
without a key shows "-". The lines of keys that no LABEL names are details:
they are printed under the table for each run, in the order written.
"""
import statistics
import sys


def read_run(path):
    """The first value of each key, and every line in the order written."""
    values, lines = {}, []
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if "=" not in line:
                continue
            key, value = line.split("=", 1)
            values.setdefault(key, value)
            lines.append((key, value))
    return values, lines


def number(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return None


def cell(value):
    """Whole numbers from 100 up, two decimals from 1, three digits below."""
    if abs(value) >= 100:
        return f"{value:.0f}"
    text = f"{value:.2f}" if abs(value) >= 1 else f"{value:.3g}"
    return text.rstrip("0").rstrip(".") if "." in text else text


def main():
    args = sys.argv[1:]
    split = args.index("--")
    rows = [a.split("=", 1) for a in args[:split]]
    runs = [read_run(p) for p in args[split + 1:]]
    named = {k for k, _ in rows}
    heads = [f"run {i + 1}" for i in range(len(runs))] + (["min", "median"] if len(runs) > 1 else [])
    width = max(len(label) for _, label in rows) + 2
    print(" " * width + "".join(f"{h:>10}" for h in heads))
    for key, label in rows:
        nums = [number(values.get(key)) for values, _ in runs]
        cells = [cell(n) if n is not None else (values.get(key) or "-") for n, (values, _) in zip(nums, runs)]
        known = [n for n in nums if n is not None]
        if len(runs) > 1:
            cells += [cell(min(known)), cell(statistics.median(known))] if known else ["-", "-"]
        print(f"{label:<{width}}" + "".join(f"{c:>10}" for c in cells))
    for i, (_, lines) in enumerate(runs):
        extra = [(k, v) for k, v in lines if k not in named]
        if extra:
            print(f"\nrun {i + 1}:")
            for key, value in extra:
                print(f"  {key}: {value}")


if __name__ == "__main__":
    main()
