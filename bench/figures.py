# The table of bench/run: every figure next to its baseline, with its ratio and target. A
# figure and its baseline are timed in alternating rounds (baseline, figure, baseline,
# figure, ...), and the ratio is the median of the rounds' ratios, with their spread (the
# lowest and the highest), so that a moment when the machine is busy weighs on both sides of
# one ratio rather than on one side of the whole figure. Building is left to bench/run.
# Usage: figures.py BUILD_DIR [--quick]
import json
import os
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1]
QUICK = "--quick" in sys.argv[2:]
VUK = os.path.join(BUILD, "vuk")
BENCH = os.path.join(BUILD, "bench")
# The web page's figures (bench/web_figures.sh) need the browser it runs.
WEB_FIGURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "web_figures.sh")
WEB_BROWSER = "/usr/bin/chromium"

# The runs: the one the introduction suggests, and the stress run with a small STEP.
SUGGESTED_KEYS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples",
                              "suggested.keys")
STRESS = ("200", "60", "0.02", "100")


def run(args, **kwargs):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE, text=True, **kwargs).stdout


def hyperfine(commands, runs, warmup, prepare=None):
    """Median wall seconds of each command (no shell between), `prepare` run before each."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        options = ["--prepare", prepare] if prepare else []
        run(["hyperfine", "-N", "--style", "none", "--warmup", str(warmup), "--runs", str(runs),
             "--export-json", out.name] + options + commands, stderr=subprocess.DEVNULL)
        return [r["median"] for r in json.load(open(out.name))["results"]]


def play(values, script, repeats):
    """The key script of a run with these values (one key per position) and its floor."""
    out = run([os.path.join(BENCH, "vuk_run_floor"), *values, script, str(repeats)])
    return {line.split()[0]: line.split()[1:] for line in out.splitlines()}


ROUNDS = 3 if QUICK else 7

rows = []  # (figure, measured, baseline, ratio, target, within)
notes = []  # printed under the table


class Ratios:
    """The ratios of the rounds: their median, and the lowest and highest as its spread."""

    def __init__(self, ratios):
        self.all = list(ratios)
        self.median = statistics.median(self.all)

    def __str__(self):
        if len(self.all) == 1:
            return f"{self.median:.2f}x"
        return f"{self.median:.2f}x ({min(self.all):.2f}-{max(self.all):.2f})"


def row(figure, measured, baseline="", ratio=None, target="", within=None):
    shown = "" if ratio is None else str(ratio) if isinstance(ratio, Ratios) else f"{ratio:.2f}x"
    rows.append((figure, measured, baseline, shown, target, within))


def micro_round():
    """One run of every micro benchmark, each right before or after its bare loop: ns per item."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([os.path.join(BENCH, "vuk_bench"), "--benchmark_repetitions=1",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        results = json.load(open(out.name))["benchmarks"]
    return {b["run_name"]: 1e9 / b["items_per_second"] for b in results
            if b.get("run_type") == "iteration"}


def micro():
    rounds = [micro_round() for _ in range(ROUNDS)]
    ns = {name: statistics.median(r[name] for r in rounds) for name in rounds[0]}
    cases = [  # figure, benchmark, its bare loop, target
        ("PlotPoint, single, along a curve", "PlotPoint/curve", "PlotPoint/curve/bare", 1.5),
        ("PlotPoint, single, scattered", "PlotPoint/scattered", "PlotPoint/scattered/bare", 1.5),
        ("DrawLine per pixel, short (10 px)", "DrawLine/short", "DrawLine/short/bare", 2.0),
        ("DrawLine per pixel, long (600 px)", "DrawLine/long", "DrawLine/long/bare", 2.0),
        ("DrawLine per pixel, clipped", "DrawLine/clipped", "DrawLine/clipped/bare", 2.0),
    ]
    for figure, name, bare, target in cases:
        ratio = Ratios(r[name] / r[bare] for r in rounds)
        row(figure, f"{ns[name]:.3f} ns", f"{ns[bare]:.3f} ns bare", ratio, f"<= {target}x",
            ratio.median <= target)
    # The redraws of the stores grow with the positions; the time per position must not.
    small, large = ns["Run/STEP 0.02"], ns["Run/STEP 1"]
    ratio = Ratios(r["Run/STEP 0.02"] / r["Run/STEP 1"] for r in rounds)
    row("run in process, time per position, STEP 0.02", f"{small:.0f} ns",
        f"{large:.0f} ns at STEP 1", ratio, "<= 2x", ratio.median <= 2)


