#!/usr/bin/python3
"""Generate resources/head.obj: the head model ("OBJ" 130).

Wavefront OBJ text with CRLF line ends: two opening comment lines, then
three objects, each written as a comment block naming it, its "v" lines, a
comment with its vertex count, a "g" line, its "f" lines and a comment with
its face count:

  Plane002   2,750 vertices, 5,344 triangles: the skin of the head
  Sphere001    482 vertices,   960 triangles: the right eye
  Sphere002    482 vertices,   960 triangles: the left eye

Coordinates carry four decimals; faces are triangles of one-based absolute
vertex indices (no texture or normal indices, no vt/vn/usemtl/o/s/mtllib).
The model spans exactly x -54.2311..54.2311, y -73.0051..66.5994 and
z -89.9146..77.8729 (nose towards +z, crown towards +y).

Plane002 is a deformed plane: a grid of lattice points (i, j) with
|i| <= 28, j in -32.5..32.5 (66 rows of 57) with its four corners cut off
along |i| + |j| <= 38.5, triangulated cell by cell (two triangles for a
whole cell, one along the cut corners): 2,750 vertices and 5,344 triangles.
The plane is wrapped round the skull like a hood: its centre goes to the
crown, its rim to the neck, and the radius of every direction is a shaped
ellipsoid with nose, brows, eye sockets, cheeks, lips, chin and ears added.

Usage: make_head.py [OUTPUT]   (default: resources/head.obj)
"""

import math

import numpy as np

import assetlib

EXTENTS = {
    "x": (-54.2311, 54.2311),
    "y": (-73.0051, 66.5994),
    "z": (-89.9146, 77.8729),
}
HALF_I, HALF_J, CUT = 28, 32.5, 38.5
THETA_MAX = math.radians(132.0)      # angle from the crown to the neck rim
TILT = math.radians(20.0)            # the head looks up by this much
EYE_YAW, EYE_EL, EYE_RADIUS = 0.34, 0.02, 10.5


def g(dist2, sigma):
    return np.exp(-dist2 / (2.0 * sigma * sigma))


def plane_grid():
    """Vertices (i, j) of the cut grid and its triangles (0-based)."""
    verts = []
    index = {}
    for jj in range(66):
        j = jj - 32.5
        for i in range(-HALF_I, HALF_I + 1):
            if abs(i) + abs(j) <= CUT:
                index[(i, jj)] = len(verts)
                verts.append((i, j))
    tris = []
    for jj in range(65):
        for i in range(-HALF_I, HALF_I):
            c = [(i, jj), (i + 1, jj), (i + 1, jj + 1), (i, jj + 1)]
            inside = [p in index for p in c]
            n = sum(inside)
            if n == 4:
                cx = i + 0.5
                cy = jj - 32.5 + 0.5
                sx = 1 if cx > 0 else -1
                sy = 1 if cy >= 0 else -1
                if sx * sy > 0:       # diagonal from c1 to c3
                    tris.append((c[0], c[1], c[3]))
                    tris.append((c[1], c[2], c[3]))
                else:                 # diagonal from c0 to c2
                    tris.append((c[0], c[1], c[2]))
                    tris.append((c[0], c[2], c[3]))
            elif n == 3:
                tris.append(tuple(p for p, k in zip(c, inside) if k))
    faces = np.array([[index[p] for p in t] for t in tris], dtype=np.int64)
    return np.array(verts, dtype=np.float64), faces


def head_surface(ij):
    """Map grid points to the skin of the head (model units before the final fit)."""
    i, j = ij[:, 0], ij[:, 1]
    rho = np.maximum.reduce([np.abs(i) / HALF_I, np.abs(j) / HALF_J, (np.abs(i) + np.abs(j)) / CUT])
    psi = np.arctan2(j, i)                      # +j: the front
    # the rim (neck) sits lower under the chin than at the nape
    theta = rho * (THETA_MAX + math.radians(16.0) * np.sin(psi))
    d = np.stack([np.sin(theta) * np.cos(psi), np.cos(theta), np.sin(theta) * np.sin(psi)], axis=1)
    dx, dy, dz = d[:, 0], d[:, 1], d[:, 2]
    yaw = np.arctan2(dx, dz)                    # 0 at the front, +-pi/2 at the ears
    el = np.arcsin(np.clip(dy, -1, 1))          # elevation

    # base: an egg, longer at the back, narrower at the jaw
    rx = 41.0 * (1.0 - 0.22 * assetlib.smoothstep(-0.05, -0.75, dy) * np.clip(dz + 0.3, 0, 1))
    rz = 67.0 + 6.0 * np.tanh(-3.0 * dz)
    ry = np.where(dy > 0, 66.0, 66.0 + 14.0 * np.clip(dz, 0, 1))
    r = 1.0 / np.sqrt((dx / rx) ** 2 + (dy / ry) ** 2 + (dz / rz) ** 2)

    # the neck: the back and the sides under the ears pull in towards the rim
    r -= 14.0 * assetlib.smoothstep(-0.45, -0.95, dy) * (1.0 - 0.6 * np.clip(dz, 0, 1))
    # flatter face plane
    r -= 6.0 * g(yaw ** 2, 0.55) * g((el + 0.1) ** 2, 0.45)

    def feat(y0, e0, sy, se, h):
        return h * g((yaw - y0) ** 2, sy) * g((el - e0) ** 2, se)

    def feat2(e0, sy, se, h):
        return feat(-e0[0], e0[1], sy, se, h) + feat(e0[0], e0[1], sy, se, h)

    # nose: a ridge growing towards the tip, plus the tip and nostrils
    ridge = np.clip((0.12 - el) / 0.42, 0, 1)
    r += 16.0 * ridge ** 1.3 * g(yaw ** 2, 0.07) * (el > -0.36) * 1.0
    r += 16.0 * g(yaw ** 2, 0.07) * g((el + 0.33) ** 2, 0.05) * (el <= -0.36)
    r += feat2((0.11, -0.33), 0.05, 0.04, 4.0)
    # brows
    r += feat2((0.33, 0.17), 0.18, 0.05, 5.0)
    r += feat(0.0, 0.15, 0.10, 0.05, 2.0)
    # eye sockets
    r -= feat2((EYE_YAW, EYE_EL), 0.10, 0.07, 9.0)
    # cheekbones
    r += feat2((0.55, -0.15), 0.13, 0.10, 4.0)
    # mouth: upper lip, groove, lower lip
    r += feat(0.0, -0.52, 0.19, 0.035, 4.5)
    r -= feat(0.0, -0.585, 0.20, 0.012, 3.0)
    r += feat(0.0, -0.64, 0.17, 0.035, 4.0)
    # chin
    r += feat(0.0, -0.86, 0.20, 0.08, 7.0)
    # ears
    ear = feat2((1.55, -0.05), 0.10, 0.16, 9.0)
    r += ear
    return d * r[:, None], d


