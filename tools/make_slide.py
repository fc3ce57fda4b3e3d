#!/usr/bin/python3
"""Generate resources/powerpoint800_600.jpg: the slide picture ("IMAGE" 134).

Baseline JPEG, 800 x 600, three 8-bit components, no chroma subsampling.
It shows the editing window of an invented presentation program ("Lumen
Slides"): a title bar, a ribbon of commands across the top, three slide
thumbnails with short texts down the left side, a large blank white slide in
the middle, a notes bar and a status bar at the bottom.  Text uses Liberation
Sans (Debian package fonts-liberation).

Usage: make_slide.py [OUTPUT]   (default: resources/powerpoint800_600.jpg)
"""

from PIL import Image, ImageDraw

import assetlib

W, H = 800, 600
ACCENT = (26, 116, 126)          # the program's own teal
ACCENT_DARK = (16, 86, 96)
RIBBON = (246, 244, 242)
LINE = (214, 210, 206)
TEXT = (50, 50, 50)
MUTED = (120, 118, 116)
WORKSPACE = (222, 222, 224)


def text(d, xy, s, size=11, fill=TEXT, bold=False, anchor="la"):
    d.text(xy, s, font=assetlib.font(size, bold=bold), fill=fill, anchor=anchor)


def icon(d, x, y, kind, size=22):
    """Small flat command icons drawn from simple shapes."""
    s = size
    if kind == "paste":
        d.rounded_rectangle((x + 3, y + 2, x + s - 3, y + s), 2, fill=(205, 160, 95), outline=(150, 110, 60))
        d.rectangle((x + 7, y, x + s - 7, y + 4), fill=(120, 120, 120))
        d.rectangle((x + 9, y + 8, x + s - 1, y + s + 2), fill=(255, 255, 255), outline=(140, 140, 140))
    elif kind == "cut":
        d.ellipse((x + 2, y + s - 8, x + 8, y + s - 2), outline=(80, 80, 80), width=2)
        d.ellipse((x + s - 8, y + s - 8, x + s - 2, y + s - 2), outline=(80, 80, 80), width=2)
        d.line((x + 6, y + s - 8, x + s - 4, y + 2), fill=(90, 90, 90), width=2)
        d.line((x + s - 6, y + s - 8, x + 4, y + 2), fill=(90, 90, 90), width=2)
    elif kind == "copy":
        d.rectangle((x + 2, y + 2, x + s - 8, y + s - 6), fill=(255, 255, 255), outline=(110, 110, 110))
        d.rectangle((x + 7, y + 6, x + s - 3, y + s - 1), fill=(255, 255, 255), outline=(110, 110, 110))
    elif kind == "newslide":
        d.rectangle((x + 1, y + 3, x + s - 1, y + s - 3), fill=(255, 255, 255), outline=(120, 120, 120))
        d.rectangle((x + 4, y + 6, x + s - 4, y + 9), fill=ACCENT)
        d.ellipse((x + s - 10, y + s - 10, x + s + 2, y + s + 2), fill=(70, 150, 70))
        d.line((x + s - 4, y + s - 8, x + s - 4, y + s), fill=(255, 255, 255), width=2)
        d.line((x + s - 8, y + s - 4, x + s, y + s - 4), fill=(255, 255, 255), width=2)
    elif kind == "layout":
        d.rectangle((x + 1, y + 3, x + s - 1, y + s - 3), fill=(255, 255, 255), outline=(120, 120, 120))
        d.rectangle((x + 4, y + 6, x + s - 4, y + 8), fill=(150, 150, 150))
        d.rectangle((x + 4, y + 10, x + s // 2 - 1, y + s - 6), fill=(200, 200, 200))
        d.rectangle((x + s // 2 + 1, y + 10, x + s - 4, y + s - 6), fill=(200, 200, 200))
    elif kind == "shapes":
        d.rectangle((x + 1, y + 8, x + 11, y + 18), fill=(80, 130, 200))
        d.ellipse((x + 9, y + 2, x + 21, y + 14), fill=(230, 160, 50))
        d.polygon([(x + 12, y + 21), (x + 17, y + 12), (x + 22, y + 21)], fill=(90, 170, 90))
    elif kind == "arrange":
        d.rectangle((x + 2, y + 2, x + 14, y + 14), fill=(120, 160, 210), outline=(70, 100, 150))
        d.rectangle((x + 8, y + 8, x + 20, y + 20), fill=(240, 200, 120), outline=(170, 130, 60))
    elif kind == "find":
        d.ellipse((x + 2, y + 2, x + 14, y + 14), outline=(80, 80, 80), width=2)
        d.line((x + 12, y + 12, x + 20, y + 20), fill=(80, 80, 80), width=3)
    elif kind == "picture":
        d.rectangle((x + 1, y + 3, x + s - 1, y + s - 3), fill=(200, 225, 245), outline=(110, 110, 110))
        d.polygon([(x + 3, y + s - 5), (x + 9, y + 9), (x + 14, y + s - 5)], fill=(70, 140, 80))
        d.ellipse((x + 14, y + 6, x + 19, y + 11), fill=(240, 190, 40))
    elif kind == "play":
        d.rectangle((x + 1, y + 3, x + s - 1, y + s - 3), fill=(255, 255, 255), outline=(120, 120, 120))
        d.polygon([(x + 8, y + 7), (x + 8, y + s - 7), (x + s - 6, y + s // 2)], fill=ACCENT)


def draw_ribbon(d):
    # title bar
    d.rectangle((0, 0, W, 26), fill=ACCENT)
    text(d, (W // 2, 13), "Quarterly review - Lumen Slides", 12, (255, 255, 255), anchor="mm")
    # quick-access glyphs and window buttons
    for i, x in enumerate((10, 28, 46)):
        d.rounded_rectangle((x, 7, x + 12, 19), 2, outline=(210, 240, 244), width=1)
    d.line((W - 66, 13, W - 56, 13), fill=(255, 255, 255), width=1)
    d.rectangle((W - 42, 8, W - 32, 18), outline=(255, 255, 255))
    d.line((W - 18, 8, W - 8, 18), fill=(255, 255, 255), width=1)
    d.line((W - 18, 18, W - 8, 8), fill=(255, 255, 255), width=1)
    # tabs
    d.rectangle((0, 26, W, 48), fill=ACCENT)
    tabs = ["File", "Home", "Insert", "Design", "Transitions", "Animations", "Slide Show", "Review", "View"]
    x = 10
    for t in tabs:
        f = assetlib.font(11)
        w = d.textlength(t, font=f)
        if t == "Home":
            d.rectangle((x - 8, 29, x + w + 8, 48), fill=RIBBON)
            text(d, (x, 33), t, 11, ACCENT_DARK)
        elif t == "File":
            text(d, (x, 33), t, 11, (255, 255, 255), bold=True)
        else:
            text(d, (x, 33), t, 11, (226, 246, 248))
        x += w + 18
    # command area
    d.rectangle((0, 48, W, 126), fill=RIBBON)
    d.line((0, 126, W, 126), fill=LINE)
    groups = []
    # Clipboard
    x0 = 8
    icon(d, x0 + 6, 56, "paste", 26)
    text(d, (x0 + 19, 88), "Paste", 10, anchor="ma")
    icon(d, x0 + 44, 54, "cut", 16)
    text(d, (x0 + 64, 55), "Cut", 10)
    icon(d, x0 + 44, 74, "copy", 16)
    text(d, (x0 + 64, 75), "Copy", 10)
    groups.append((x0, 100, "Clipboard"))
    # Slides
    x0 = 110
    icon(d, x0 + 10, 56, "newslide", 26)
    text(d, (x0 + 23, 88), "New", 10, anchor="ma")
    text(d, (x0 + 23, 100), "Slide", 10, anchor="ma")
    icon(d, x0 + 46, 56, "layout", 20)
    text(d, (x0 + 70, 59), "Layout", 10)
    text(d, (x0 + 70, 77), "Reset", 10, MUTED)
    groups.append((x0, 112, "Slides"))
    # Font
    x0 = 234
    d.rectangle((x0 + 4, 56, x0 + 110, 72), fill=(255, 255, 255), outline=LINE)
    text(d, (x0 + 8, 58), "Liberation Sans", 10)
    d.polygon([(x0 + 101, 62), (x0 + 107, 62), (x0 + 104, 66)], fill=MUTED)
    d.rectangle((x0 + 114, 56, x0 + 144, 72), fill=(255, 255, 255), outline=LINE)
    text(d, (x0 + 119, 58), "28", 10)
    d.polygon([(x0 + 135, 62), (x0 + 141, 62), (x0 + 138, 66)], fill=MUTED)
    bx = x0 + 4
    for label, bold in (("B", True), ("I", False), ("U", False), ("S", False)):
        d.rectangle((bx, 78, bx + 18, 96), outline=(230, 228, 226))
        text(d, (bx + 9, 87), label, 12, TEXT, bold=bold, anchor="mm")
        bx += 22
    d.line((x0 + 70, 94, x0 + 78, 94), fill=TEXT)      # underline of U
    d.rectangle((bx + 4, 80, bx + 20, 92), fill=(255, 255, 255), outline=LINE)
    text(d, (bx + 12, 86), "A", 11, TEXT, bold=True, anchor="mm")
    d.rectangle((bx + 4, 92, bx + 20, 95), fill=(220, 40, 40))
    groups.append((x0, 150, "Font"))
    # Paragraph
    x0 = 392
    for k in range(4):
        bx = x0 + 4 + k * 22
        for r in range(4):
            ln = 12 if r % 2 == 0 else 8
            if k == 1:
                xa = bx + 3 + (12 - ln) // 2
            elif k == 2:
                xa = bx + 3 + (12 - ln)
            else:
                xa = bx + 3
            if k == 3:
                ln = 12
            d.line((xa, 60 + r * 3, xa + ln, 60 + r * 3), fill=TEXT)
    for k in range(3):
        bx = x0 + 4 + k * 22
        d.ellipse((bx + 3, 81, bx + 6, 84), fill=TEXT)
        d.ellipse((bx + 3, 88, bx + 6, 91), fill=TEXT)
        d.line((bx + 9, 82, bx + 16, 82), fill=TEXT)
        d.line((bx + 9, 89, bx + 16, 89), fill=TEXT)
    groups.append((x0, 96, "Paragraph"))
    # Insert and Drawing
    x0 = 496
    icon(d, x0 + 6, 56, "picture", 24)
    text(d, (x0 + 18, 88), "Picture", 10, anchor="ma")
    icon(d, x0 + 48, 56, "shapes", 24)
    text(d, (x0 + 60, 88), "Shapes", 10, anchor="ma")
    icon(d, x0 + 92, 56, "arrange", 24)
    text(d, (x0 + 104, 88), "Arrange", 10, anchor="ma")
    groups.append((x0, 130, "Drawing"))
    # Editing and show
    x0 = 634
    icon(d, x0 + 8, 56, "find", 22)
    text(d, (x0 + 36, 59), "Find", 10)
    text(d, (x0 + 36, 75), "Replace", 10)
    icon(d, x0 + 96, 56, "play", 24)
    text(d, (x0 + 108, 88), "Present", 10, anchor="ma")
    groups.append((x0, 158, "Editing"))
    for gx, gw, label in groups:
        text(d, (gx + gw // 2, 110), label, 9, MUTED, anchor="ma")
        d.line((gx + gw, 54, gx + gw, 120), fill=LINE)


def draw_thumbnails(d):
    d.rectangle((0, 127, 150, 556), fill=(236, 234, 232))
    d.line((150, 127, 150, 556), fill=LINE)
    thumbs = [
        ("Welcome", ["Quarterly review", "Team North"], True),
        ("Agenda", ["Highlights", "Numbers", "Next steps"], False),
        ("Results", ["Sales up 12%", "Costs down 4%", "Two new clients"], False),
    ]
    y = 140
    tw, th = 116, 87
    for n, (title, lines, selected) in enumerate(thumbs, 1):
        x = 24
        text(d, (10, y + 2), str(n), 10, MUTED)
        if selected:
            d.rectangle((x - 3, y - 3, x + tw + 3, y + th + 3), outline=ACCENT, width=2)
        d.rectangle((x, y, x + tw, y + th), fill=(255, 255, 255), outline=(190, 188, 186))
        if n == 1:
            d.rectangle((x + 1, y + 1, x + tw - 1, y + 8), fill=ACCENT)
            text(d, (x + tw // 2, y + 30), title, 12, TEXT, bold=True, anchor="mm")
            text(d, (x + tw // 2, y + 48), lines[0], 8, MUTED, anchor="mm")
            text(d, (x + tw // 2, y + 60), lines[1], 8, MUTED, anchor="mm")
        else:
            text(d, (x + 8, y + 8), title, 10, ACCENT_DARK, bold=True)
            for k, ln in enumerate(lines):
                yy = y + 30 + k * 15
                d.ellipse((x + 9, yy + 3, x + 12, yy + 6), fill=TEXT)
                text(d, (x + 17, yy), ln, 8, TEXT)
        y += th + 28


def draw_workspace(img, d):
    d.rectangle((151, 127, W, 524), fill=WORKSPACE)
    # the large blank slide (4:3) with a soft shadow
    sx0, sy0, sw, sh = 216, 140, 520, 370
    for k in range(5, 0, -1):
        c = 222 - 7 * (6 - k)
        d.rectangle((sx0 + k, sy0 + k, sx0 + sw + k, sy0 + sh + k), fill=(c, c, c + 2))
    d.rectangle((sx0, sy0, sx0 + sw, sy0 + sh), fill=(255, 255, 255), outline=(200, 200, 200))
    # scroll bar
    d.rectangle((786, 127, W, 524), fill=(232, 232, 234))
    d.rectangle((789, 150, 797, 260), fill=(196, 196, 198))
    # notes bar
    d.rectangle((151, 524, W, 556), fill=(250, 250, 250))
    d.line((151, 524, W, 524), fill=LINE)
    text(d, (164, 533), "Click to add notes", 11, MUTED)


def draw_status(d):
    d.rectangle((0, 556, W, 578), fill=(240, 238, 236))
    d.line((0, 556, W, 556), fill=LINE)
    text(d, (10, 561), "Slide 1 of 3", 10, TEXT)
    text(d, (96, 561), "English (UK)", 10, MUTED)
    text(d, (520, 561), "Notes", 10, TEXT)
    d.rectangle((0, 578, W, H), fill=ACCENT)
    text(d, (10, 582), "Ready", 10, (226, 246, 248))
    text(d, (W - 160, 582), "All changes saved", 10, (226, 246, 248))
    # view buttons and zoom slider on the light status strip
    for k in range(3):
        bx = 570 + k * 20
        d.rectangle((bx, 560, bx + 14, 573), outline=MUTED)
    d.rectangle((571, 561, 583, 572), fill=(205, 235, 238))
    d.line((640, 567, 740, 567), fill=MUTED)
    d.rectangle((686, 562, 690, 572), fill=TEXT)
    text(d, (748, 561), "78%", 10, TEXT)


def render():
    img = Image.new("RGB", (W, H), WORKSPACE)
    d = ImageDraw.Draw(img)
    draw_ribbon(d)
    draw_thumbnails(d)
    draw_workspace(img, d)
    draw_status(d)
    return img


def main():
    import numpy as np
    out = assetlib.output_path("powerpoint800_600.jpg")
    assetlib.save_jpeg(out, np.asarray(render()), quality=92)


if __name__ == "__main__":
    main()