def stress(scratch):
    script = os.path.join(scratch, "stress.keys")
    headless = f"{VUK} --headless --keys-file {script}"
    # The floor (measured in process by vuk_run_floor) and the run, round after round.
    floors, walls = [], []
    for n in range(ROUNDS):
        floor = play(STRESS, script, 1)
        floors.append(float(floor["floor_s"][0]))
        walls.append(hyperfine([headless], 3, 1 if n == 0 else 0)[0])
    wall, seconds = statistics.median(walls), statistics.median(floors)
    fixed, moving, ellipse = floor["positions"]
    ratio = Ratios(w / f for w, f in zip(walls, floors))
    row(f"stress run, STEP 0.02, {fixed}+{moving}+{ellipse} positions", f"{wall:.3f} s",
        f"{seconds:.3f} s floor", ratio, "<= 1.5x", ratio.median <= 1.5)
    row("stress run, STEP 0.02, headless, no shots", f"{wall:.3f} s", "", None, "<= 0.35 s",
        wall <= 0.35)
    # With the GIF, against the same run without it: on all cores, then on two.
    gif = shlex.quote(os.path.join(scratch, "stress.gif"))
    for cores, pin in (("all cores", ""), ("2 cores", "taskset -c 0,1 ")):
        (plain, animated), ratios = paired([f"{pin}{headless}", f"{pin}{headless} --gif {gif}"],
                                           ROUNDS, 1 if QUICK else 3, 1)
        row(f"stress run, --gif, {cores}", f"{animated:.3f} s", f"{plain:.3f} s no GIF",
            ratios[1], "<= 0.5 s", animated <= 0.5)
    # With its shots, on two cores: into a new folder, then over the last run's (synced), in
    # paired rounds.
    shots = shlex.quote(os.path.join(scratch, "stress-shots"))
    command = f"taskset -c 0,1 {VUK} --headless --keys-file {script} --shots {shots}"
    fresh_times, over_times = [], []
    for _ in range(ROUNDS):
        fresh_times.append(hyperfine([command], 1, 0, prepare=f"rm -rf {shots}")[0])
        over_times.append(hyperfine([command], 1, 0, prepare="sync")[0])
    fresh, over = statistics.median(fresh_times), statistics.median(over_times)
    count = len(os.listdir(os.path.join(scratch, "stress-shots")))
    row(f"stress run, --shots, 2 cores ({count} shots)", f"{fresh:.3f} s", "", None, "<= 8 s",
        fresh <= 8)
    row("stress run, --shots, 2 cores: time per shot", f"{(fresh - wall) / count * 1e3:.3f} ms")
    ratio = Ratios(o / f for o, f in zip(over_times, fresh_times))
    row("stress run, --shots, 2 cores: over the last run's", f"{over:.3f} s",
        f"{fresh:.3f} s new folder", ratio, "<= 1.3x", ratio.median <= 1.3 and over <= 8)
    shutil.rmtree(os.path.join(scratch, "stress-shots"))
    notes.append(f"stress run floor: {int(floor['line_pixels'][0]):,} line pixels "
                 f"({int(floor['lines'][0]):,} lines) {float(floor['floor_lines_s'][0]):.3f} s, "
                 f"the arithmetic of the positions {float(floor['floor_arithmetic_s'][0]):.3f} s, "
                 f"{int(floor['points'][0]):,} new points and "
                 f"{int(floor['changed_pixels'][0]):,} pixels changed by redraws "
                 f"{float(floor['floor_points_s'][0]):.3f} s, in the bare loops")


