"""Byte-level readers for the asset tests: JPEG markers, PNG chunks, ICO
directories and the OBJ text.  Written for the tests; they do not use
Pillow, so the structure checks do not depend on its interpretation."""

import os
import struct
import zlib

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESOURCES = os.path.join(REPO, "resources")
TOOLS = os.path.join(REPO, "tools")


def resource(name):
    return os.path.join(RESOURCES, name)


def read(name):
    with open(resource(name), "rb") as f:
        return f.read()


# --------------------------------------------------------------------------
# JPEG

SOF_MARKERS = {0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF}


def jpeg_segments(data):
    """List of (marker, payload) up to and including SOS; raises on bad syntax.
    Also returns whether the data ends with EOI."""
    if data[:2] != b"\xff\xd8":
        raise ValueError("no SOI")
    pos = 2
    segs = []
    while True:
        if data[pos] != 0xFF:
            raise ValueError("marker expected at %d" % pos)
        while data[pos] == 0xFF:
            pos += 1
        marker = data[pos]
        pos += 1
        if marker in (0x01,) or 0xD0 <= marker <= 0xD7:
            segs.append((marker, b""))
            continue
        length = struct.unpack(">H", data[pos:pos + 2])[0]
        payload = data[pos + 2:pos + length]
        segs.append((marker, payload))
        pos += length
        if marker == 0xDA:
            break
    return segs, data[-2:] == b"\xff\xd9"


def jpeg_frame(data):
    """Parse the frame header: dict with marker, precision, width, height and
    components [(id, h, v, tq)]."""
    segs, eoi = jpeg_segments(data)
    sofs = [(m, p) for m, p in segs if m in SOF_MARKERS]
    if len(sofs) != 1:
        raise ValueError("expected one SOF, got %d" % len(sofs))
    m, p = sofs[0]
    precision, height, width, n = struct.unpack(">BHHB", p[:6])
    comps = []
    for k in range(n):
        cid, hv, tq = struct.unpack(">BBB", p[6 + 3 * k:9 + 3 * k])
        comps.append((cid, hv >> 4, hv & 15, tq))
    sos_count = sum(1 for mm, _ in segs if mm == 0xDA)
    return {"marker": m, "precision": precision, "width": width, "height": height,
            "components": comps, "eoi": eoi, "sos": sos_count,
            "markers": [mm for mm, _ in segs]}


# --------------------------------------------------------------------------
# PNG


def png_chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    pos = 8
    chunks = []
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        payload = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        if zlib.crc32(kind + payload) & 0xFFFFFFFF != crc:
            raise ValueError("bad CRC in %r" % kind)
        chunks.append((kind, payload))
        pos += 12 + length
        if kind == b"IEND":
            break
    if pos != len(data):
        raise ValueError("data after IEND")
    return chunks


def png_header(data):
    chunks = png_chunks(data)
    if chunks[0][0] != b"IHDR":
        raise ValueError("IHDR not first")
    w, h, depth, ctype, comp, filt, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    idat = b"".join(p for k, p in chunks if k == b"IDAT")
    raw = zlib.decompress(idat)
    return {"width": w, "height": h, "depth": depth, "colour_type": ctype,
            "compression": comp, "filter": filt, "interlace": interlace,
            "kinds": [k for k, _ in chunks], "raw_len": len(raw),
            "filters": set(raw[i * (len(raw) // h)] for i in range(h)) if h else set()}


# --------------------------------------------------------------------------
# ICO


def ico_images(data):
    """List of dicts: entry fields and what the payload is (png / dib)."""
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if reserved != 0 or kind != 1:
        raise ValueError("not an icon file")
    out = []
    for k in range(count):
        w, h, ncol, res, planes, bpp, size, offset = struct.unpack(
            "<BBBBHHII", data[6 + 16 * k:22 + 16 * k])
        payload = data[offset:offset + size]
        if len(payload) != size:
            raise ValueError("entry %d runs past the end" % k)
        info = {"entry_w": w or 256, "entry_h": h or 256, "colours": ncol, "planes": planes,
                "entry_bpp": bpp, "size": size, "offset": offset}
        if payload[:8] == b"\x89PNG\r\n\x1a\n":
            hdr = png_header(payload)
            bits = hdr["depth"] * {2: 3, 6: 4}.get(hdr["colour_type"], 1)
            info.update(form="png", width=hdr["width"], height=hdr["height"], bpp=bits)
        else:
            (hsize, bw, bh, bplanes, bbits, compression, img_size, _, _, used, _) = struct.unpack(
                "<IiiHHIIiiII", payload[:40])
            if hsize != 40:
                raise ValueError("entry %d: header size %d" % (k, hsize))
            colours = (used or (1 << bbits)) if bbits <= 8 else 0
            xor_row = ((bw * bbits + 31) // 32) * 4
            and_row = ((bw + 31) // 32) * 4
            expected = 40 + 4 * colours + (xor_row + and_row) * (bh // 2)
            info.update(form="dib", width=bw, height=bh // 2, stored_height=bh, bpp=bbits,
                        compression=compression, planes_dib=bplanes,
                        expected_size=expected)
        out.append(info)
    return out


# --------------------------------------------------------------------------
# OBJ


def obj_lines(data):
    """Split CRLF text into lines (without the line ends)."""
    text = data.decode("ascii")
    if not text.endswith("\r\n"):
        raise ValueError("last line not ended by CRLF")
    return text[:-2].split("\r\n")
