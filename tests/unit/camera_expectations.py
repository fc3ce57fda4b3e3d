"""Works out the camera's eye and target after a sequence of frames, straight from the path
formulas, in double precision. Prints the rows of the table in camera_paths_test.cpp."""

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


def run(times):
    start, eyes, targets = 0.0, None, None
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
    return eye, target


CASES = [
    [0.5], [1.0, 3.0], [5.9, 6.0], [11.9, 12.0], [17.9, 18.05], [18.05, 18.08], [23.9, 24.05],
    [24.05, 24.07], [29.9, 30.05], [35.9, 36.05], [41.9, 42.05], [53.9, 54.05], [46.0, 47.0],
    [46.0, 48.0], [59.0, 60.6666667], [59.0, 62.6666667], [69.9, 70.05], [70.05, 70.5],
    [70.5, 71.0], [71.0, 77.0], [77.0, 80.0],
]

if __name__ == "__main__":
    for times in CASES:
        eye, target = run(times)
        fmt = lambda v: "{" + ", ".join(f"{x:.3f}f" for x in v) + "}"
        print(f"    {{{{{', '.join(str(t) for t in times)}}}, {fmt(eye)}, {fmt(target)}}},")
