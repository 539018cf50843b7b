"""What the walk looks for on the tablet's screen: where things are (in the window's points, the
landscape screen of 1024 x 768) and pixel probes over a screenshot of the window."""

import re

# Pixels closer than this (sum of the channel differences) count as the same colour.
SAME = 30
# The toolkit draws a popover's panel with an outline of (90, 100, 120); its edges along a line
# are blended a little with what lies beside them.
OUTLINE = re.compile(rb"(?:[\x3c-\x78][\x46-\x82][\x5a-\x96]){40,}", re.DOTALL)
OUTLINE_COLOUR = (90, 100, 120)
# The toolkit's alert panel (a parental-control password prompt) is this deep blue, centred on the
# screen, with its buttons side by side along its foot: 12 points in, 40 high, 8 apart.
ALERT_COLOUR = (22, 39, 82)
ALERT_OUTLINE = (200, 210, 230)
# Probes look at every STEP-th pixel of every STEP-th line: enough for shapes larger than a few points.
STEP = 2


class Layout:
    """Frames of the screens as their layouts place them, as (x, y, width, height)."""

    # The login screen: its controls, the text fields and the "Log in" button.
    login_controls = (328, 210, 367, 214)
    login_fields = (328, 210, 367, 147)
    login_button = (328, 380, 367, 44)

    # The tab screen: the top bar (search bar, device button), the playback area under it (the
    # player and the details of what plays) and the tab bar along the bottom.
    search_bar = (520, 3, 290, 39)
    device_button = (822, 3, 140, 39)
    player = (28, 52, 492, 276)
    detail_info = (532, 52, 464, 276)
    tab_bar = (0, 719, 1024, 49)
    tabs = ("live-tv", "on-demand", "recordings", "search")

    # The screens' content under the playback area: its title line (day bar, categories, results
    # title) and a blank corner of it; the guide's channel column and grid.
    content_top = 329
    content_title = (0, 329, 1024, 46)
    content_corner = (820, 352)
    guide_corner = (60, 404)
    guide_top = 435
    guide_bottom = 719
    channel_logo_x = 88
    grid_left = 140
    # The current programme of every row ends within two hours of the ruler's first slot (the
    # demo's programmes last two hours), which is left of this point: a tap here is on the next one.
    next_programme_x = 950

    # Inside a detail popover's content: the first and second button under the picture, and in the
    # programme popover's recording choice the first recorder and "Record once".
    popover_first_button = (84, 238)
    popover_second_button = (84, 290)
    popover_second_button_edge = (26, 290)
    popover_recorder = (227, 229)
    popover_record_once = (266, 89)
    popover_border = 8

    # The recordings list: its status icons' column.
    recording_icon_x = 30

    @staticmethod
    def center(rect):
        return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2

    @classmethod
    def tab(cls, name):
        width = 1024 / len(cls.tabs)
        return (cls.tabs.index(name) * width, cls.tab_bar[1], width, cls.tab_bar[3])


class Panel:
    """A popover's panel found on the screen."""

    def __init__(self, x, y, w, h):
        self.rect = (x, y, w, h)

    def bottom(self):
        return self.rect[1] + self.rect[3]

    def content(self):
        b = Layout.popover_border
        return (self.rect[0] + b, self.rect[1] + b, self.rect[2] - 2 * b, self.rect[3] - 2 * b)

    def at(self, point):
        b = Layout.popover_border
        return self.rect[0] + b + point[0], self.rect[1] + b + point[1]

    def __repr__(self):
        return "(%d, %d, %d x %d)" % self.rect


def _distance(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2])


def _runs(flags, minimum):
    """(start, end) of the runs of true flags at least `minimum` long."""
    runs, start = [], None
    for i, flag in enumerate(list(flags) + [False]):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            if i - start >= minimum:
                runs.append((start, i))
            start = None
    return runs