def uv_sphere(center, radius, rings=20, segments=24):
    """2 poles + rings x segments vertices; 2 fans and quads split in two."""
    cx, cy, cz = center
    verts = [(cx, cy + radius, cz)]
    for k in range(1, rings + 1):
        phi = math.pi * k / (rings + 1)
        for s in range(segments):
            a = 2.0 * math.pi * s / segments
            verts.append((cx + radius * math.sin(phi) * math.sin(a),
                          cy + radius * math.cos(phi),
                          cz + radius * math.sin(phi) * math.cos(a)))
    verts.append((cx, cy - radius, cz))
    bottom = len(verts) - 1
    faces = []

    def ring(k, s):
        return 1 + (k - 1) * segments + (s % segments)

    for s in range(segments):
        faces.append((0, ring(1, s), ring(1, s + 1)))
    for k in range(1, rings):
        for s in range(segments):
            a, b = ring(k, s), ring(k, s + 1)
            c, e = ring(k + 1, s), ring(k + 1, s + 1)
            faces.append((a, c, e))
            faces.append((a, e, b))
    for s in range(segments):
        faces.append((bottom, ring(rings, s + 1), ring(rings, s)))
    return np.array(verts), np.array(faces, dtype=np.int64)


def orient_outward(verts, faces, center):
    """Flip faces whose normal points towards `center`."""
    a, b, c = verts[faces[:, 0]], verts[faces[:, 1]], verts[faces[:, 2]]
    n = np.cross(b - a, c - a)
    out = np.einsum("ij,ij->i", n, (a + b + c) / 3.0 - center) < 0
    faces = faces.copy()
    faces[out] = faces[out][:, [0, 2, 1]]
    return faces


def tilt(p):
    """Rotate about x so that the face looks up by TILT."""
    c, s = math.cos(TILT), math.sin(TILT)
    out = np.array(p, dtype=np.float64)
    out[..., 1] = p[..., 1] * c + p[..., 2] * s
    out[..., 2] = -p[..., 1] * s + p[..., 2] * c
    return out


def build():
    ij, faces = plane_grid()
    assert len(ij) == 2750 and len(faces) == 5344, (len(ij), len(faces))
    pos, dirs = head_surface(ij)
    faces = orient_outward(pos, faces, np.zeros(3))
    pos = tilt(pos)
    # fit every axis exactly to the extents (x stays symmetric about 0)
    scale = np.ones(3)
    shift = np.zeros(3)
    for k, ax in enumerate("xyz"):
        lo, hi = EXTENTS[ax]
        if ax == "x":
            scale[k] = hi / np.abs(pos[:, 0]).max()
        else:
            pmin, pmax = pos[:, k].min(), pos[:, k].max()
            scale[k] = (hi - lo) / (pmax - pmin)
            shift[k] = lo - pmin * scale[k]
    pos = pos * scale + shift

    # eyes: in the sockets, mostly behind the skin at the socket's centre
    objs = [("Plane002", pos, faces)]
    for name, side in (("Sphere001", -1.0), ("Sphere002", 1.0)):
        yaw = side * EYE_YAW
        d = np.array([math.cos(EYE_EL) * math.sin(yaw), math.sin(EYE_EL),
                      math.cos(EYE_EL) * math.cos(yaw)])
        skin = pos[int(np.argmax(dirs @ d))]
        inward = tilt(d) * scale
        inward /= np.linalg.norm(inward)
        center = skin - inward * (EYE_RADIUS * 0.45)
        sv, sf = uv_sphere(center, EYE_RADIUS)
        sf = orient_outward(sv, sf, center)
        objs.append((name, sv, sf))
    return objs


def fmt(v):
    s = "%.4f" % v
    return "0.0000" if s == "-0.0000" else s


def write_obj(objs):
    lines = ["# Wavefront OBJ written by quillmere-tools mesh writer 1.0",
             "# Units: model units; faces are triangles"]
    base = 0
    for name, verts, faces in objs:
        lines += ["", "#", "# object %s" % name, "#", ""]
        lines += ["v  %s %s %s" % (fmt(x), fmt(y), fmt(z)) for x, y, z in verts]
        lines += ["# %d vertices" % len(verts), "", "g %s" % name]
        lines += ["f %d %d %d" % tuple(int(t) + 1 + base for t in f) for f in faces]
        lines += ["# %d faces" % len(faces), ""]
        base += len(verts)
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def main():
    out = assetlib.output_path("head.obj")
    data = write_obj(build())
    assetlib.write_bytes(out, data)


if __name__ == "__main__":
    main()
