#!/usr/bin/env python3
"""Peak resident memory and CPU of the game in a real window, screen by screen.

Runs the executable in a window (on $DISPLAY, or with --xvfb on an Xvfb of its
own), one run per screen and window size, and prints for each the peak resident
set size (the kernel's figure for the finished process, as /usr/bin/time -v gives
it) and the share of one core the game used over a stretch of the run once the
screen has settled (from /proc/PID/stat, sampled while it runs). Besides every
screen at rest, a board is measured with its clock ticking and nothing else to
do, and during 22 taps on the stock with the cards flying.

A board's stretch is timed from where its script has come to (the script writes
a state dump there, and the stretch begins when the file appears), not from the
launch: how long a deal takes to build, and how fast a window that stands still
runs its frames, would otherwise move the taps or the pause menu in or out of it.

    tools/window_measure/measure.py BUILD/tripeaks [--xvfb] [--sizes 1280x720,1920x1080] [--only B1,...]

Without a graphics device SDL draws in software, as on many laptops without
drivers, virtual machines and remote desktops: that is what it measures under Xvfb.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

MENUS = ["SplashScene", "LoadingScene", "TitleScene", "WorldSelectScene", "LevelSelectScene",
         "CardSetSelectScene", "HelpScene", "WinGameScene", "CardGallery", "Widgets"]
SEED = "777"


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return None


def run(exe, args, script, stretch, workdir):
    """One window session: (peak RSS in MB, CPU share in % over `stretch` or None,
    exit status). `stretch` is (from, to) seconds after launch, or after the script's
    first mark ("dump @MARK1@") when it has one; "end" as `to` is its second mark."""
    prefs = tempfile.mkdtemp(dir=workdir)
    path = os.path.join(prefs, "script.txt")
    marks = [os.path.join(prefs, f"mark{i}.json") for i in (1, 2)]
    marked = "@MARK1@" in script
    with open(path, "w") as f:
        f.write(script.replace("@MARK1@", marks[0]).replace("@MARK2@", marks[1]))
    proc = subprocess.Popen([exe, "--prefs-dir", prefs, "--seed", SEED, "--script", path] + args,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start = time.monotonic()
    first = last = None
    origin = None if marked else 0.0  # what the stretch counts from
    ended = False
    while True:
        # wait4 rather than poll: it hands back this child's own resource usage.
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        now, c = time.monotonic() - start, cpu_seconds(proc.pid)
        if origin is None and os.path.exists(marks[0]):
            origin = now
        if stretch[1] == "end" and not ended and os.path.exists(marks[1]):
            ended = True
        if c is not None and stretch and origin is not None:
            t = now - origin
            if first is None and t >= stretch[0]:
                first = (now, c)
            if first is not None and not ended and (stretch[1] == "end" or t <= stretch[1]):
                last = (now, c)
        time.sleep(0.02)
    proc.returncode = os.waitstatus_to_exitcode(status)
    share = None
    if first and last and last[0] > first[0] + 0.5:
        share = 100 * (last[1] - first[1]) / (last[0] - first[0])
    return usage.ru_maxrss / 1024, share, proc.returncode


def stock_of_first_deal(exe, workdir):
    """The stock of B1's first deal for SEED, top first (a headless run dumps it)."""
    prefs = tempfile.mkdtemp(dir=workdir)
    dump = os.path.join(prefs, "deal.json")
    script = os.path.join(prefs, "look.txt")
    with open(script, "w") as f:
        f.write(f"frames 400\ndump {dump}\nquit\n")
    subprocess.run([exe, "--headless", "--prefs-dir", prefs, "--seed", SEED, "--scene", "B1", "--script", script],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(dump) as f:
        return json.load(f)["components"]["TripeaksGame"]["stock"]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("exe")
    ap.add_argument("--xvfb", action="store_true", help="start an Xvfb of its own on display :93")
    ap.add_argument("--sizes", default="1280x720,1920x1080")
    ap.add_argument("--only", default="", help="comma-separated names of the runs to make")
    a = ap.parse_args()
    exe = os.path.abspath(a.exe)
    xvfb = None
    if a.xvfb:
        if not shutil.which("Xvfb"):
            sys.exit("measure: Xvfb is not installed (apt-get install xvfb)")
        xvfb = subprocess.Popen(["Xvfb", ":93", "-screen", "0", "1920x1080x24"], stderr=subprocess.DEVNULL)
        os.environ["DISPLAY"] = ":93"
        time.sleep(1)
    if not os.environ.get("DISPLAY"):
        sys.exit("measure: no DISPLAY; give --xvfb to start an Xvfb")
    workdir = tempfile.mkdtemp(prefix="window_measure.")
    try:
        stock = stock_of_first_deal(exe, workdir)
        # The tutorial comes up over a player's first deal; Escape closes it.
        board = "frames 240\nkey Escape\nframes 60\n"
        runs = [(s, ["--scene", s], "frames 300\nquit\n", (3, 5)) for s in MENUS]
        # A menu over the board, its stretch a second after it opened.
        menu = "frames 30\ndump @MARK1@\nframes 120\nquit\n"
        runs += [
            ("B1 with the tutorial", ["--scene", "B1"], "frames 300\nquit\n", (3, 5)),
            ("B1 pause menu", ["--scene", "B1"], board + "key Escape\n" + menu, (1, 3)),
            ("B1 paused (F1)", ["--scene", "B1"], board + "key F1\n" + menu, (1, 3)),
            ("B1 idle, clock ticking", ["--scene", "B1"], board + "frames 30\ndump @MARK1@\nframes 1200\nquit\n",
             (2, 16)),
            ("B1 22 stock taps", ["--scene", "B1"],
             board + "dump @MARK1@\n" + "".join(f"click {c}\nframes 16\n" for c in stock[:22]) +
             "dump @MARK2@\nframes 30\nquit\n", (0, "end")),
            # The largest board, its solver the slowest.
            ("B39 with the tutorial", ["--scene", "B39"], "frames 300\nquit\n", (3, 5)),
            ("B39 pause menu", ["--scene", "B39"], board + "key Escape\n" + menu, (1, 3)),
        ]
        only = set(filter(None, a.only.split(",")))
        print(f"{'run':28} {'size':>10} {'peak RSS':>10} {'CPU':>8}")
        for size in a.sizes.split(","):
            for name, args, script, stretch in runs:
                if only and not any(o in name for o in only):
                    continue
                rss, share, status = run(exe, args + ["--size", size], script, stretch, workdir)
                cpu = f"{share:6.1f} %" if share is not None else "     -"
                note = "" if status == 0 else f"  (exit status {status})"
                print(f"{name:28} {size:>10} {rss:7.1f} MB {cpu:>8}{note}", flush=True)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
