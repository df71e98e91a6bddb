#!/usr/bin/python3
"""Draws the cross-promotion shipped in data/promo/: the list of the maker's games, the
512 x 512 icon sheet (4 x 4 icons of 128 x 128, slot 1 top left) and five full-screen
interstitial pictures (1280 x 720 JPEG): a bold title, a scene, a call to action.

Every picture is drawn here from shapes (Pillow, python3-pil), at twice the size and
scaled down for smooth edges; the titles use the game's own DejaVu Sans Bold.
Usage: draw_promotions.py [OUT_DIR] (default: data/promo next to this script's folder).
"""
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT = os.path.join(ROOT, "data", "fonts", "DejaVuSans-Bold.ttf")
SS = 2  # supersampling

# (package id, name, palette (sky top, sky bottom, ground), scene, emblem colour)
GAMES = [
    ("com.ridgelinegames.tankblitz", "Tank Blitz", ((40, 60, 110), (230, 140, 60), (70, 55, 40)), "tank", (250, 200, 40)),
    ("com.ridgelinegames.skygunner", "Sky Gunner", ((20, 70, 150), (140, 200, 240), (60, 90, 50)), "heli", (240, 80, 50)),
    ("com.ridgelinegames.jetace", "Jet Ace", ((10, 30, 90), (90, 160, 230), (40, 70, 110)), "jet", (90, 230, 255)),
    ("com.ridgelinegames.convoy", "Desert Convoy", ((200, 120, 50), (250, 210, 120), (190, 140, 80)), "truck", (255, 240, 200)),
    ("com.ridgelinegames.nightsniper", "Night Sniper", ((5, 10, 30), (30, 60, 90), (10, 25, 20)), "scope", (120, 255, 120)),
    ("com.ridgelinegames.outpost", "Dead Outpost", ((30, 40, 30), (120, 140, 60), (40, 45, 30)), "zombie", (170, 240, 60)),
    ("com.ridgelinegames.coastguard", "Coast Guard", ((30, 90, 160), (170, 220, 250), (20, 80, 140)), "ship", (255, 255, 255)),
    ("com.ridgelinegames.commando", "Commando Raid", ((60, 20, 20), (220, 80, 40), (50, 30, 25)), "soldier", (255, 210, 60)),
    ("com.ridgelinegames.helirescue", "Heli Rescue", ((250, 140, 70), (255, 220, 150), (120, 90, 70)), "heli", (255, 255, 255)),
    ("com.ridgelinegames.frontline", "Frontline Hero", ((70, 70, 80), (200, 170, 120), (80, 70, 50)), "soldier", (230, 60, 40)),
    ("com.ridgelinegames.borderpatrol", "Border Patrol", ((40, 110, 170), (200, 230, 240), (140, 120, 80)), "truck", (255, 235, 90)),
    ("com.ridgelinegames.artillery", "Artillery Storm", ((80, 40, 60), (250, 120, 80), (60, 40, 40)), "tank", (255, 120, 40)),
    ("com.ridgelinegames.stealthops", "Stealth Ops", ((10, 20, 40), (60, 90, 130), (20, 30, 40)), "scope", (255, 60, 60)),
    ("com.ridgelinegames.airstrike", "Air Strike 3D", ((100, 150, 210), (230, 230, 220), (90, 110, 70)), "jet", (255, 170, 30)),
    ("com.ridgelinegames.bunker", "Bunker Siege", ((50, 50, 50), (160, 150, 130), (70, 65, 55)), "zombie", (255, 90, 40)),
    ("com.ridgeline.sniper", "Ridgeline Sniper", ((30, 40, 80), (255, 160, 70), (40, 35, 45)), "scope", (255, 200, 45)),
]

