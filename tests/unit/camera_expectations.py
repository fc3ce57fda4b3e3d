"""Works out the camera's eye and target after a sequence of frames, straight from the path
formulas, in double precision. Prints the rows of the tables in camera_paths_test.cpp."""

import math

S = 200.0
HOME, HOME_T = (0, 300, 732), (0, 300, 0)
CITY_Z, FAR_Z = -27 * S - 1000, -42 * S - 1000

WINDOWS = [  # (test, start, eye points, target points)
    (lambda t: t < 6, 0, [(0, 300, 736), HOME, HOME, HOME], [HOME_T] * 4),
    (lambda t: 6 < t < 12, 6, [(0, 300, 736), HOME, HOME, HOME], [HOME_T] * 4),
    (lambda t: 12 < t < 18.1, 12, [HOME, (200, 0, 1500), (200, 0, 2000), HOME],
     [HOME_T, (0, 300, -1000), (0, 300, -1000), HOME_T]),
    (lambda t: 18 < t < 24.1, 18, [HOME, (200, 0, -1500), (200, 0, -2000), (200, 0, -2500)],
     [HOME_T] + [(0, 300, -1000)] * 3),
    (lambda t: 24 < t < 30.1, 24,
     [(200, 1100, -1100), (2200, 2100, -2100), (4200, 4100, -4100), (5000, 5000, -4700)],
     [(0, 0, -10000), (0, 0, -6000), (1000, 1000, -3000), (1000, 1000, -3000)]),
    (lambda t: 30 < t < 36.1, 30, [(250, 0, -2500)] * 3 + [(200, 0, CITY_Z)],
     [(-100, 300, -1000)] + [(0, 300, -1000)] * 3),
    (lambda t: 36 < t < 42.1, 36, [(200, 0, CITY_Z)] * 4,
     [(0, 300, -1000), (-2000, 300, -3500), (-2000, 300, CITY_Z), (-2000, 300, CITY_Z)]),
    (lambda t: 42 < t < 46.1, 42, [(200, 0, CITY_Z)] + [(10 * S + 200, 0, CITY_Z)] * 3,
     [(-2000, 300, CITY_Z), (-12000, 300, -3500), (-12000, 300, CITY_Z), (10 * S + 200, 0, -13000)]),
    (lambda t: 48 < t < 54.1, 48,
     [(10 * S + 200, 0, CITY_Z), (10 * S + 200, 0, -40 * S - 1000),
      (10 * S + 200, 0, -41 * S - 1000), (10 * S + 200, 0, FAR_Z)],
     [(10 * S + 200, 0, -13000)] * 3 + [(-200 - 10 * S, 0, -13000)]),
    (lambda t: 54 < t < 60.1, 54, [(10 * S + 200, 0, FAR_Z)] * 4,
     [(-200 - 10 * S, 0, -13000), (10 * S + 200, 0, -13000), (15 * S + 200, 0, -13000),
      (15 * S + 200, 0, FAR_Z)]),
    (lambda t: 64 < t < 70.1, 64,
     [(10 * S + 200, 0, FAR_Z), (12 * S + 200, 0, FAR_Z), (14 * S + 200, 0, FAR_Z),
      (15 * S + 200, 0, FAR_Z)], [(18 * S + 200, 0, FAR_Z)] * 4),
    (lambda t: t > 70, 71, [(15 * S + 200, 0, FAR_Z), HOME, HOME, HOME],
     [(18 * S + 200, 0, FAR_Z), HOME_T, HOME_T, HOME_T]),
]


def catmull_rom(p0, p1, p2, p3, t):
    return tuple(
        b + 0.5 * t * ((c - a) + t * ((2 * a - 5 * b + 4 * c - d) + t * (3 * (b - c) + d - a)))
        for a, b, c, d in zip(p0, p1, p2, p3))