class Picture:
    """A screenshot of the window, looked at in the window's points."""

    def __init__(self, shot, scale=1.0):
        self.shot = shot
        self.scale = scale

    def _px(self, x, y):
        return self.shot.pixel(min(self.shot.width - 1, int(x * self.scale)),
                               min(self.shot.height - 1, int(y * self.scale)))

    def _points(self, rect, step=STEP):
        x, y, w, h = (int(v) for v in rect)
        for py in range(max(0, y), min(768, y + h), step):
            for px in range(max(0, x), min(1024, x + w), step):
                yield px, py

    def dominant(self, rect):
        counts = {}
        for px, py in self._points(rect, STEP * 2):
            colour = self._px(px, py)
            counts[colour] = counts.get(colour, 0) + 1
        return max(counts, key=counts.get) if counts else (0, 0, 0)

    def ink(self, rect):
        """The share of the rectangle that is not its most common colour."""
        background = self.dominant(rect)
        total = other = 0
        for px, py in self._points(rect):
            total += 1
            other += _distance(self._px(px, py), background) > SAME
        return other / total if total else 0.0

    def is_drawn(self, rect):
        """Whether the rectangle shows something: shapes or text over a background."""
        return self.ink(rect) >= 0.01

    def difference(self, other, rect):
        total = changed = 0
        x, y, w, h = (int(v) for v in rect)
        for py in range(max(0, y), min(768, y + h), STEP):
            ry = int(py * self.scale)
            x0, x1 = int(max(0, x) * self.scale), int(min(1024, x + w) * self.scale)
            mine, theirs = self.shot.rows[ry][3 * x0:3 * x1], other.shot.rows[ry][3 * x0:3 * x1]
            count = len(range(max(0, x), min(1024, x + w), STEP))
            total += count
            if mine == theirs:
                continue
            for px in range(max(0, x), min(1024, x + w), STEP):
                changed += _distance(self._px(px, py), other._px(px, py)) > SAME
        return changed / total if total else 0.0

    def differs(self, other, rect, fraction):
        """Whether at least `fraction` of the rectangle looks different in `other`."""
        return self.difference(other, rect) >= fraction

    def guide_rows(self):
        """The middle lines of the guide's rows that show a channel logo and programme titles."""
        column = [self._px(Layout.channel_logo_x, y) for y in range(Layout.guide_top, Layout.guide_bottom)]
        background = max(set(column), key=column.count)
        rows = []
        for start, end in _runs([_distance(c, background) > SAME for c in column], 30):
            middle = Layout.guide_top + (start + end) // 2
            band = (Layout.grid_left + 10, middle - 12, 1024 - Layout.grid_left - 20, 24)
            if self.ink(band) >= 0.005:
                rows.append(middle)
        return rows

    def has_record_mark(self, row, outside=None):
        """Whether the guide's row shows a record mark (a red dot) right of the channel column."""
        red = 0
        for px, py in self._points((Layout.grid_left, row - 14, 1024 - Layout.grid_left, 28), 1):
            if outside and outside[0] <= px < outside[0] + outside[2] and outside[1] <= py < outside[1] + outside[3]:
                continue
            r, g, b = self._px(px, py)
            red += r > 180 and g < 90 and b < 90
        return red >= 20

    def has_white_text(self, rect):
        """Whether the rectangle holds white pixels (an enabled button's title)."""
        return any(min(self._px(px, py)) >= 235 for px, py in self._points(rect, 1))

    def is_red(self, point):
        r, g, b = self._px(*point)
        return r > 150 and g < 90 and b < 90

    def posters(self):
        """The middles of the posters along the content's gallery line: wide blocks of picture."""
        line_y = 537
        line = [self._px(x, line_y) for x in range(0, 1024)]
        background = max(set(line), key=line.count)
        return [((start + end) / 2, line_y) for start, end in _runs([_distance(c, background) > SAME for c in line],
                                                                     120)]

    def recording_rows(self):
        """The recordings list's rows: status icons (saturated colour) down its icon column."""
        flags = []
        for y in range(Layout.content_top + 46, Layout.guide_bottom):
            r, g, b = self._px(Layout.recording_icon_x, y)
            flags.append(max(r, g, b) - min(r, g, b) > 80)
        return _runs(flags, 8)

    def text_lines(self, panel):
        """The lines of text (or pictures) inside a panel, top to bottom."""
        x, y, w, h = panel.content()
        flags = []
        for py in range(int(y), int(y + h)):
            line = [self._px(px, py) for px in range(int(x) + 4, int(x + w) - 4, STEP)]
            background = max(set(line), key=line.count)
            flags.append(sum(_distance(c, background) > SAME * 2 for c in line) >= 3)
        return _runs(flags, 6)

    def find_alert(self):
        """An alert's panel, centred on the screen under its light outline, and where its second
        button ("Cancel") is; or None."""
        ys = [y for y in range(40, 728) if _distance(self._px(512, y), ALERT_COLOUR) <= SAME]
        if len(ys) < 40:
            return None
        top, bottom = ys[0], ys[-1] + 1
        if _distance(self._px(512, top - 2), ALERT_OUTLINE) > 60:
            return None
        y = top + 4  # under its outline, above the title
        x0 = x1 = 512
        while x0 > 0 and _distance(self._px(x0 - 1, y), ALERT_COLOUR) <= SAME:
            x0 -= 1
        while x1 < 1023 and _distance(self._px(x1 + 1, y), ALERT_COLOUR) <= SAME:
            x1 += 1
        if x1 - x0 < 150 or abs((x0 + x1) / 2 - 512) > 8:
            return None
        half = (x1 - x0 - 24 - 8) / 2
        return Panel(x0, top, x1 - x0, bottom - top), (x1 - 12 - half / 2, bottom - 32)

    def find_panel(self, minimum):
        """A popover's panel: the rectangle of the toolkit's popover outline (a light slate line),
        at least `minimum` (width, height) points large; the largest one, or None."""
        lines = []  # (y, x0, x1) of outline runs along a line, gaps (an arrow's foot) closed
        for py in range(0, 768):
            row = self.shot.rows[int(py * self.scale)]
            runs = []
            for match in OUTLINE.finditer(row):
                if match.start() % 3:
                    continue
                x0, x1 = match.start() // 3, match.end() // 3
                if runs and x0 - runs[-1][1] <= 40:
                    runs[-1] = (runs[-1][0], x1)
                else:
                    runs.append((x0, x1))
            lines.extend((py, x0, x1) for x0, x1 in runs if (x1 - x0) / self.scale >= minimum[0])
        best = None
        for top in lines:
            for bottom in lines:
                if bottom[0] - top[0] < minimum[1] or abs(bottom[1] - top[1]) > 6 or abs(bottom[2] - top[2]) > 6:
                    continue
                # The sides are straight lines of the outline too (a list's separators are not).
                x0 = self._side(range(min(top[1], bottom[1]) - 8, min(top[1], bottom[1]) + 4), top[0], bottom[0])
                x1 = self._side(range(max(top[2], bottom[2]) + 8, max(top[2], bottom[2]) - 4, -1), top[0], bottom[0])
                if x0 is None or x1 is None:
                    continue
                x1 += 1
                area = (x1 - x0) * (bottom[0] - top[0])
                if best is None or area > best[0]:
                    best = (area, Panel(x0 / self.scale, top[0] / self.scale, (x1 - x0) / self.scale,
                                        (bottom[0] - top[0] + 1) / self.scale))
        return best[1] if best else None

    def _side(self, columns, top, bottom):
        """The first of `columns` (in pixels) that is the outline from `top` to `bottom` nearly all along."""
        for x in columns:
            if not 0 <= x < self.shot.width:
                continue
            ys = range(top + 12, bottom - 12, 2)
            hits = sum(1 for y in ys if _distance(self.shot.pixel(x, y), OUTLINE_COLOUR) <= 45)
            if ys and hits >= 0.9 * len(ys):
                return x
        return None
