#!/usr/bin/env python3
"""The end-to-end walk: qvtablet against its own demo operator on a virtual X screen, driven like a user.

    walk.py QVTABLET [--shots FOLDER] [--timeout SECONDS]

Starts Xvfb on a free display (unix socket only), starts the program there with a fresh home folder,
then logs in, opens the guide, plays a channel, opens a programme's popover and records the
programme, plays an on-demand asset, searches, opens the recordings and the device popover. After
each step it takes a screenshot, checks it for what the step must show and writes it as PNG into
the shots folder. At the end the program's standard error must hold no error line. Every wait polls
with a deadline and the whole walk has a hard bound; Xvfb and the program are stopped on every way
out. Exit status: 0 passed, 1 failed, 77 skipped (Xvfb, xdotool or xwd missing).
"""

import argparse
import ctypes
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen  # noqa: E402
import xwdshot  # noqa: E402

SKIP = 77

# What the program writes to standard error is free-form; these words mark a line as an error of
# ours (a refused certificate, a failed request, a player error, a sanitizer report, ...).
ERROR_LINE = re.compile(
    r"\b(error|errors|fail|fails|failed|failure|cannot|can't|could not|unable|refused|refusing|invalid|"
    r"abort|aborted|crash|segmentation|assert|assertion|exception|terminate called|sanitizer|fatal|critical)\b",
    re.IGNORECASE)
# Lines that match but are not faults of the program, each with the reason it is tolerated.
TOLERATED = [
    # The system's sound libraries, not the program: the machines that run the walk have no sound
    # server (PULSE_SERVER points nowhere on CI) and no sound card; the clips' picture plays on.
    (re.compile(r"^ALSA lib |pulseaudio|pulse server", re.IGNORECASE), "no sound server or card on this machine"),
]


class WalkFailed(Exception):
    pass


def _die_with_the_walk():
    """In a child before it starts: killed when the walk ends, however it ends."""
    os.setsid()
    try:
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


