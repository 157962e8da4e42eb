#!/usr/bin/env python3
# Runs ostrevo-cli on every case of cases.json and compares standard output, standard error and the
# exit status byte for byte with expected/. After an intended change of the output, re-record with
#   golden_cli.py --record BUILD/bin/ostrevo-cli app/cli/tests/golden
# (a Release build) and review the diff of expected/ before committing it; run generate.py first
# when the corpus changed. The gzipped outputs show as text in git diff after
#   git config diff.gzip.textconv "gzip -dc"
import argparse
import concurrent.futures
import difflib
import gzip
import json
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

SHOWN_FAILURES = 10
EXCERPT_LINES = 12
# Outputs above 8 KiB (most state JSON, the rail positions of deeper stacks) are kept gzipped with
# no name or time in the header; the bytes compared are the decompressed ones.
GZIP_ABOVE = 8 * 1024
CASE_TIMEOUT = 300  # seconds; a hang is reported as exit status None


def run_case(binary, golden, case):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    try:
        done = subprocess.run([binary] + case["args"], cwd=golden, env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=CASE_TIMEOUT)
    except subprocess.TimeoutExpired as expired:
        return expired.stdout or b"", (expired.stderr or b"") + b"[golden_cli: timed out]\n", None
    return done.stdout, done.stderr, done.returncode


def run_all(binary, golden, cases, jobs):
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda case: run_case(binary, golden, case), cases))


def read_expected(expected, cases):
    """The recorded (stdout, stderr, status) of each case; None where nothing was recorded."""
    statuses = {}
    for status_file in expected.glob("*/status"):
        for row in status_file.read_text(encoding="utf-8").splitlines():
            name, code = row.rsplit(" ", 1)
            statuses[(status_file.parent.name, name)] = int(code)
    recorded = []
    for case in cases:
        folder = expected / case["dir"]
        code = statuses.get((case["dir"], case["name"]))
        if code is None:
            recorded.append(None)
            continue
        streams = [read_stream(folder / (case["name"] + suffix)) for suffix in (".out", ".err")]
        recorded.append(tuple(streams) + (code,))
    return recorded


def read_stream(path):
    if path.exists():
        return path.read_bytes()
    packed = path.with_name(path.name + ".gz")
    return gzip.decompress(packed.read_bytes()) if packed.exists() else b""


def write_stream(path, data):
    if len(data) > GZIP_ABOVE:
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        path.with_name(path.name + ".gz").write_bytes(packed)
    elif data:
        path.write_bytes(data)


def record(expected, cases, outcomes):
    if expected.exists():
        shutil.rmtree(expected)
    statuses = {}
    for case, (out, err, code) in zip(cases, outcomes):
        folder = expected / case["dir"]
        folder.mkdir(parents=True, exist_ok=True)
        for suffix, data in ((".out", out), (".err", err)):
            write_stream(folder / (case["name"] + suffix), data)
        statuses.setdefault(case["dir"], []).append(f"{case['name']} {code}")
    for folder, rows in statuses.items():
        (expected / folder / "status").write_text("\n".join(sorted(rows)) + "\n", encoding="utf-8")


def visible(line):
    """The line without its LF, other control characters (a CR) written as escapes."""
    body = line[:-1] if line.endswith("\n") else line + "  (no line end)"
    return "".join(c if c.isprintable() or c == "\t" else repr(c)[1:-1] for c in body)


def excerpt(want, got):
    """The first lines of a unified diff of the two byte strings, undecodable bytes escaped."""
    lines = difflib.unified_diff(
        want.decode("utf-8", "backslashreplace").splitlines(keepends=True),
        got.decode("utf-8", "backslashreplace").splitlines(keepends=True),
        "expected", "actual", n=1)
    shown = [visible(line) for line in lines][:EXCERPT_LINES]
    if not shown:  # the same text, so only the line ends differ
        shown = [f"expected {want[-40:]!r}", f"actual   {got[-40:]!r}"]
    return "\n".join("      " + line for line in shown)


def differences(case, want, got):
    if want is None:
        return ["  not recorded"]
    found = []
    for stream, expected_bytes, actual_bytes in (("stdout", want[0], got[0]),
                                                 ("stderr", want[1], got[1])):
        if expected_bytes != actual_bytes:
            found.append(f"  {stream} differs ({len(expected_bytes)} bytes expected, "
                         f"{len(actual_bytes)} actual):\n{excerpt(expected_bytes, actual_bytes)}")
    if want[2] != got[2]:
        found.append(f"  exit status {got[2]}, expected {want[2]}")
    return found


def compare(expected, cases, outcomes):
    failed = 0
    run = {(case["dir"], case["name"]) for case in cases}
    stale = sorted(f"{folder.name}/{row.rsplit(' ', 1)[0]}"
                   for folder in expected.iterdir() if (folder / "status").exists()
                   for row in (folder / "status").read_text(encoding="utf-8").splitlines()
                   if (folder.name, row.rsplit(" ", 1)[0]) not in run)
    if stale:
        print(f"FAIL recorded cases that cases.json no longer runs: {', '.join(stale[:10])}")
    for case, want, got in zip(cases, read_expected(expected, cases), outcomes):
        found = differences(case, want, got)
        if not found:
            continue
        failed += 1
        if failed <= SHOWN_FAILURES:
            print(f"FAIL {case['dir']}/{case['name']}: ostrevo-cli {' '.join(case['args'])}")
            print("\n".join(found))
    if failed > SHOWN_FAILURES:
        print(f"... and {failed - SHOWN_FAILURES} more failing cases")
    return failed, len(stale)


def main():
    parser = argparse.ArgumentParser(description="Golden test of ostrevo-cli")
    parser.add_argument("binary", type=Path)
    parser.add_argument("golden", type=Path, help="folder with cases.json, profiles/, expected/")
    parser.add_argument("--record", action="store_true", help="rewrite expected/ from this binary")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    options = parser.parse_args()

    golden = options.golden.resolve()
    cases = json.loads((golden / "cases.json").read_text(encoding="utf-8"))
    started = time.monotonic()
    outcomes = run_all(str(options.binary.resolve()), golden, cases, options.jobs)
    elapsed = time.monotonic() - started
    if options.record:
        record(golden / "expected", cases, outcomes)
        print(f"recorded {len(cases)} cases in {elapsed:.1f} s")
        return 0
    failed, stale = compare(golden / "expected", cases, outcomes)
    print(f"{len(cases) - failed} of {len(cases)} cases identical, {elapsed:.1f} s, "
          f"{options.jobs} jobs")
    return 1 if failed or stale else 0


if __name__ == "__main__":
    sys.exit(main())