def run(times, start=0.0):
    """Eye, target and window start after the frames at these times."""
    eyes, targets = None, None
    for t in times:
        local = t - start
        for test, w_start, w_eyes, w_targets in WINDOWS:
            if test(t):
                start, eyes, targets = w_start, w_eyes, w_targets
        u = local / 2
        i = math.floor(u)
        f = u - i
        n = len(eyes)
        i1 = 0 if i < 0 else min(i, n - 1)
        i2 = i1 + 1 if i1 + 1 < n else n - 1
        i0 = i1 - 1 if i1 >= 1 else 0
        i3 = i2 + 1 if i2 + 1 < n else n - 1
        eye = catmull_rom(eyes[i0], eyes[i1], eyes[i2], eyes[i3], f)
        target = catmull_rom(targets[i0], targets[i1], targets[i2], targets[i3], f)
    return eye, target, start


CASES = [
    [0.5], [1.0, 3.0], [5.9, 6.0], [11.9, 12.0], [17.9, 18.05], [18.05, 18.08], [23.9, 24.05],
    [24.05, 24.07], [29.9, 30.05], [35.9, 36.05], [41.9, 42.05], [53.9, 54.05], [46.0, 47.0],
    [46.0, 48.0], [59.0, 60.6666667], [59.0, 62.6666667], [69.9, 70.05], [70.05, 70.5],
    [70.5, 71.0], [71.0, 77.0], [77.0, 80.0],
]

# Lower bounds of the twelve windows (window 1 has none) and the last moment each one holds
# before the next takes over or a gap begins; a frame lands this close to a bound.
LOWER = [None, 6, 12, 18, 24, 30, 36, 42, 48, 54, 64, 70]
HOLDS_UNTIL = [6, 12, 18, 24, 30, 36, 42, 46.1, 54, 60.1, 70, 80]
STEP = 0.001


def window_entries():
    """Per window: a frame just below its lower bound, one just above it, one a second after
    its start; the starts they leave and the camera of the last. All frames in one run."""
    rows, frames = [], []
    for n, (_, start, _, _) in enumerate(WINDOWS):
        below = None if LOWER[n] is None else round(LOWER[n] - STEP, 3)
        above = STEP if LOWER[n] is None else round(LOWER[n] + STEP, 3)
        inside = start + 1
        start_below = None
        if below is not None:
            frames.append(below)
            start_below = run(frames)[2]
        frames += [above, inside]
        eye, target, _ = run(frames)
        rows.append((below, above, inside, start_below, start, eye, target))
    return rows


def window_ends():
    """Frames that jump from a second into one window to the end of the next: the later
    window still holds there, and where a gap follows, no longer just past it. The first
    window has none before it: the jump comes back from the second."""
    rows = []
    for n in range(len(WINDOWS)):
        came_from = WINDOWS[n - 1 if n else 1][1] + 1
        last = round(HOLDS_UNTIL[n] - STEP, 3)
        rows.append((came_from, last, run([came_from, last])[2]))
        if n + 1 < len(WINDOWS) and HOLDS_UNTIL[n] < LOWER[n + 1]:
            past = round(HOLDS_UNTIL[n] + STEP, 3)
            rows.append((came_from, past, run([came_from, past])[2]))
    return rows


def fmt(v):
    return "{" + ", ".join(f"{x:.3f}f" for x in v) + "}"


if __name__ == "__main__":
    print("kCases:")
    for times in CASES:
        eye, target, _ = run(times)
        print(f"    {{{{{', '.join(str(t) for t in times)}}}, {fmt(eye)}, {fmt(target)}}},")
    print("kEntries:")
    for below, above, inside, start_below, start, eye, target in window_entries():
        below_text = "kNone" if below is None else below
        start_below_text = "0" if start_below is None else f"{start_below:g}"
        print(f"    {{{below_text}, {above}, {inside}, {start_below_text}, {start:g}, {fmt(eye)}, "
              f"{fmt(target)}}},")
    print("kEnds:")
    for came_from, last, start in window_ends():
        print(f"    {{{came_from}, {last}, {start:g}}},")
