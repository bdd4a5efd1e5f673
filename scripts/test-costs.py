#!/usr/bin/env python3
"""Measures what each test costs in CPU: runs every CTest test of a build folder itself, as CTest would (its
command, folder and environment, with the asan preset's sanitizer options), and prints the CPU seconds per
test program, per GoogleTest case, the median and the slowest cases.

  scripts/test-costs.py [build/asan] [-j N] [-R regex] [--tsv out.tsv]

A test that runs several GoogleTest cases in one process has its process's CPU shared out over its cases in
proportion to their own times (from GoogleTest's XML report), so a case's figure includes its share of the
process's start-up and of the fixture built once for all of them.
"""
import argparse, json, os, re, statistics, subprocess, sys, tempfile, time
import xml.etree.ElementTree as ET
from concurrent.futures import ThreadPoolExecutor

SANITIZERS = {"ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1",
              "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
              "LSAN_OPTIONS": "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake",
                                                             "lsan-suppressions.txt")}


def tests_of(build):
    out = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True, capture_output=True, text=True)
    for t in json.loads(out.stdout)["tests"]:
        props = {p["name"]: p["value"] for p in t.get("properties", [])}
        env = dict(os.environ, **SANITIZERS)
        for kv in props.get("ENVIRONMENT", []):
            k, _, v = kv.partition("=")
            env[k] = v
        yield t["name"], t["command"], props.get("WORKING_DIRECTORY", build), env


def is_gtest(command):
    return any(a.startswith("--gtest_") for a in command[1:])


def run(test):
    name, command, cwd, env = test
    xml = None
    if is_gtest(command) and not any(a.startswith("--gtest_output") for a in command):
        fd, xml = tempfile.mkstemp(suffix=".xml")
        os.close(fd)
        command = command + ["--gtest_output=xml:" + xml]
    start = time.monotonic()
    proc = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    cases = []
    if xml:
        try:
            for case in ET.parse(xml).getroot().iter("testcase"):
                if case.get("result", "completed") == "completed" and case.get("status", "run") == "run":
                    cases.append((case.get("classname") + "." + case.get("name"), float(case.get("time", "0"))))
        except (ET.ParseError, FileNotFoundError):
            pass
        os.unlink(xml)
    code = os.waitstatus_to_exitcode(status)
    program = os.path.basename(command[0]) if is_gtest(command) else name
    return name, program, code, wall, usage.ru_utime, usage.ru_stime, cases


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default="build/asan")
    ap.add_argument("-j", type=int, default=os.cpu_count())
    ap.add_argument("-R", default="")
    ap.add_argument("--tsv")
    a = ap.parse_args()
    tests = [t for t in tests_of(a.build) if re.search(a.R, t[0])]
    started = time.monotonic()
    with ThreadPoolExecutor(a.j) as pool:
        results = list(pool.map(run, tests))
    elapsed = time.monotonic() - started

    per_case = []  # (case, cpu seconds)
    programs = {}
    failed = []
    for name, program, code, wall, user, system, cases in results:
        cpu = user + system
        if code not in (0, 77):
            failed.append(name)
        p = programs.setdefault(program, [0.0, 0.0, 0, 0])
        p[0] += user
        p[1] += system
        p[2] += len(cases) or 1
        p[3] += 1
        if len(cases) > 1:
            total = sum(t for _, t in cases) or 1.0
            overhead = max(cpu - total, 0.0)
            for case, t in cases:
                share = t / total * min(cpu, total) + overhead / len(cases)
                per_case.append((case, share))
        else:
            per_case.append((cases[0][0] if cases else name, cpu))

    user = sum(p[0] for p in programs.values())
    system = sum(p[1] for p in programs.values())
    print(f"{len(results)} CTest tests, {len(per_case)} cases, {elapsed:.0f} s wall at -j{a.j}; "
          f"CPU {user + system:.0f} s ({user:.0f} user, {system:.0f} system)")
    costs = sorted(c for _, c in per_case)
    print(f"per case: median {statistics.median(costs):.2f} s, mean {statistics.mean(costs):.2f} s")
    print("slowest ten cases:")
    for case, cpu in sorted(per_case, key=lambda x: -x[1])[:10]:
        print(f"  {cpu:8.1f} s  {case}")
    print("programs by CPU:")
    for program, (u, s, n, procs) in sorted(programs.items(), key=lambda x: -(x[1][0] + x[1][1]))[:25]:
        print(f"  {u + s:8.1f} s  ({s:6.1f} system)  {n:4d} cases in {procs:4d} processes  {program}")
    if a.tsv:
        with open(a.tsv, "w") as f:
            for case, cpu in per_case:
                f.write(f"{case}\t{cpu:.3f}\n")
    if failed:
        print("failed:", " ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
