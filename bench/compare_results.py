#!/usr/bin/env python3
"""Compares the result counters of two runs of a benchmark program.

    bench/compare_results.py BEFORE.json AFTER.json

Both files are the program's --benchmark_format=json output. Timings and rates (the standard
time fields, counters ending in "/s" or "_s"), memory figures (counters ending in "_MiB" or
starting with "Bytes_je_") and the aggregates (BigO, RMS, mean, ...) are left out; every
other counter (outlet, storage, balance, bytes, checksums) must be equal to
the last bit. Exits 1 on any difference, on a benchmark that only one run has, or on a
benchmark that failed in either run; a counter only one run has is listed but not an error
(a benchmark may print more than it did).
"""
import json
import sys

STANDARD = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
    "aggregate_name", "aggregate_unit", "label",
}


# Counters that differ between two runs of one and the same build (the archive's checksum
# does; its size does not), so they say nothing of a change.
VARIES = {("ArchivSpeichern", "Pruefsumme")}


def is_result(counter):
    return (counter not in STANDARD and not counter.endswith("/s") and not counter.endswith("_s")
            and not counter.endswith("_MiB") and not counter.startswith("Bytes_je_"))


def runs(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    out = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        name = b["name"]
        if b.get("repetitions", 1) > 1:
            name += "#%d" % b.get("repetition_index", 0)
        out[name] = b
    return out


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    before, after = runs(argv[1]), runs(argv[2])
    faults = 0
    for name in sorted(set(before) | set(after)):
        if name not in before or name not in after:
            print("only in %s: %s" % (argv[1] if name in before else argv[2], name))
            faults += 1
            continue
        a, b = before[name], after[name]
        for side, run in ((argv[1], a), (argv[2], b)):
            if run.get("error_occurred"):
                print("%s failed in %s: %s" % (name, side, run.get("error_message", "")))
                faults += 1
        keys = {k for k in set(a) | set(b) if is_result(k) and k not in ("error_occurred", "error_message")}
        for k in sorted(keys):
            if (name.split("/")[0], k) in VARIES:
                print("%s: %s not compared (differs between runs)" % (name, k))
                continue
            if k not in a or k not in b:
                print("%s: %s only in %s" % (name, k, argv[1] if k in a else argv[2]))
                continue
            same = a[k] == b[k]
            faults += 0 if same else 1
            print("%s: %s %s %r%s" % (name, k, "equal" if same else "DIFFERS", a[k], "" if same else " -> %r" % b[k]))
    print("%d difference(s)" % faults)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