def paired(commands, rounds, runs, warmup, prepare=None):
    """Each command's median wall seconds, and its ratios to the first command (Ratios): every
    round times all the commands one after the other, in turn, so that each ratio is of times
    taken together, whatever else the machine was doing then."""
    times = [hyperfine(commands, runs, warmup if n == 0 else 0, prepare) for n in range(rounds)]
    medians = [statistics.median(t[i] for t in times) for i in range(len(commands))]
    ratios = [Ratios(t[i] / t[0] for t in times) for i in range(len(commands))]
    return medians, ratios


def peak_kib(command):
    """The median peak resident memory of a few runs of `command`, in KiB (GNU time)."""
    peaks = []
    for _ in range(3 if QUICK else 7):
        report = subprocess.run(["/usr/bin/time", "-v"] + command, check=True,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                text=True).stderr
        peaks.append(int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", report)[1]))
    return statistics.median(peaks)


def suggested(scratch):
    script = shlex.quote(SUGGESTED_KEYS)
    shots = os.path.join(scratch, "shots")
    empty = os.path.join(BENCH, "vuk_empty")
    headless = f"{VUK} --headless --keys-file {script}"
    rounds, runs = ROUNDS, 10 if QUICK else 30
    gif = os.path.join(scratch, "suggested.gif")
    # The starts against an empty C++ program. Shots into a new folder each time (later over
    # the files of the run before); the GIF replaces the one before, as it always does.
    (nothing, version, plain, animated, shot), ratios = paired(
        [empty, f"{VUK} --version", headless, f"{headless} --gif {gif}",
         f"{headless} --shots {shots}"],
        rounds, runs, 5, prepare=f"rm -rf {shlex.quote(shots)}")
    baseline = f"{nothing * 1e3:.2f} ms empty C++"
    row("start: vuk --version", f"{version * 1e3:.2f} ms", baseline, ratios[1], "<= 1.5x",
        ratios[1].median <= 1.5)
    row("suggested run, headless, no shots", f"{plain * 1e3:.2f} ms", baseline, ratios[2],
        "<= 2.5x", ratios[2].median <= 2.5)
    files = [os.path.join(shots, f) for f in os.listdir(shots)]
    per_shot = (shot - plain) / len(files)
    row(f"suggested run, --shots: time per shot ({len(files)} shots)",
        f"{per_shot * 1e3:.3f} ms", "", None, "< 1 ms", per_shot < 1e-3)
    # (synced first, so that they are on the disk as the files of a run before would be)
    (plain_again, again), _ = paired([headless, f"{headless} --shots {shots}"], rounds, runs, 1,
                                     prepare="sync")
    again = (again - plain_again) / len(files)
    row("suggested run, --shots: the same, over the last run's", f"{again * 1e3:.3f} ms", "",
        None, "< 1 ms", again < 1e-3)
    two = hyperfine([f"taskset -c 0,1 {headless} --shots {shots}"], runs, 5,
                    prepare=f"rm -rf {shlex.quote(shots)}")[0]
    row("suggested run, --shots, 2 cores", f"{two * 1e3:.2f} ms", "", None, "<= 50 ms",
        two <= 50e-3)
    size = sum(os.path.getsize(f) for f in files) / len(files)
    row("suggested run, --shots: bytes per shot", f"{size:,.0f} B")
    # The GIF against the shots, each ratio of one round: all cores, then two.
    ratio = Ratios(a / s for a, s in zip(ratios[3].all, ratios[4].all))
    row("suggested run, --gif: the run's time, all cores", f"{animated * 1e3:.2f} ms",
        f"{shot * 1e3:.2f} ms --shots", ratio, "<= 1.3x", ratio.median <= 1.3)
    pin = "taskset -c 0,1 "
    (shot2, animated2), ratios2 = paired(
        [f"{pin}{headless} --shots {shots}", f"{pin}{headless} --gif {gif}"], rounds, runs, 5,
        prepare=f"rm -rf {shlex.quote(shots)}")
    row("suggested run, --gif: the run's time, 2 cores", f"{animated2 * 1e3:.2f} ms",
        f"{shot2 * 1e3:.2f} ms --shots", ratios2[1], "<= 1.3x", ratios2[1].median <= 1.3)
    size = os.path.getsize(gif) / 1024
    row("suggested run, --gif: size", f"{size:,.0f} KB", "", None, "<= 300 KB", size <= 300)

    peak = peak_kib([VUK, "--headless", "--keys-file", SUGGESTED_KEYS]) / 1024
    row("peak resident memory, suggested run, headless", f"{peak:.2f} MiB",
        f"{peak_kib([empty]) / 1024:.2f} MiB empty C++", None, "< 5 MiB", peak < 5)

    # The worksheet of the run, as a PDF (cairo loaded for it), against the run without it.
    sheet = shlex.quote(os.path.join(scratch, "suggested.pdf"))
    (plain, written), ratios = paired([headless, f"{headless} --worksheet {sheet}"], rounds,
                                      runs, 3)
    row("suggested run, --worksheet (PDF)", f"{written * 1e3:.2f} ms",
        f"{plain * 1e3:.2f} ms without", ratios[1], "<= 100 ms", written <= 100e-3)

    # A key script's repetition typed into the first entry, the line then cleared (Esc) and
    # the run going on as suggested (within a script's million keys): the keys past the
    # line's 255 characters are refused, and each must cost the same however many came before.
    with open(SUGGESTED_KEYS) as f:
        rest = f.read()[1:]  # after the introduction's key
    commands = [headless]
    for count in (99000, 990000):
        path = os.path.join(scratch, f"repeated-{count}.keys")
        with open(path, "w") as f:
            f.write(f"x{{x*{count}}}{{Esc}}" + rest)
        commands.append(f"{VUK} --headless --keys-file {shlex.quote(path)}")
    times = [hyperfine(commands, 1 if QUICK else 3, 1 if n == 0 else 0) for n in range(rounds)]
    plain, few, many = (statistics.median(t[i] for t in times) for i in range(3))
    row("key script: {x*990000} into one entry, headless", f"{many:.3f} s",
        f"{plain * 1e3:.2f} ms without", None, "<= 2 s", many <= 2)
    ratio = Ratios(((t[2] - t[0]) / 990000) / ((t[1] - t[0]) / 99000) for t in times)
    row("key script: time per repeated key, {x*990000} against {x*99000}",
        f"{(many - plain) / 990000 * 1e9:.0f} ns", f"{(few - plain) / 99000 * 1e9:.0f} ns",
        ratio, "<= 1.5x", ratio.median <= 1.5)


def player():
    """Going to a moment by a fresh silent run of the kept keys (bench/moments_bench.cpp)."""
    out = run([os.path.join(BENCH, "vuk_moments_bench"), "3" if QUICK else "7"])
    lines = {line.split()[0]: line.split()[1:] for line in out.splitlines()}
    suggested = dict(zip(lines["suggested"][0::2], lines["suggested"][1::2]))
    slowest = float(suggested["slowest"])
    row(f"player: go to any moment of the suggested run ({suggested['moments']} moments), "
        "slowest", f"{slowest:.2f} ms", f"{float(suggested['median']):.2f} ms median", None,
        "<= 5 ms", slowest <= 5)
    fine = dict(zip(lines["step0.1"][0::2], lines["step0.1"][1::2]))
    last = float(fine["last"])
    row(f"player: go to the last moment of STEP 0.1 ({int(fine['moments']):,} moments)",
        f"{last:.2f} ms", "", None, "<= 100 ms", last <= 100)


def going_back():
    """The window's record going back 300 times from the held end (going_back_bench.cpp)."""
    out = run([os.path.join(BENCH, "vuk_going_back_bench"), "3" if QUICK else "5"])
    words = out.split()
    found = dict(zip(words[1::2], words[2::2]))
    per = float(found["per-back"])
    row("window's record: one step back of 300 from the held end (shots, GIF, state, CSV)",
        f"{per:.2f} ms", f"{float(found['played']):.1f} ms played straight", None, "<= 5 ms",
        per <= 5)


def what_if():
    """A value changed in place, the same moment of the new lesson shown (what_if_bench.cpp)."""
    out = run([os.path.join(BENCH, "vuk_what_if_bench"), "3" if QUICK else "7"])
    found = {line.split()[0]: float(line.split()[1]) for line in out.splitlines()}
    for figure, name, target in [
        ("what if: AP changed at the end of the suggested lesson", "ap-at-end", 10),
        ("what if: YA, XB or STEP changed at base 40, slowest", "value-at-base-40", 10),
        ("what if: YA, XB or STEP changed at the end of STEP 0.5, slowest",
         "step0.5-value-at-end", 50),
    ]:
        row(figure, f"{found[name]:.2f} ms", "", None, f"<= {target} ms",
            found[name] <= target)
    lessons = found["drag-lessons-per-second"]
    row("what if: new lessons a second, XB dragged at base 40", f"{lessons:.0f} /s", "", None,
        ">= 20 /s", lessons >= 20)
    positions = found["sweep-drag-positions-per-second"]
    row("what if: positions a second, the base's B dragged along its guide",
        f"{positions:.0f} /s", "", None, ">= 20 /s", positions >= 20)
    row("what if: the dragged end's nearest position in a STEP 0.1 lesson",
        f"{found['sweep-drag-nearest-step0.1']:.2f} ms", "", None, "", None)


def window():
    """The window's figures under Xvfb, measured by the window host's own tool."""
    figures = [
        ("window: CPU while waiting 5 s for a key", r"waiting 5 s for a key\s+([\d.]+)", "%",
         "< 1 %", lambda v: v < 1),
        ("window: start to the first frame on screen", r"introduction on screen\s+([\d.]+)", "ms",
         "< 100 ms", lambda v: v < 100),
        ("window: ellipsograph sweep, STEP 5", r"ellipsograph sweep[^)]*\)\s+([\d.]+)", "s",
         "2 to 3 s", lambda v: 2 <= v <= 3),
    ]
    tool = os.path.join(BENCH, "window_figures")
    out = ""
    if os.path.exists(tool):
        out = subprocess.run([tool, VUK, "3" if QUICK else "5"], stdout=subprocess.PIPE,
                             text=True).stdout
    else:
        notes.append("window: this build has no window host, so no window figures")
    for figure, pattern, unit, target, within in figures:
        found = re.search(pattern, out)
        if found:
            row(figure, f"{found[1]} {unit}", "", None, target, within(float(found[1])))
        else:
            row(figure, "n/a", "", None, target)


def web():
    """The web page's figures in Debian's chromium (bench/web_figures.sh, which builds the page
    with Emscripten into its own folder), where the browser and Emscripten are there."""
    missing = [what for what, there in (("no browser", os.path.exists(WEB_BROWSER)),
                                        ("no Emscripten", shutil.which("emcmake")))
               if not there]
    if missing:
        row("web: the page's figures", f"skipped: {', '.join(missing)}")
        return
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        done = subprocess.run([WEB_FIGURES, "3" if QUICK else "5", out.name],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        found = json.load(open(out.name)) if done.returncode == 0 else []
    if not found:
        row("web: the page's figures", "n/a (bench/web_figures.sh failed)", "", None, "", False)
        notes.append("web: " + done.stderr.strip()[-500:])
    for figure in found:
        row(f"web: {figure['figure']}", figure["measured"], "", None, figure["target"],
            figure["within"])


def main():
    start = time.monotonic()
    scratch = tempfile.mkdtemp(prefix="vuk-bench-")
    try:
        micro()
        stress(scratch)
        suggested(scratch)
        player()
        going_back()
        what_if()
        window()
        web()
    finally:
        shutil.rmtree(scratch)

    header = ("figure", "measured", "baseline", "ratio", "target", "")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(5)]
    print()
    for r in [header] + rows:
        verdict = "" if r[5] is None else ("ok" if r[5] else "MISSED")
        if r is header:
            verdict = ""
        print("  ".join(str(r[i]).ljust(widths[i]) for i in range(5)) + "  " + verdict)
    missed = [r[0] for r in rows if r[5] is False]
    print()
    for note in notes:
        print(note)
    print(f"{len(rows)} figures, {len(missed)} outside their targets; "
          f"bench/run measured for {time.monotonic() - start:.0f} s")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