# The five interstitial promotions: (package id, title, tagline, scene, palette, call to action)
INTERSTITIALS = [
    ("com.ridgelinegames.tankblitz", "TANK BLITZ", "Command the heaviest armour on the front",
     "tank", ((30, 45, 90), (240, 130, 50), (70, 50, 35)), "PLAY NOW"),
    ("com.ridgelinegames.skygunner", "SKY GUNNER", "Rule the skies from the door gun",
     "heli", ((15, 60, 140), (150, 210, 245), (50, 85, 45)), "INSTALL FREE"),
    ("com.ridgelinegames.nightsniper", "NIGHT SNIPER", "One shot. One night. No mistakes.",
     "scope", ((4, 8, 25), (25, 60, 85), (8, 22, 18)), "PLAY FREE"),
    ("com.ridgelinegames.convoy", "DESERT CONVOY", "Drive the supplies through the ambush",
     "truck", ((210, 110, 40), (255, 215, 130), (190, 140, 80)), "DOWNLOAD"),
    ("com.ridgelinegames.jetace", "JET ACE", "Supersonic dogfights over the ocean",
     "jet", ((10, 25, 80), (100, 170, 235), (30, 70, 120)), "PLAY NOW"),
]


def font(size):
    return ImageFont.truetype(FONT, size)


def gradient(w, h, top, bottom):
    column = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        column.putpixel((0, y), tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    return column.resize((w, h))


def darker(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c)


def ridge(draw, w, h, base, amp, colour, seed):
    rnd = random.Random(seed)
    phases = [rnd.uniform(0, 6.28) for _ in range(3)]
    pts = [(0, h)]
    for i in range(0, w + 8, 8):
        x = i / w
        y = base - amp * (0.55 * math.sin(x * 5 + phases[0]) + 0.3 * math.sin(x * 13 + phases[1])
                          + 0.15 * math.sin(x * 31 + phases[2]))
        pts.append((i, y))
    pts.append((w, h))
    draw.polygon(pts, fill=colour)


def sun(img, cx, cy, r, colour):
    glow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    g = ImageDraw.Draw(glow)
    for k in range(6, 0, -1):
        rr = r * (1 + k * 0.45)
        g.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=colour + (int(22 + 6 * (6 - k)),))
    g.ellipse((cx - r, cy - r, cx + r, cy + r), fill=colour + (255,))
    glow = glow.filter(ImageFilter.GaussianBlur(r * 0.15))
    img.paste(glow, (0, 0), glow)


# Silhouettes: each draws into `d` around (x, y) at scale s (a unit of about 100 pixels).
def tank(d, x, y, s, c, hi):
    d.rounded_rectangle((x - 95 * s, y - 5 * s, x + 95 * s, y + 35 * s), radius=18 * s, fill=darker(c, 0.8))
    for i in range(6):
        cx = x - 75 * s + i * 30 * s
        d.ellipse((cx - 13 * s, y + 5 * s, cx + 13 * s, y + 31 * s), fill=darker(c, 0.5))
        d.ellipse((cx - 6 * s, y + 12 * s, cx + 6 * s, y + 24 * s), fill=darker(c, 1.3))
    d.polygon([(x - 85 * s, y - 5 * s), (x + 90 * s, y - 5 * s), (x + 70 * s, y - 35 * s), (x - 70 * s, y - 35 * s)], fill=c)
    d.rounded_rectangle((x - 45 * s, y - 70 * s, x + 35 * s, y - 30 * s), radius=12 * s, fill=darker(c, 1.15))
    d.rectangle((x + 30 * s, y - 58 * s, x + 150 * s, y - 46 * s), fill=darker(c, 1.1))
    d.rectangle((x + 140 * s, y - 62 * s, x + 158 * s, y - 42 * s), fill=darker(c, 0.9))
    d.rectangle((x - 40 * s, y - 66 * s, x + 30 * s, y - 60 * s), fill=hi)


