#!/usr/bin/env python3
"""Start time of the program against a bare Qt main window, in the same run.

Starts build/bin/tessarine and build/bin/start_floor alternately, each time
from launch to its first painted window (both print "first-paint <title>"
once painted: the program with TESSARINE_FIRST_PAINT_PROBE set), and prints
the medians, the ratio of the medians and the median of the ratios of each
run to its floor. Runs on the X server of $DISPLAY when there is one,
else on a private Xvfb when it is installed, else offscreen. Each program
runs with its own settings folder and instance lock, so that no user's
settings or running copy are touched. The lock a killed copy leaves is
removed before the next start: a start after a normal close finds none.

The program starts as a returning user: its settings hold the region chosen
(--region), written by build/bin/start_project; with --unlocked they also
hold the record the code prompt of the automatic indoor selection stores.

With --against, a second build folder's program runs in the same rounds, for
figures before and after a change. With --units N the program starts with a
project of N piped units named on its command line (written once by
build/bin/start_project under the same region), as a user opens one from the
desktop, and every start is checked: the window first painted must be the
main window with that project open (its title names the file); the floor
stays the bare window. With --window-manager (openbox, say) every start runs
on two private Xvfb servers in the same rounds, one with that window manager
and one without, and both sets of figures are printed.

    bench/start_ratio.py [--bin build/bin] [--against other/bin] [--runs 15] [--units 6400]
                         [--region Europe] [--unlocked] [--window-manager openbox]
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


PROBE = b"first-paint"


def wait_for_line(proc, timeout):
    """The title of the window first painted once the probe's line came, None
    at the end of output or time."""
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
        for line in buffer.split(b"\n")[:-1]:
            if line == PROBE or line.startswith(PROBE + b" "):
                return line[len(PROBE):].strip().decode(errors="replace")


def one_start(program, env, arguments=(), timeout=60.0, title_has=None):
    """Seconds from launch to the first paint. With title_has, the first
    painted window's title must contain it (checked after the clock stopped,
    on what the probe said at the paint)."""
    lock = env.get("TESSARINE_INSTANCE_LOCK")
    if lock and os.path.exists(lock):
        os.remove(lock)
    with tempfile.TemporaryFile() as errors:
        start = time.monotonic()
        proc = subprocess.Popen([program, *arguments], env=env, stdout=subprocess.PIPE, stderr=errors)
        try:
            title = wait_for_line(proc, timeout)
            elapsed = time.monotonic() - start
        finally:
            ended = proc.poll()
            proc.send_signal(signal.SIGKILL)
            proc.wait()
        if title is None:
            errors.seek(0)
            said = errors.read()[-2000:].decode(errors="replace")
            how = "still running" if ended is None else f"ended with {ended}"
            raise RuntimeError(f"{program} never reported its first paint ({how}):\n{said}")
    if title_has is not None and title_has not in title:
        raise RuntimeError(f"{program} first painted \"{title}\", not the window of {title_has}: "
                           "the figure would time another window than the project's")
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


def start_window_manager(command, display, env):
    """The window manager on the display, once it manages the screen (it then
    holds the selection WM_S0, which xprop can ask for by its window)."""
    wm_env = dict(env, DISPLAY=display)
    proc = subprocess.Popen([command], env=wm_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            sys.exit(f"the window manager {command} ended at once on {display}")
        ask = subprocess.run(["xprop", "-display", display, "-root", "_NET_SUPPORTING_WM_CHECK"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=wm_env)
        if b"window id" in ask.stdout:
            return proc
        time.sleep(0.1)
    proc.kill()
    sys.exit(f"the window manager {command} did not take the screen of {display}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(here, "..", "build", "bin"))
    parser.add_argument("--against", help="a second build's bin folder, run in the same rounds")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--units", type=int, default=0,
                        help="start the program with a project of this many piped units")
    parser.add_argument("--region", default="Europe",
                        help="the region of the returning user's settings and of the project")
    parser.add_argument("--unlocked", action="store_true",
                        help="the settings also hold the automatic indoor selection's unlock record")
    parser.add_argument("--window-manager", metavar="COMMAND",
                        help="run on two private Xvfb servers, one with this window manager, one without")
    args = parser.parse_args()

    floor = os.path.join(args.bin, "start_floor")
    writer = os.path.join(args.bin, "start_project")
    programs = [os.path.join(args.bin, "tessarine")]
    if args.against:
        programs.append(os.path.join(args.against, "tessarine"))
    for p in [floor, writer] + programs:
        if not os.access(p, os.X_OK):
            sys.exit(f"missing {p}: build the targets tessarine, start_floor and start_project")
    if args.window_manager and not (shutil.which(args.window_manager) and shutil.which("Xvfb")
                                    and shutil.which("xprop")):
        sys.exit(f"--window-manager needs {args.window_manager}, Xvfb and xprop")

    home = tempfile.mkdtemp(prefix="tess-start-")
    arguments = []
    title_has = None
    # A returning user: the region chosen at an earlier start (a first start
    # asks for one and goes to the task selection, whatever file it names).
    settings = os.path.join(home, "config", "quor", "vdz.conf")
    os.makedirs(os.path.dirname(settings))
    subprocess.run([writer, "--settings", settings, args.region] + (["unlocked"] if args.unlocked else []),
                   check=True, stdout=subprocess.DEVNULL)
    if args.units:
        name = f"units{args.units}"
        project = os.path.join(home, name + ".vdz")
        subprocess.run([writer, str(args.units), project, "--region", args.region], check=True,
                       stdout=subprocess.DEVNULL)
        arguments = [project]
        title_has = name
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
    env.pop("TESSARINE_SETTINGS_FILE", None)
    env.pop("TESSARINE_MACHINE_SETTINGS_FILE", None)

    # The servers each start runs on: (name, environment).
    servers = []
    owned = []  # processes to end: Xvfb servers and window managers
    try:
        display = os.environ.get("DISPLAY")
        if args.window_manager:
            for managed in (False, True):
                xvfb, number = start_xvfb()
                if not number:
                    sys.exit("could not start Xvfb")
                owned.append(xvfb)
                server_env = dict(env, DISPLAY=number, QT_QPA_PLATFORM="xcb")
                if managed:
                    owned.append(start_window_manager(args.window_manager, number, env))
                servers.append((f"Xvfb {number} with {args.window_manager}" if managed
                                else f"Xvfb {number}, no window manager", server_env))
        elif display and x_server_alive(display):
            servers.append((f"X server {display}", dict(env, QT_QPA_PLATFORM="xcb")))
        else:
            xvfb, number = start_xvfb()
            if number:
                owned.append(xvfb)
                servers.append((f"Xvfb {number}", dict(env, DISPLAY=number, QT_QPA_PLATFORM="xcb")))
            else:
                server_env = dict(env, QT_QPA_PLATFORM="offscreen")
                server_env.pop("DISPLAY", None)
                servers.append(("offscreen", server_env))

        def start(exe, server_env):
            if exe == floor:
                return one_start(exe, server_env)
            return one_start(exe, server_env, arguments, title_has=title_has)

        # One start of each first, not counted: the files come into the cache.
        for _, server_env in servers:
            for exe in [floor] + programs:
                start(exe, server_env)
        times = {(s, exe): [] for s in range(len(servers)) for exe in [floor] + programs}
        for i in range(args.runs):
            # Alternating, and the order flipped every run, so that a burst of
            # load from elsewhere falls on all.
            order = [(s, exe) for s in range(len(servers)) for exe in [floor] + programs]
            if i % 2:
                order.reverse()
            for s, exe in order:
                times[(s, exe)].append(start(exe, servers[s][1]))
    finally:
        for proc in reversed(owned):
            proc.terminate()
            proc.wait()
        shutil.rmtree(home, ignore_errors=True)

    what = [f"{args.runs} runs each, medians", f"a returning user of {args.region}"]
    if args.unlocked:
        what.append("the unlock record stored")
    if args.units:
        what.append(f"the program with a project of {args.units} units, checked open at its first paint")
    print("; ".join(what))
    for s, (where, _) in enumerate(servers):
        floors = times[(s, floor)]
        f = statistics.median(floors)
        print(f"{where}: bare Qt main window: {f * 1000:.1f} ms")
        for exe in programs:
            p = statistics.median(times[(s, exe)])
            paired = statistics.median(t / b for t, b in zip(times[(s, exe)], floors))
            name = "tessarine" if len(programs) == 1 else os.path.relpath(exe)
            print(f"{where}: {name}: {p * 1000:.1f} ms, ratio {p / f:.2f}, median of the paired ratios {paired:.2f}")


if __name__ == "__main__":
    main()