class Walk:
    def __init__(self, program, shots, deadline):
        self.program = program
        self.shots = shots
        self.deadline = deadline
        self.home = tempfile.mkdtemp(prefix="qv-e2e-")
        self.xvfb = None
        self.client = None
        self.stderr_path = os.path.join(self.shots, "qvtablet.stderr")
        self.env = None
        self.window = None
        self.origin = (0, 0)
        self.scale = 1.0
        self.step_number = 0

    # ------------------------------------------------------------------------------------------
    # The display and the program

    def start_display(self):
        """Starts Xvfb on a display number no other server holds; it says the number once it serves."""
        log = open(os.path.join(self.shots, "xvfb.log"), "w")
        candidates = list(range(100, 1000))
        random.shuffle(candidates)
        for number in candidates[:20]:
            if os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
                continue
            read_fd, write_fd = os.pipe()
            self.xvfb = subprocess.Popen(
                ["Xvfb", ":%d" % number, "-displayfd", str(write_fd), "-screen", "0", "1280x800x24",
                 "-nolisten", "tcp", "-nolisten", "local", "-noreset"],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=log, preexec_fn=_die_with_the_walk)
            os.close(write_fd)
            with os.fdopen(read_fd, "rb") as pipe:
                said = pipe.readline().strip()  # empty when the server ends without serving
            if said == str(number).encode():
                self.display = ":%d" % number
                return
            self.xvfb.wait(timeout=10)
            self.xvfb = None
        raise WalkFailed("Xvfb did not start on a free display (see xvfb.log)")

    def start_program(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QV_", "XDG_", "QT_", "WAYLAND_", "DISPLAY"))}
        runtime = os.path.join(self.home, "runtime")
        for sub in ("config", "data", "cache", "runtime"):
            os.makedirs(os.path.join(self.home, sub), mode=0o700)
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_RUNTIME_DIR": runtime,
            "QV_KEYCHAIN_BACKEND": "memory",
            "QT_QPA_PLATFORM": "xcb",
            "DISPLAY": self.display,
        })
        self.env = env
        self.client = subprocess.Popen([self.program], env=env, stdout=subprocess.DEVNULL,
                                       stderr=open(self.stderr_path, "w"), preexec_fn=_die_with_the_walk, cwd=self.home)

    def stop(self):
        for process in (self.client, self.xvfb):
            if process is None or process.poll() is not None:
                continue
            try:
                os.killpg(process.pid, signal.SIGTERM)
                process.wait(timeout=10)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait(timeout=10)
                except (ProcessLookupError, subprocess.TimeoutExpired):
                    pass
        shutil.rmtree(self.home, ignore_errors=True)

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True, timeout=max(1, min(15, self.deadline - time.monotonic())))
        return result.returncode, result.stdout

    # ------------------------------------------------------------------------------------------
    # Waiting, looking and touching

    def alive(self):
        if self.client.poll() is not None:
            raise WalkFailed("qvtablet ended with status %d" % self.client.returncode)

    def wait_for(self, what, probe, seconds, interval=0.1):
        """Polls `probe` until it returns something true (and returns that) or the time is up."""
        until = min(self.deadline, time.monotonic() + seconds)
        while True:
            self.alive()
            value = probe()
            if value:
                return value
            if time.monotonic() >= until:
                raise WalkFailed("%s: not seen within %.0f s" % (what, seconds))
            time.sleep(interval)

    def shot(self):
        """The window's picture, in the window's own points (1024 x 768)."""
        try:
            whole = xwdshot.grab(self.display, self.env)
        except (RuntimeError, ValueError) as failure:
            if self.xvfb.poll() is not None:
                raise WalkFailed("Xvfb ended with status %d (see xvfb.log)" % self.xvfb.returncode)
            raise WalkFailed(str(failure))
        x, y = self.origin
        picture = whole.crop(x, y, round(1024 * self.scale), round(768 * self.scale))
        return screen.Picture(picture, self.scale)

    def keep(self, name, picture):
        self.step_number += 1
        path = os.path.join(self.shots, "%02d-%s.png" % (self.step_number, name))
        picture.shot.write_png(path)
        return path

    def tap(self, point):
        x = self.origin[0] + round(point[0] * self.scale)
        y = self.origin[1] + round(point[1] * self.scale)
        self.xdotool("mousemove", str(x), str(y), "click", "1")

    def wait_for_window(self):
        def visible():
            code, out = self.xdotool("search", "--onlyvisible", "--pid", str(self.client.pid))
            ids = out.split()
            return ids[0] if code == 0 and ids else None

        self.window = self.wait_for("the program's window", visible, 60, 0.2)
        code, out = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        self.origin = (int(values["X"]), int(values["Y"]))
        self.scale = int(values["WIDTH"]) / 1024.0
        if abs(int(values["HEIGHT"]) / 768.0 - self.scale) > 0.01:
            raise WalkFailed("the window is %sx%s, not the landscape screen" % (values["WIDTH"], values["HEIGHT"]))

    def tap_until(self, point, what, probe, seconds=20, again_after=5):
        """Taps and waits for `probe`; taps again where nothing happened for a while (a cell that is
        still fading in takes no touch), up to the time given."""
        until = time.monotonic() + seconds
        while True:
            self.tap(point)
            try:
                return self.wait_for(what, probe, min(again_after, max(0.1, until - time.monotonic())))
            except WalkFailed:
                if time.monotonic() >= until:
                    raise WalkFailed("%s: not seen within %.0f s" % (what, seconds))

    def stable_shot(self, what, probe, seconds):
        """Waits until `probe` accepts a shot and the next shot shows the same thing; returns it."""
        last = [None]

        def settled():
            picture = self.shot()
            ok = probe(picture)
            previous, last[0] = last[0], (picture if ok else None)
            return picture if ok and previous is not None and probe(previous) else None

        return self.wait_for(what, settled, seconds, 0.2)

    # ------------------------------------------------------------------------------------------
    # The steps

    def run(self):
        self.start_display()
        self.start_program()
        self.wait_for_window()
        L = screen.Layout

        # 1. The login screen, filled with the demo's account.
        login = self.stable_shot("the login screen", lambda p: p.is_drawn(L.login_button) and p.is_drawn(
            L.login_fields), 60)
        self.keep("login", login)

        # 2. Log in: the login screen gives way to the tabs and the guide draws its rows.
        self.tap(L.center(L.login_button))

        def guide_drawn(picture):
            return (picture.differs(login, L.login_controls, 0.3) and picture.is_drawn(L.tab_bar)
                    and len(picture.guide_rows()) >= 4)

        guide = self.stable_shot("the guide after logging in", guide_drawn, 60)
        rows = guide.guide_rows()
        self.keep("guide", guide)

        # 3. Play a channel: its programme shows beside the player and the picture moves. A channel
        # whose programme is above the age limit asks for the master password once its playback is
        # asked for (which programmes are depends on the time of day): cancelled, the next channel
        # is chosen (not the first: it plays by itself, so its programme is shown already).
        for channel_row in [rows[2]] + [r for r in rows[1:] if r != rows[2]]:
            before = self.shot()
            self.tap((L.channel_logo_x, channel_row))
            self.wait_for("the chosen channel's programme beside the player",
                          lambda: self.shot().differs(before, L.detail_info, 0.02), 20)
            moving = self.wait_for("the channel's picture moving", lambda: self.moving(L.player, or_alert=True), 30)
            if moving[0].find_alert():
                self.cancel_alert(moving[0])
                continue
            time.sleep(1.5)  # real time for the loopback replies that a password prompt waits for
            if not self.cancel_alert(self.shot()):
                first, second = moving
                break
        else:
            raise WalkFailed("every channel of the guide asks for the master password")
        self.keep("channel-playing-a", first)
        self.keep("channel-playing-b", second)

        # 4. A programme's popover over the guide: the next programme of a row, one not recorded yet
        # (its popover offers "Record", a red button, where a recorded one offers its schedules).
        guide = self.shot()
        for row in [r for r in rows if r != channel_row]:
            if guide.has_record_mark(row):
                continue
            found = self.tap_until((L.next_programme_x, row), "the programme popover",
                                   self.popover_or_alert(guide))
            if found[0] == "alert":  # a programme above the age limit: not this one
                self.cancel_alert(found[1])
                guide = self.shot()
                continue
            shown, panel = found[1], found[2]
            if shown.is_red(panel.at(L.popover_second_button_edge)):
                break
            self.close_popover(panel, L.guide_corner)
            guide = self.shot()
        else:
            raise WalkFailed("no programme of the guide's rows offers to be recorded")
        if panel.bottom() <= L.content_top:
            raise WalkFailed("the programme popover %s is not over the guide" % (panel,))
        self.keep("programme-popover", shown)

        # 5. Record it: choose the recorder, record once; the guide marks the programme.
        self.tap(panel.at(L.popover_second_button))
        recorders = self.wait_for("the recorder choice", lambda: self.changed(shown, panel.content(), 0.05), 20)
        self.tap(panel.at(L.popover_recorder))
        chosen = self.wait_for("the chosen recorder", lambda: self.changed(recorders, panel.content(), 0.002), 20)
        self.tap(panel.at(L.popover_record_once))
        recorded = self.wait_for("the record mark in the guide",
                                 lambda: self.accept(lambda p: p.has_record_mark(row, panel.rect) and p.differs(
                                     chosen, panel.content(), 0.05)), 20)
        self.keep("programme-recorded", recorded)
        self.close_popover(panel, L.guide_corner)

        # 6. On Demand: the gallery shows posters.
        self.tap(L.center(L.tab("on-demand")))
        gallery = self.stable_shot("the on-demand posters", lambda p: len(p.posters()) >= 2, 30)
        self.keep("on-demand", gallery)

        # 7. Play an asset: the first poster whose popover offers "Watch now".
        self.play_an_asset(gallery)

        # 8. Search the catalogue from the search bar.
        searched = self.shot()
        self.tap(L.center(L.search_bar))
        self.wait_for("the search bar taking text", lambda: self.changed(searched, L.search_bar, 0.001), 10)
        self.xdotool("type", "--delay", "40", "Winter")
        self.xdotool("key", "Return")
        results = self.stable_shot(
            "the search results",
            lambda p: p.differs(gallery, L.content_title, 0.05) and len(p.posters()) >= 2, 30)
        self.keep("search-results", results)

        # 9. The Recordings tab lists the demo's recordings.
        self.tap(L.center(L.tab("recordings")))
        listed = self.stable_shot("the recordings list", lambda p: len(p.recording_rows()) >= 3, 30)
        self.keep("recordings", listed)

        # 10. The device popover lists this tablet and the set-top box.
        devices = self.tap_until(L.center(L.device_button), "the device popover",
                                 self.settled_popover(listed, minimum=(200, 150)))
        if len(devices[0].text_lines(devices[1])) < 3:
            raise WalkFailed("the device popover shows fewer than two devices")
        self.keep("devices", devices[0])

        self.alive()
        self.check_stderr()

    def play_an_asset(self, gallery):
        L = screen.Layout
        for poster in gallery.posters()[:4]:
            # Once in a few dozen walks under load an asset played to its end without its picture
            # ever being seen to move (not explained yet): the picture is kept and the asset is
            # played once more, so that only a player that never shows it fails the walk.
            for attempt in (1, 2):
                before = self.shot()
                shown, panel = self.tap_until(poster, "the asset popover", self.settled_popover(before))
                # Where the asset cannot be watched now, "Watch now" is disabled: its title is grey.
                button = L.popover_first_button
                if not shown.has_white_text((panel.at(button)[0] - 40, panel.at(button)[1] - 12, 80, 24)):
                    self.close_popover(panel, L.content_corner)
                    break
                self.tap(panel.at(button))
                # Playing closes the popover.
                self.wait_for("the asset popover closing", lambda: self.changed(shown, panel.rect, 0.3), 10)
                try:
                    first, second = self.wait_for(
                        "the asset's picture moving", lambda: self.moving(L.player), 15 if attempt == 1 else 30)
                except WalkFailed:
                    if attempt == 2:
                        raise
                    self.keep("asset-not-moving", self.shot())
                    sys.stderr.write("walk: the asset's picture was not seen moving; playing it once more\n")
                    continue
                if not first.differs(gallery, L.detail_info, 0.02):
                    raise WalkFailed("the asset's details do not show beside the player")
                self.keep("asset-playing-a", first)
                self.keep("asset-playing-b", second)
                return
        raise WalkFailed("no poster of the gallery offers an asset to watch")

    # ------------------------------------------------------------------------------------------
    # Probes

    def accept(self, probe):
        picture = self.shot()
        return picture if probe(picture) else None

    def changed(self, reference, rect, fraction):
        return self.accept(lambda p: p.differs(reference, rect, fraction))

    def moving(self, rect, or_alert=False):
        """Two shots in which `rect` shows a moving picture; with `or_alert`, one that shows an alert
        (alone in the pair) as soon as there is one."""
        first = self.shot()
        if or_alert and first.find_alert():
            return first, None
        time.sleep(0.25)
        second = self.shot()
        if first.is_drawn(rect) and second.differs(first, rect, 0.01):
            return first, second
        return None

    def popover_over(self, before, minimum=(300, 200)):
        """A screenshot showing a popover that `before` did not show, and the popover's panel."""
        picture = self.shot()
        panel = picture.find_panel(minimum)
        if panel and before.find_panel(minimum):
            raise WalkFailed("a popover was open already")
        return (picture, panel) if panel else None

    def settled_popover(self, before, minimum=(300, 200)):
        """A probe for a popover that is shown and drawn in full: the same in two shots in a row."""
        last = [None]

        def probe():
            found = self.popover_over(before, minimum)
            previous, last[0] = last[0], found
            if found and previous and previous[1].rect == found[1].rect and not found[0].differs(
                    previous[0], found[1].content(), 0.002):
                return found
            return None

        return probe

    def popover_or_alert(self, before):
        """A probe for the settled popover ("popover", shot, panel) or an alert in its place
        ("alert", shot, where its Cancel button is)."""
        popover = self.settled_popover(before)

        def probe():
            found = popover()
            if found:
                return ("popover",) + tuple(found)
            picture = self.shot()
            alert = picture.find_alert()
            return ("alert", picture, alert[1]) if alert else None

        return probe

    def cancel_alert(self, picture):
        """Closes the alert `picture` shows with its Cancel button; False where it shows none."""
        alert = picture.find_alert()
        if not alert:
            return False
        self.tap(alert[1])
        self.wait_for("the alert closing", lambda: self.accept(lambda p: not p.find_alert()), 10)
        return True

    def close_popover(self, panel, outside):
        shown = self.shot()
        self.tap(outside)
        self.wait_for("the popover closing", lambda: self.changed(shown, panel.rect, 0.3), 10)

    def check_stderr(self):
        with open(self.stderr_path, errors="replace") as log:
            lines = log.read().splitlines()
        errors = []
        for line in lines:
            if not ERROR_LINE.search(line):
                continue
            if any(pattern.search(line) for pattern, _ in TOLERATED):
                continue
            errors.append(line)
        if errors:
            raise WalkFailed("error lines on the program's standard error:\n  " + "\n  ".join(errors[:20]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--shots", default=None, help="folder for the screenshots (default: beside the program)")
    parser.add_argument("--timeout", type=float, default=180)
    args = parser.parse_args()

    missing = [tool for tool in ("Xvfb", "xdotool", "xwd") if shutil.which(tool) is None]
    if missing:
        print("e2e walk skipped: %s not installed (scripts/setup installs them)" % ", ".join(missing))
        return SKIP
    if not os.access(args.program, os.X_OK):
        print("e2e walk: %s is not an executable" % args.program)
        return 1
    shots = args.shots or os.path.join(os.path.dirname(os.path.abspath(args.program)), "e2e-shots")
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)

    began = time.monotonic()
    walk = Walk(os.path.abspath(args.program), shots, began + args.timeout)

    def out_of_time(signum, frame):
        raise WalkFailed("the walk took longer than %.0f s" % args.timeout)

    signal.signal(signal.SIGALRM, out_of_time)
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(1))
    signal.alarm(int(args.timeout) + 5)
    status = 1
    try:
        walk.run()
        status = 0
    except WalkFailed as failure:
        print("e2e walk failed: %s" % failure)
        try:
            path = walk.keep("failed", walk.shot())
            print("what the screen showed: %s" % path)
        except Exception:  # the display may be gone
            pass
    finally:
        signal.alarm(0)
        walk.stop()
    print("e2e walk %s after %.1f s; screenshots in %s" % ("passed" if status == 0 else "failed",
                                                            time.monotonic() - began, shots))
    if status != 0 and os.path.exists(walk.stderr_path):
        with open(walk.stderr_path, errors="replace") as log:
            tail = log.read().splitlines()[-30:]
        print("the program's last lines on standard error:\n  " + "\n  ".join(tail))
    return status


if __name__ == "__main__":
    sys.exit(main())