def heli(d, x, y, s, c, hi):
    d.ellipse((x - 70 * s, y - 35 * s, x + 50 * s, y + 35 * s), fill=c)
    d.polygon([(x + 30 * s, y - 15 * s), (x + 150 * s, y - 8 * s), (x + 150 * s, y + 4 * s), (x + 30 * s, y + 18 * s)], fill=c)
    d.polygon([(x + 135 * s, y - 8 * s), (x + 160 * s, y - 45 * s), (x + 168 * s, y - 45 * s), (x + 152 * s, y)], fill=c)
    d.ellipse((x - 62 * s, y - 26 * s, x - 15 * s, y + 8 * s), fill=hi)
    d.rectangle((x - 8 * s, y - 52 * s, x + 4 * s, y - 34 * s), fill=darker(c, 0.7))
    d.rounded_rectangle((x - 150 * s, y - 58 * s, x + 140 * s, y - 50 * s), radius=4 * s, fill=darker(c, 0.6))
    d.line((x - 50 * s, y + 48 * s, x + 40 * s, y + 48 * s), fill=darker(c, 0.6), width=int(7 * s))
    d.line((x - 30 * s, y + 30 * s, x - 35 * s, y + 48 * s), fill=darker(c, 0.6), width=int(6 * s))
    d.line((x + 20 * s, y + 30 * s, x + 25 * s, y + 48 * s), fill=darker(c, 0.6), width=int(6 * s))


def jet(d, x, y, s, c, hi):
    d.polygon([(x - 150 * s, y), (x - 110 * s, y - 14 * s), (x + 110 * s, y - 12 * s), (x + 135 * s, y), (x + 110 * s, y + 12 * s), (x - 110 * s, y + 14 * s)], fill=c)
    d.polygon([(x - 20 * s, y - 8 * s), (x + 55 * s, y - 8 * s), (x - 30 * s, y - 95 * s), (x - 60 * s, y - 95 * s)], fill=darker(c, 0.85))
    d.polygon([(x - 20 * s, y + 8 * s), (x + 55 * s, y + 8 * s), (x - 30 * s, y + 95 * s), (x - 60 * s, y + 95 * s)], fill=darker(c, 0.75))
    d.polygon([(x + 85 * s, y - 10 * s), (x + 120 * s, y - 10 * s), (x + 105 * s, y - 55 * s), (x + 92 * s, y - 55 * s)], fill=darker(c, 0.85))
    d.ellipse((x - 110 * s, y - 12 * s, x - 60 * s, y + 4 * s), fill=hi)
    d.polygon([(x + 135 * s, y - 6 * s), (x + 190 * s, y - 2 * s), (x + 190 * s, y + 2 * s), (x + 135 * s, y + 6 * s)], fill=(255, 170, 40))


def truck(d, x, y, s, c, hi):
    d.rounded_rectangle((x - 130 * s, y - 70 * s, x + 30 * s, y + 20 * s), radius=8 * s, fill=c)
    d.polygon([(x + 30 * s, y - 50 * s), (x + 90 * s, y - 50 * s), (x + 120 * s, y - 15 * s), (x + 120 * s, y + 20 * s), (x + 30 * s, y + 20 * s)], fill=darker(c, 1.15))
    d.polygon([(x + 45 * s, y - 42 * s), (x + 85 * s, y - 42 * s), (x + 105 * s, y - 18 * s), (x + 45 * s, y - 18 * s)], fill=hi)
    for cx in (x - 95 * s, x - 40 * s, x + 80 * s):
        d.ellipse((cx - 24 * s, y + 2 * s, cx + 24 * s, y + 50 * s), fill=(25, 25, 25))
        d.ellipse((cx - 10 * s, y + 16 * s, cx + 10 * s, y + 36 * s), fill=(150, 150, 150))
    for i in range(4):
        d.line((x - 120 * s + i * 40 * s, y - 65 * s, x - 120 * s + i * 40 * s, y + 15 * s), fill=darker(c, 0.8), width=int(4 * s))


