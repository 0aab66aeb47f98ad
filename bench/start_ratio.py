#!/usr/bin/env python3
"""Start time of the program against a bare Qt main window, in the same run.

Starts build/bin/tessarine and build/bin/start_floor alternately, each time
from launch to its first painted window (both print "first-paint" once
painted: the program with TESSARINE_FIRST_PAINT_PROBE set), and prints the
medians, the ratio of the medians and the median of the ratios of each
run to its floor. Runs on the X server of $DISPLAY when there is one,
else on a private Xvfb when it is installed, else offscreen. Each program
runs with its own settings folder and instance lock, so that no user's
settings or running copy are touched. The lock a killed copy leaves is
removed before the next start: a start after a normal close finds none.

With --against, a second build folder's program runs in the same rounds, for
figures before and after a change. With --units N the program starts with a
project of N piped units named on its command line (written once by
build/bin/start_project), as a user opens one from the desktop; the floor
stays the bare window.

    bench/start_ratio.py [--bin build/bin] [--against other/bin] [--runs 15] [--units 6400]
"""
import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def wait_for_line(proc, timeout):
    """True once the probe's line came, None at the end of output or time."""
    deadline = time.monotonic() + timeout
    buffer = b""
    fd = proc.stdout.fileno()
    while True:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return None
        chunk = os.read(fd, 4096)
        if not chunk:
            return None
        buffer += chunk
        if b"first-paint\n" in buffer:
            return True


def one_start(program, env, arguments=(), timeout=60.0):
    lock = env.get("TESSARINE_INSTANCE_LOCK")
    if lock and os.path.exists(lock):
        os.remove(lock)
    with tempfile.TemporaryFile() as errors:
        start = time.monotonic()
        proc = subprocess.Popen([program, *arguments], env=env, stdout=subprocess.PIPE, stderr=errors)
        try:
            ok = wait_for_line(proc, timeout)
            elapsed = time.monotonic() - start
        finally:
            ended = proc.poll()
            proc.send_signal(signal.SIGKILL)
            proc.wait()
        if not ok:
            errors.seek(0)
            said = errors.read()[-2000:].decode(errors="replace")
            how = "still running" if ended is None else f"ended with {ended}"
            raise RuntimeError(f"{program} never reported its first paint ({how}):\n{said}")
    return elapsed


def x_server_alive(display):
    probe = shutil.which("xdpyinfo")
    if not probe:
        return True  # nothing to ask; trust the variable
    return subprocess.run([probe, "-display", display], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def start_xvfb():
    """A private Xvfb on a display number it picks itself: two starts at the
    same moment (other builds test on Xvfb too) never share a server."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        return None, None
    read_end, write_end = os.pipe()
    proc = subprocess.Popen([xvfb, "-displayfd", str(write_end), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
    os.close(write_end)
    number = b""
    while select.select([read_end], [], [], 10)[0]:
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
        if number.endswith(b"\n"):
            break
    os.close(read_end)
    if not number.strip().isdigit():
        proc.kill()
        proc.wait()
        return None, None
    return proc, ":" + number.strip().decode()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(here, "..", "build", "bin"))
    parser.add_argument("--against", help="a second build's bin folder, run in the same rounds")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--units", type=int, default=0,
                        help="start the program with a project of this many piped units")
    args = parser.parse_args()

    floor = os.path.join(args.bin, "start_floor")
    programs = [os.path.join(args.bin, "tessarine")]
    if args.against:
        programs.append(os.path.join(args.against, "tessarine"))
    for p in [floor] + programs:
        if not os.access(p, os.X_OK):
            sys.exit(f"missing {p}: build the targets tessarine and start_floor")

    home = tempfile.mkdtemp(prefix="tess-start-")
    arguments = []
    if args.units:
        writer = os.path.join(args.bin, "start_project")
        if not os.access(writer, os.X_OK):
            sys.exit(f"missing {writer}: build the target start_project")
        project = os.path.join(home, f"units{args.units}.vdz")
        subprocess.run([writer, str(args.units), project], check=True, stdout=subprocess.DEVNULL)
        arguments = [project]
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_DATA_HOME": os.path.join(home, "data"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "XDG_RUNTIME_DIR": runtime,
        "TESSARINE_INSTANCE_LOCK": os.path.join(home, "instance.lock"),
        "TESSARINE_FIRST_PAINT_PROBE": "1",
    })

    xvfb = None
    display = os.environ.get("DISPLAY")
    if display and x_server_alive(display):
        where = f"X server {display}"
        env["QT_QPA_PLATFORM"] = "xcb"
    else:
        xvfb, display = start_xvfb()
        if display:
            where = f"Xvfb {display}"
            env["DISPLAY"] = display
            env["QT_QPA_PLATFORM"] = "xcb"
        else:
            where = "offscreen"
            env.pop("DISPLAY", None)
            env["QT_QPA_PLATFORM"] = "offscreen"

    try:
        # One start of each first, not counted: the files come into the cache.
        def start(exe):
            return one_start(exe, env, [] if exe == floor else arguments)

        for exe in [floor] + programs:
            start(exe)
        times = {exe: [] for exe in [floor] + programs}
        for i in range(args.runs):
            # Alternating, and the order flipped every run, so that a burst of
            # load from elsewhere falls on all.
            order = [floor] + programs
            if i % 2:
                order.reverse()
            for exe in order:
                times[exe].append(start(exe))
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)

    floors = times[floor]
    f = statistics.median(floors)
    print(f"platform: {where}, {args.runs} runs each, medians"
          + (f", the program with a project of {args.units} units" if args.units else ""))
    print(f"bare Qt main window: {f * 1000:.1f} ms")
    for exe in programs:
        p = statistics.median(times[exe])
        paired = statistics.median(t / b for t, b in zip(times[exe], floors))
        name = "tessarine" if len(programs) == 1 else os.path.relpath(exe)
        print(f"{name}: {p * 1000:.1f} ms, ratio {p / f:.2f}, median of the paired ratios {paired:.2f}")


if __name__ == "__main__":
    main()
