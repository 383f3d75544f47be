#!/usr/bin/env python3
"""What each screen of the game costs while it is shown: the real game in a window under a
virtual display (Xvfb, SDL's software renderer, so every drawn frame costs CPU as a phone's GPU
costs power), for a fixed time in each state, against a program that only clears and presents
60 times a second, measured in the same run.

    bench/screen_cost.py [--game build/release/apps/fortress/fortress] [--seconds 20]

For each state it prints the CPU seconds per second of the game's process (user + system) and
the frames presented per second, read from the game's FORTRESS_FRAME_REPORT lines. Needs Xvfb
and xdotool (the presses that lead to the map and pause the level). The machine's load is
printed beside the figures: they mean little on a busy machine.
"""
import argparse
import ctypes
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

WINDOW = (800, 360)
# Where the presses land, in window pixels at 800x360.
PLAY_BUTTON = (400, 218)
PAUSE_BUTTON = (764, 32)
SETTINGS_BUTTON = (764, 32)
BATTERY_SAVER_BUTTON = (545, 105)


def clock_ticks():
    return os.sysconf(os.sysconf_names["SC_CLK_TCK"])


def cpu_seconds(pid):
    """User and system CPU of a process so far (its threads included)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / clock_ticks()


def floor_program(seconds):
    """The floor: an SDL window that is cleared and presented 60 times a second."""
    sdl = ctypes.CDLL("libSDL2-2.0.so.0")
    sdl.SDL_CreateWindow.restype = ctypes.c_void_p
    sdl.SDL_CreateRenderer.restype = ctypes.c_void_p
    sdl.SDL_CreateRenderer.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint32]
    sdl.SDL_SetRenderDrawColor.argtypes = [ctypes.c_void_p] + [ctypes.c_uint8] * 4
    sdl.SDL_RenderClear.argtypes = [ctypes.c_void_p]
    sdl.SDL_RenderPresent.argtypes = [ctypes.c_void_p]
    sdl.SDL_PollEvent.argtypes = [ctypes.c_void_p]
    if sdl.SDL_Init(0x20) != 0:  # video
        sys.exit("floor: SDL_Init failed")
    window = sdl.SDL_CreateWindow(b"floor", 0x1FFF0000, 0x1FFF0000, WINDOW[0], WINDOW[1], 0x4)
    renderer = sdl.SDL_CreateRenderer(window, -1, 0)
    event = ctypes.create_string_buffer(64)
    frames = 0
    start = time.monotonic()
    next_frame = start
    while time.monotonic() - start < seconds:
        while sdl.SDL_PollEvent(event):
            pass
        sdl.SDL_SetRenderDrawColor(renderer, 26, 26, 31, 255)
        sdl.SDL_RenderClear(renderer)
        sdl.SDL_RenderPresent(renderer)
        frames += 1
        if frames % 60 == 0:
            print(f"frames: {frames} run, {frames} presented", file=sys.stderr, flush=True)
        next_frame += 1 / 60
        time.sleep(max(0.0, next_frame - time.monotonic()))


class Game:
    """The game in a window, its frame report read as it comes."""

    def __init__(self, command, env):
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True, bufsize=1)
        os.set_blocking(self.process.stderr.fileno(), False)
        self.presented = 0
        self.buffer = ""

    def read_report(self):
        try:
            chunk = self.process.stderr.read()
        except (BlockingIOError, TypeError):
            chunk = None
        if chunk:
            self.buffer += chunk
            for match in re.finditer(r"frames: (\d+) run, (\d+) presented", self.buffer):
                self.presented = int(match.group(2))
            self.buffer = self.buffer[-200:]
        return self.presented

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def press(env, pid, point):
    ids = subprocess.run(["xdotool", "search", "--sync", "--pid", str(pid)], env=env, capture_output=True,
                         text=True, timeout=30).stdout.split()
    for window in ids:
        subprocess.run(["xdotool", "mousemove", "--window", window, str(point[0]), str(point[1]), "click", "1"],
                       env=env, capture_output=True, timeout=30)


def turn_battery_saver_on(game, env, data_dir):
    """Through the settings panel of the home menu, as a player does; saved when the game ends."""
    menu = Game(game + ["--data-dir", data_dir], env)
    try:
        time.sleep(8)
        press(env, menu.process.pid, SETTINGS_BUTTON)
        time.sleep(2)
        press(env, menu.process.pid, BATTERY_SAVER_BUTTON)
        time.sleep(2)
    finally:
        menu.stop()


def measure(command, env, seconds, warmup, presses=()):
    game = Game(command, env)
    try:
        time.sleep(warmup)
        for point, wait in presses:
            press(env, game.process.pid, point)
            time.sleep(wait)
        # Once a second the report comes; start and end on one.
        time.sleep(1.2)
        frames0 = game.read_report()
        cpu0 = cpu_seconds(game.process.pid)
        t0 = time.monotonic()
        time.sleep(seconds)
        cpu1 = cpu_seconds(game.process.pid)
        t1 = time.monotonic()
        time.sleep(1.2)
        frames1 = game.read_report()
    finally:
        game.stop()
    return (cpu1 - cpu0) / (t1 - t0), (frames1 - frames0) / (t1 - t0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default="build/release/apps/fortress/fortress")
    parser.add_argument("--seconds", type=float, default=20.0, help="measured time per state")
    parser.add_argument("--states", default="floor,menu,map,paused,played,played30")
    parser.add_argument("--floor-program", type=float, help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.floor_program is not None:
        floor_program(args.floor_program)
        return
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"screen_cost: {tool} is needed (apt-get install xvfb xdotool: BENCH_PACKAGES in "
                     "tools/install-packages.sh)")

    scratch = tempfile.mkdtemp(prefix="fortress-screen-cost.")
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    display = os.read(read_fd, 16).decode().strip()
    os.close(read_fd)
    env = dict(os.environ, DISPLAY=f":{display}", SDL_VIDEODRIVER="x11", SDL_RENDER_DRIVER="software",
               SDL_AUDIODRIVER="dummy", FORTRESS_FRAME_REPORT="1", HOME=scratch, XDG_DATA_HOME=scratch,
               XDG_CACHE_HOME=os.path.join(scratch, "cache"))
    load = os.getloadavg()
    print(f"screen cost: {args.seconds:g} s per state at {WINDOW[0]}x{WINDOW[1]}, {os.cpu_count()} cores, "
          f"load {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}")
    game = [args.game, "--window", f"{WINDOW[0]}x{WINDOW[1]}", "--frames", "100000000"]
    states = {
        "floor": ([sys.executable, os.path.abspath(__file__), "--floor-program", str(args.seconds + 6)], 2, ()),
        "menu": (game + ["--data-dir", os.path.join(scratch, "menu")], 8, ()),
        "map": (game + ["--data-dir", os.path.join(scratch, "map")], 8, ((PLAY_BUTTON, 4),)),
        "paused": (game + ["--level", "1", "--data-dir", os.path.join(scratch, "paused")], 6, ((PAUSE_BUTTON, 3),)),
        "played": (game + ["--level", "1", "--autoplay", "--data-dir", os.path.join(scratch, "played")], 3, ()),
        # The same with the battery saver on.
        "played30": (game + ["--level", "1", "--autoplay", "--data-dir", os.path.join(scratch, "saver")], 3, ()),
    }
    results = {}
    try:
        for name in args.states.split(","):
            command, warmup, presses = states[name]
            if name == "played30":
                turn_battery_saver_on(game, env, os.path.join(scratch, "saver"))
            cpu, fps = measure(command, env, args.seconds, warmup, presses)
            results[name] = cpu
            ratio = f"  {cpu / results['floor']:.2f}x the floor" if "floor" in results and name != "floor" else ""
            if name == "played30" and "played" in results:
                ratio += f", {cpu / results['played']:.2f}x played at 60"
            print(f"{name:8s} {cpu:6.3f} CPU s/s  {fps:6.1f} frames presented/s{ratio}", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    load = os.getloadavg()
    print(f"load at the end {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}")


if __name__ == "__main__":
    main()