def scope(d, x, y, s, c, hi):
    r = 95 * s
    d.ellipse((x - r - 14 * s, y - r - 14 * s, x + r + 14 * s, y + r + 14 * s), outline=(20, 20, 20), width=int(18 * s))
    d.ellipse((x - r, y - r, x + r, y + r), outline=hi, width=int(4 * s))
    d.line((x - r, y, x - 18 * s, y), fill=hi, width=int(4 * s))
    d.line((x + 18 * s, y, x + r, y), fill=hi, width=int(4 * s))
    d.line((x, y - r, x, y - 18 * s), fill=hi, width=int(4 * s))
    d.line((x, y + 18 * s, x, y + r), fill=hi, width=int(4 * s))
    for k in (1, 2, 3):
        d.line((x - 8 * s, y + k * 22 * s, x + 8 * s, y + k * 22 * s), fill=hi, width=int(3 * s))
    d.ellipse((x - 5 * s, y - 5 * s, x + 5 * s, y + 5 * s), fill=(255, 40, 40))


def zombie(d, x, y, s, c, hi):
    d.polygon([(x - 40 * s, y + 120 * s), (x - 30 * s, y - 10 * s), (x + 30 * s, y - 10 * s), (x + 40 * s, y + 120 * s)], fill=c)
    d.ellipse((x - 38 * s, y - 80 * s, x + 38 * s, y - 4 * s), fill=darker(c, 1.2))
    d.ellipse((x - 22 * s, y - 56 * s, x - 6 * s, y - 40 * s), fill=hi)
    d.ellipse((x + 6 * s, y - 56 * s, x + 22 * s, y - 40 * s), fill=hi)
    d.line((x - 30 * s, y + 5 * s, x - 110 * s, y - 15 * s), fill=darker(c, 1.1), width=int(20 * s))
    d.line((x + 30 * s, y + 5 * s, x + 110 * s, y - 25 * s), fill=darker(c, 1.1), width=int(20 * s))
    d.rectangle((x - 14 * s, y - 26 * s, x + 14 * s, y - 18 * s), fill=(40, 10, 10))


def ship(d, x, y, s, c, hi):
    d.polygon([(x - 160 * s, y - 20 * s), (x + 170 * s, y - 20 * s), (x + 130 * s, y + 30 * s), (x - 140 * s, y + 30 * s)], fill=c)
    d.rectangle((x - 80 * s, y - 60 * s, x + 40 * s, y - 20 * s), fill=darker(c, 1.15))
    d.rectangle((x - 40 * s, y - 95 * s, x + 10 * s, y - 60 * s), fill=darker(c, 1.25))
    d.line((x - 15 * s, y - 95 * s, x - 15 * s, y - 140 * s), fill=darker(c, 0.8), width=int(5 * s))
    d.rectangle((x + 70 * s, y - 38 * s, x + 150 * s, y - 30 * s), fill=darker(c, 0.8))
    d.rectangle((x - 70 * s, y - 50 * s, x + 30 * s, y - 40 * s), fill=hi)
    d.rectangle((x - 160 * s, y + 30 * s, x + 170 * s, y + 40 * s), fill=(240, 250, 255))


def soldier(d, x, y, s, c, hi):
    d.ellipse((x - 20 * s, y - 120 * s, x + 20 * s, y - 80 * s), fill=darker(c, 1.2))
    d.pieslice((x - 26 * s, y - 128 * s, x + 26 * s, y - 84 * s), 180, 360, fill=darker(c, 0.8))
    d.polygon([(x - 35 * s, y - 80 * s), (x + 35 * s, y - 80 * s), (x + 30 * s, y + 10 * s), (x - 30 * s, y + 10 * s)], fill=c)
    d.polygon([(x - 30 * s, y + 10 * s), (x - 5 * s, y + 10 * s), (x - 15 * s, y + 110 * s), (x - 40 * s, y + 110 * s)], fill=darker(c, 0.8))
    d.polygon([(x + 5 * s, y + 10 * s), (x + 30 * s, y + 10 * s), (x + 40 * s, y + 110 * s), (x + 15 * s, y + 110 * s)], fill=darker(c, 0.8))
    d.line((x - 60 * s, y - 45 * s, x + 130 * s, y - 60 * s), fill=(30, 30, 30), width=int(12 * s))
    d.rectangle((x - 25 * s, y - 60 * s, x + 20 * s, y - 45 * s), fill=darker(c, 0.7))
    d.polygon([(x + 128 * s, y - 62 * s), (x + 150 * s, y - 66 * s), (x + 150 * s, y - 56 * s)], fill=hi)


