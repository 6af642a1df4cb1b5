"""The Windows program as a user meets it: started under Wine, it opens its window with the
designed editor in it. Checks the screen's pixels and leaves them, as
standalone-window.png, in the working directory for a person to look at:

    standalone_window_test.py PROGRAM.exe

Under tests/windows/wine-run.sh, which provides the Wine prefix, the X display and the
clean-up of every Wine process afterwards."""

import re
import subprocess
import sys
import time
import unittest
import zlib

PROGRAM = sys.argv[1]
TITLE = "Rumbelos Haven"
DESIGN_WIDTH, DESIGN_HEIGHT = 1100, 800
STARTUP_LIMIT = 90  # s: a fresh prefix's first start under Wine takes some 10 s


class Screen:
    """An RGB screenshot of the whole X display."""

    def __init__(self, ppm):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        assert header, "an 8-bit binary PPM"
        self.width, self.height = int(header[1]), int(header[2])
        self.pixels = ppm[header.end():]
        assert len(self.pixels) == 3 * self.width * self.height

    @staticmethod
    def take():
        shot = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True, timeout=30, check=True)
        return Screen(shot.stdout)

    def share(self, area, test):
        """The share of pixels in area (x, y, width, height) that pass the test."""
        x, y, w, h = area
        hits = 0
        for row in range(y, y + h):
            start = 3 * (row * self.width + x)
            line = self.pixels[start:start + 3 * w]
            hits += sum(1 for i in range(0, len(line), 3) if test(line[i], line[i + 1], line[i + 2]))
        return hits / (w * h)

    def save_png(self, path):
        rows = b"".join(b"\0" + self.pixels[3 * self.width * y:3 * self.width * (y + 1)] for y in range(self.height))

        def chunk(kind, data):
            return len(data).to_bytes(4, "big") + kind + data + zlib.crc32(kind + data).to_bytes(4, "big")

        header = self.width.to_bytes(4, "big") + self.height.to_bytes(4, "big") + bytes([8, 2, 0, 0, 0])
        with open(path, "wb") as file:
            file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
                       + chunk(b"IEND", b""))


# The editor's colours (see editor/LookAndFeel.h).
def is_navy(r, g, b):
    # The background's gradient runs from 0x12386E over 0x0A2147 to 0x061430.
    return r < 0x20 and 0x14 <= b <= 0x80 and b > g and b >= r + 0x10


def is_bassdrum_orange(r, g, b):
    return abs(r - 0xFF) <= 24 and abs(g - 0x7A) <= 24 and abs(b - 0x2A) <= 24


def is_white(r, g, b):
    return r > 0xE0 and g > 0xE0 and b > 0xE0


def is_sunset(r, g, b):
    # The badge's sun and sky, orange to yellow.
    return r > 0xC0 and 0x50 < g and b < 0x90 and r > b + 0x60


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=10).stdout


class StandaloneWindow(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.log = open("standalone-window.log", "w")
        cls.program = subprocess.Popen(["wine", PROGRAM], stdout=cls.log, stderr=subprocess.STDOUT)

    @classmethod
    def tearDownClass(cls):
        cls.program.kill()
        cls.program.wait()
        cls.log.close()

    def find_window(self):
        deadline = time.monotonic() + STARTUP_LIMIT
        while time.monotonic() < deadline:
            self.assertIsNone(self.program.poll(), "the program ended on its own")
            windows = xdotool("search", "--onlyvisible", "--name", f"^{TITLE}$").split()
            if windows:
                return windows[0]
            time.sleep(0.5)
        self.fail(f"no window named {TITLE} within {STARTUP_LIMIT} s")

    def editor_area(self, window):
        """Where the editor shows: at the bottom of the window, inside its frame."""
        geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())
        x, y, width, height = (int(geometry[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        frame = (width - DESIGN_WIDTH) // 2
        self.assertTrue(0 <= width - DESIGN_WIDTH <= 16, f"window width {width}")
        self.assertTrue(0 <= height - DESIGN_HEIGHT <= 64, f"window height {height}: a title bar at most")
        return x + frame, y + height - frame - DESIGN_HEIGHT, DESIGN_WIDTH, DESIGN_HEIGHT

    def painted_screen(self, editor):
        deadline = time.monotonic() + STARTUP_LIMIT
        while True:
            screen = Screen.take()
            if screen.share(editor, is_navy) > 0.5 or time.monotonic() > deadline:
                return screen
            time.sleep(0.5)

    def test_opens_the_designed_editor(self):
        editor = self.editor_area(self.find_window())
        screen = self.painted_screen(editor)
        screen.save_png("standalone-window.png")

        x, y, w, h = editor

        def part(px, py, pw, ph):
            return x + round(px * w), y + round(py * h), round(pw * w), round(ph * h)

        # (what, area, test, lowest share, highest share)
        cases = [
            ("the dark navy background", editor, is_navy, 0.5, 1.0),
            ("the badge's sunset", part(0.02, 0.01, 0.07, 0.1), is_sunset, 0.1, 1.0),
            ("the maker's name in white", part(0.1, 0.02, 0.06, 0.06), is_white, 0.03, 0.6),
            ("the Bassdrum pad's strip", part(0.0, 0.15, 0.1, 0.15), is_bassdrum_orange, 0.005, 1.0),
            ("no Bassdrum orange on the other pads", part(0.1, 0.15, 0.9, 0.15), is_bassdrum_orange, 0.0, 0.0),
            ("the Bassdrum's waveform", part(0.0, 0.3, 1.0, 0.12), is_bassdrum_orange, 0.005, 1.0),
            ("white keys along the bottom", part(0.0, 0.9, 1.0, 0.06), is_white, 0.4, 1.0),
            ("no keys above them", part(0.0, 0.0, 1.0, 0.8), is_white, 0.0, 0.02),
        ]
        for what, area, test, lowest, highest in cases:
            with self.subTest(what):
                share = screen.share(area, test)
                self.assertTrue(lowest <= share <= highest, f"share {share:.4f}, wanted {lowest} to {highest}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