SCENES = {"tank": tank, "heli": heli, "jet": jet, "truck": truck, "scope": scope,
          "zombie": zombie, "ship": ship, "soldier": soldier}


def scene_picture(w, h, palette, kind, seed, emblem, focus):
    """A sky, two ridges, ground and the scene's silhouette at `focus` (fractions of w, h)."""
    top, bottom, ground = palette
    img = gradient(w, h, top, bottom).convert("RGBA")
    rnd = random.Random(seed)
    sun(img, int(w * rnd.uniform(0.15, 0.35)), int(h * rnd.uniform(0.22, 0.4)), int(h * 0.09), darker(bottom, 1.25))
    d = ImageDraw.Draw(img)
    ridge(d, w, h, h * 0.62, h * 0.10, darker(ground, 1.35), seed)
    ridge(d, w, h, h * 0.74, h * 0.06, ground, seed + 1)
    fx, fy, fs = focus
    SCENES[kind](d, int(w * fx), int(h * fy), h * fs, darker(ground, 0.55) if kind != "scope" else ground, emblem)
    return img


def outlined_text(d, xy, text, size, fill, outline=(0, 0, 0), anchor="mm", stroke=None):
    f = font(size)
    d.text(xy, text, font=f, fill=fill, anchor=anchor, stroke_width=stroke or max(2, size // 12), stroke_fill=outline)


def rounded_mask(size, radius):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, size[0] - 1, size[1] - 1), radius=radius, fill=255)
    return m


def icon(game, seed):
    pkg, name, palette, kind, emblem = game
    n = 128 * SS
    pic = scene_picture(n, n, palette, kind, seed, emblem, (0.5, 0.58, 0.0032))
    d = ImageDraw.Draw(pic)
    # The game's initials on a band at the bottom, as store icons carry.
    band = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    ImageDraw.Draw(band).rectangle((0, int(n * 0.76), n, n), fill=(0, 0, 0, 150))
    pic = Image.alpha_composite(pic, band)
    d = ImageDraw.Draw(pic)
    words = name.upper().split()
    size = int(n * 0.15)
    while size > 8 and font(size).getlength(words[0]) > n * 0.86:
        size -= 1
    outlined_text(d, (n // 2, int(n * 0.88)), words[0], size, emblem)
    back = Image.new("RGBA", (n, n), (18, 22, 28, 255))
    back.paste(pic, (0, 0), rounded_mask((n, n), int(n * 0.18)))
    ImageDraw.Draw(back).rounded_rectangle((2, 2, n - 3, n - 3), radius=int(n * 0.18), outline=(255, 255, 255), width=SS * 2)
    return back.convert("RGB").resize((128, 128), Image.LANCZOS)


def interstitial(entry, seed):
    pkg, title, tagline, kind, palette, action = entry
    w, h = 1280 * SS, 720 * SS
    pic = scene_picture(w, h, palette, kind, seed, (255, 220, 60), (0.68, 0.70, 0.0027))
    d = ImageDraw.Draw(pic)
    # Smoke and fire in the distance behind the scene.
    rnd = random.Random(seed)
    for _ in range(4):
        cx, cy = rnd.uniform(0.45, 0.95) * w, rnd.uniform(0.52, 0.62) * h
        for k in range(5, 0, -1):
            r = k * 14 * SS
            d.ellipse((cx - r, cy - r * 2.2, cx + r, cy), fill=(60 + 10 * k, 55 + 8 * k, 50 + 6 * k))
        d.ellipse((cx - 16 * SS, cy - 18 * SS, cx + 16 * SS, cy + 6 * SS), fill=(255, 150, 40))
    pic = pic.filter(ImageFilter.GaussianBlur(1.2 * SS))
    d = ImageDraw.Draw(pic)
    SCENES[kind](d, int(w * 0.68), int(h * 0.70), h * 0.0027, darker(palette[2], 0.45) if kind != "scope" else palette[2], (255, 220, 60))
    # A dark wedge on the left for the words.
    shade = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(shade).polygon([(0, 0), (int(w * 0.52), 0), (int(w * 0.40), h), (0, h)], fill=(0, 0, 0, 130))
    pic = Image.alpha_composite(pic, shade)
    d = ImageDraw.Draw(pic)
    d.rounded_rectangle((80 * SS, 70 * SS, 330 * SS, 112 * SS), radius=20 * SS, fill=(230, 50, 40))
    outlined_text(d, (205 * SS, 91 * SS), "NEW GAME", 26 * SS, (255, 255, 255), stroke=0)
    size = 104 * SS if len(title) <= 10 else 86 * SS
    outlined_text(d, (80 * SS, 200 * SS), title, size, (255, 214, 50), anchor="lm", stroke=6 * SS)
    outlined_text(d, (84 * SS, 290 * SS), tagline, 30 * SS, (255, 255, 255), anchor="lm", stroke=2 * SS)
    # Stars and a rating, as a store page shows.
    for i in range(5):
        cx, cy, r = (100 + i * 46) * SS, 360 * SS, 18 * SS
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = r if k % 2 == 0 else r * 0.45
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        d.polygon(pts, fill=(255, 200, 40), outline=(90, 60, 0))
    outlined_text(d, (340 * SS, 360 * SS), "TOP RATED ACTION", 24 * SS, (235, 235, 235), anchor="lm", stroke=2 * SS)
    # The call to action: a big green button with a shadow.
    bx, by, bw, bh = 80 * SS, 560 * SS, 420 * SS, 100 * SS
    d.rounded_rectangle((bx + 6 * SS, by + 8 * SS, bx + bw + 6 * SS, by + bh + 8 * SS), radius=50 * SS, fill=(0, 0, 0))
    d.rounded_rectangle((bx, by, bx + bw, by + bh), radius=50 * SS, fill=(40, 190, 70), outline=(255, 255, 255), width=4 * SS)
    outlined_text(d, (bx + bw // 2, by + bh // 2), action, 46 * SS, (255, 255, 255), outline=(10, 80, 25), stroke=3 * SS)
    outlined_text(d, (bx, 470 * SS), "FREE ON THE STORE", 26 * SS, (200, 230, 255), anchor="lm", stroke=2 * SS)
    return pic.convert("RGB").resize((1280, 720), Image.LANCZOS)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "promo")
    os.makedirs(out, exist_ok=True)
    sheet = Image.new("RGB", (512, 512), (10, 12, 16))
    for k, game in enumerate(GAMES):
        sheet.paste(icon(game, 100 + k), ((k % 4) * 128, (k // 4) * 128))
    sheet.save(os.path.join(out, "icons.jpg"), quality=90)
    for n, entry in enumerate(INTERSTITIALS, start=1):
        interstitial(entry, 200 + n).save(os.path.join(out, "interstitial%d.jpg" % n), quality=86)
    # 16 pairs (one a line), then the five interstitial ids: picture 1's is the fifth from last.
    lines = ["%s,%s," % (pkg, name) for pkg, name, *_ in GAMES]
    lines.append(",\n".join(e[0] for e in INTERSTITIALS))
    with open(os.path.join(out, "games.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
