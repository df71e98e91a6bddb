#!/usr/bin/env python3
# Generates data/mission_map.json, data/environments.json and data/levels.json.
# The terrain formula here mirrors src/level/MissionTerrain.cpp; `ridgeline validate` is the real check.
import json, math, random
import os
OUT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data') + '/'
MAP = {
 "size": [400, 400],
 "baseHeight": 0,
 "undulation": {"amplitude": 1.2, "wavelength": 80},
 "hills": [
  {"x": 0, "z": 175, "height": 36, "radius": 34},
  {"x": -175, "z": -10, "height": 32, "radius": 32},
  {"x": -178, "z": -158, "height": 30, "radius": 30},
  {"x": 172, "z": -172, "height": 34, "radius": 32},
  {"x": 70, "z": 40, "height": 9, "radius": 30},
  {"x": -60, "z": 60, "height": 7, "radius": 28},
  {"x": 40, "z": -110, "height": 8, "radius": 25},
  {"x": 150, "z": 100, "height": 14, "radius": 30},
  {"x": -130, "z": 150, "height": 12, "radius": 28},
  {"x": -20, "z": -60, "height": -3, "radius": 35}
 ],
 "flatAreas": [
  {"name": "Village", "x": 0, "z": 0, "radius": 32, "blend": 20},
  {"name": "Depot", "x": 95, "z": 75, "radius": 22, "blend": 15},
  {"name": "Farm", "x": -85, "z": -75, "radius": 22, "blend": 15},
  {"name": "Checkpoint", "x": 100, "z": -70, "radius": 18, "blend": 15},
  {"name": "Outpost", "x": -75, "z": 95, "radius": 18, "blend": 15}
 ],
 "buildings": []
}
POSTS = []
for hi, yaw, name in [(0, -175.0, "North ridge"), (1, 91.056, "West hill"), (2, 80.058, "South-west knoll"), (3, -35.0, "South-east crag")]:
  hl = MAP["hills"][hi]; a = math.radians(yaw)
  px = round(hl["x"] + math.sin(a) * 1.0 * hl["radius"], 1); pz = round(hl["z"] + math.cos(a) * 1.0 * hl["radius"], 1)
  POSTS.append((name, (px, pz), yaw))
  MAP["flatAreas"].append({"name": name + " post", "x": px, "z": pz, "radius": 3, "blend": 6})
B = [
 ("Village house A", -12, -10, 10, 8, 6, 0), ("Village house B", 14, -12, 8, 8, 5, 10),
 ("Village house C", -14, 14, 9, 7, 4, -5), ("Village hall", 15, 15, 12, 6, 7, 0),
 ("Village shed", 0, -24, 6, 6, 4, 45), ("Village well house", -24, 2, 5, 5, 3, 0),
 ("Depot warehouse", 88, 68, 12, 8, 6, 0), ("Depot office", 103, 70, 8, 6, 5, 0),
 ("Depot garage", 90, 84, 10, 6, 4, 0), ("Depot tower", 104, 84, 6, 6, 8, 0),
 ("Farm house", -92, -80, 10, 7, 5, 15), ("Farm barn", -78, -82, 8, 8, 6, 15),
 ("Farm shed", -90, -66, 6, 5, 3, 15), ("Farm silo", -76, -67, 7, 5, 4, 0),
 ("Checkpoint hut", 94, -74, 6, 4, 3, 0), ("Checkpoint barracks", 106, -66, 8, 5, 4, 0),
 ("Checkpoint tower", 100, -60, 6, 6, 9, 0),
 ("Outpost bunker", -82, 90, 8, 6, 4, -20), ("Outpost hut", -68, 100, 6, 6, 5, -20),
 ("Outpost store", -74, 84, 5, 4, 3, -20),
]
for n, x, z, w, d, h, y in B:
  MAP["buildings"].append({"name": n, "x": x, "z": z, "width": w, "depth": d, "height": h, "yaw": y})

def hills(x, z):
  h = MAP["baseHeight"]
  for hl in MAP["hills"]:
    dx, dz = x - hl["x"], z - hl["z"]
    h += hl["height"] * math.exp(-(dx*dx + dz*dz) / (2 * hl["radius"]**2))
  a = MAP["undulation"]["amplitude"]; w = MAP["undulation"]["wavelength"]
  h += a * math.sin(2*math.pi*x/w) * math.cos(2*math.pi*z/(1.37*w))
  return h
FL = [hills(f["x"], f["z"]) for f in MAP["flatAreas"]]
def height(x, z):
  h = hills(x, z)
  for i, f in enumerate(MAP["flatAreas"]):
    d = math.hypot(x - f["x"], z - f["z"])
    t = min(1, max(0, (f["radius"] + f["blend"] - d) / f["blend"]))
    w = t*t*(3-2*t)
    h += (FL[i] - h) * w
  return h
def slope(x, z):
  e = 0.5
  gx = (height(x+e, z) - height(x-e, z)) / (2*e); gz = (height(x, z+e) - height(x, z-e)) / (2*e)
  return math.degrees(math.atan(math.hypot(gx, gz)))
def local(b, x, z):
  yw = math.radians(b["yaw"]); c, s = math.cos(yw), math.sin(yw)
  dx, dz = x - b["x"], z - b["z"]
  return dx*c - dz*s, dx*s + dz*c
def building_at(x, z, m):
  for b in MAP["buildings"]:
    lx, lz = local(b, x, z)
    if abs(lx) <= b["width"]/2 + m and abs(lz) <= b["depth"]/2 + m: return b
  return None
def los(a, b):
  L = math.dist(a, b); s = 1.5
  while s < L - 1.5:
    t = s / L; p = [a[i] + (b[i]-a[i])*t for i in range(3)]
    if p[1] < height(p[0], p[2]) + 0.3: return False
    for bd in MAP["buildings"]:
      lx, lz = local(bd, p[0], p[2])
      if abs(lx) <= bd["width"]/2 + 0.5 and abs(lz) <= bd["depth"]/2 + 0.5 and p[1] <= height(bd["x"], bd["z"]) + bd["height"] + 0.5: return False
    s += 0.5
  return True
def ok_ground(x, z, clear=2.0):
  return abs(x) <= 190 and abs(z) <= 190 and building_at(x, z, clear) is None and slope(x, z) <= 28
def pt(x, z, yaw=0.0, **kw):
  d = {"x": round(x, 1), "z": round(z, 1), "yaw": round(yaw, 1)}
  d.update(kw); return d
def yaw_to(a, b):
  return math.degrees(math.atan2(b[0]-a[0], b[1]-a[1]))
def spread(rng, cands, n, sep):
  out = []
  for c in cands:
    if all(math.hypot(c[0]-o[0], c[1]-o[1]) >= sep for o in out): out.append(c)
    if len(out) == n: break
  return out

def sniper_set(name, post, yaw, n, seed):
  rng = random.Random(seed)
  eye = (post[0], height(*post) + 1.6 - 0.1, post[1])
  pts = []
  dists = [65 + (340-65) * i / (n-1) for i in range(n)]
  for d in dists:
    for _ in range(400):
      ang = math.radians(yaw + rng.uniform(-40, 40)); dd = d + rng.uniform(-8, 8)
      x, z = round(post[0] + math.sin(ang)*dd, 1), round(post[1] + math.cos(ang)*dd, 1)
      if not ok_ground(x, z): continue
      tgt = (x, height(x, z) + 1.2 - 0.2, z)
      if math.dist(eye, tgt) > 390 or math.dist(eye, tgt) < 45: continue
      if not los(eye, tgt): continue
      if any(math.hypot(x-p[0], z-p[1]) < 10 for p in pts): continue
      pts.append((x, z)); break
    else:
      raise SystemExit("no sniper point for %s at %s" % (name, d))
  return {"Name": name, "PlayerSpawningPoint": pt(post[0], post[1], yaw),
          "EnemiesSpawningPoints": [pt(x, z, yaw_to((x, z), post)) for x, z in pts]}

def ring(rng, centre, rmin, rmax, n, sep, face=None, clear=2.0):
  out = []
  for _ in range(20000):
    a = rng.uniform(0, 2*math.pi); r = math.sqrt(rng.uniform(rmin**2, rmax**2))
    x, z = centre[0] + math.cos(a)*r, centre[1] + math.sin(a)*r
    if not ok_ground(x, z, clear): continue
    if any(math.hypot(x-o[0], z-o[1]) < sep for o in out): continue
    out.append((x, z))
    if len(out) == n: break
  if len(out) < n: raise SystemExit("ring short %s" % (centre,))
  f = face or centre
  return [pt(x, z, yaw_to((x, z), f)) for x, z in out]

def cone(rng, post, yaw, dmin, dmax, n, sep, width=50, clear=2.0):
  out = []
  for _ in range(20000):
    ang = math.radians(yaw + rng.uniform(-width, width)); d = rng.uniform(dmin, dmax)
    x, z = post[0] + math.sin(ang)*d, post[1] + math.cos(ang)*d
    if not ok_ground(x, z, clear): continue
    if any(math.hypot(x-o[0], z-o[1]) < sep for o in out): continue
    out.append((x, z))
    if len(out) == n: break
  if len(out) < n: raise SystemExit("cone short %s" % (post,))
  return [pt(x, z, yaw_to((x, z), post)) for x, z in out]

def grow(rng, n):
  # each new point lies 20-65 m from one already placed, so every point has a near neighbour
  out = [(rng.uniform(-40, 40), rng.uniform(-40, 40))]
  while not ok_ground(*out[0]): out = [(rng.uniform(-40, 40), rng.uniform(-40, 40))]
  for _ in range(50000):
    if len(out) == n: break
    b = out[rng.randrange(len(out))]; a = rng.uniform(0, 2*math.pi); r = rng.uniform(20, 65)
    x, z = round(b[0] + math.cos(a)*r, 1), round(b[1] + math.sin(a)*r, 1)
    if not ok_ground(x, z) or any(math.hypot(x-o[0], z-o[1]) < 22 for o in out): continue
    out.append((x, z))
  return [pt(x, z, yaw_to((x, z), (0, 0))) for x, z in out]

def gunner_set(name, post, yaw, seed):
  rng = random.Random(seed)
  heli = []
  for p in cone(rng, post, yaw, 150, 220, 3, 40, 35, 4):
    heli.append(dict(p, y=round(height(p["x"], p["z"]) + 35, 1)))
  return {"Name": name, "PlayerSpawningPoint": pt(post[0], post[1], yaw),
          "EnemiesSpawningPoints": cone(rng, post, yaw, 40, 200, 12, 12),
          "HumveeSpawningPoints": cone(rng, post, yaw, 120, 200, 3, 25, 40, 5),
          "HeliSpawningPoints": heli,
          "TankSpawningPoints": cone(rng, post, yaw, 140, 210, 3, 25, 40, 6)}

def firing_positions(rng, per_post=6):
  # The campaign's respawn points: for every sniper post, a few other places on its hill
  # overlooking the same field (the post's soldiers mostly in sight, none of them close),
  # so a player who comes back is back in the fight as a sniper.
  out = []
  for (name, post, yaw), sset in zip(POSTS, envs["SpawningInfoSniper"]):
    enemies = [(q["x"], q["z"]) for q in sset["EnemiesSpawningPoints"]]
    base = height(*post)
    found = []
    for _ in range(4000):
      if len(found) == per_post: break
      a = math.radians(yaw + 180 + rng.uniform(-100, 100)); r = rng.uniform(10, 40)
      x, z = round(post[0] + math.sin(a)*r, 1), round(post[1] + math.cos(a)*r, 1)
      if not ok_ground(x, z, 3) or height(x, z) < base - 8: continue
      if any(math.hypot(x-f[0], z-f[1]) < 9 for f in found): continue
      if min(math.hypot(x-e[0], z-e[1]) for e in enemies) < 45: continue
      eye = (x, height(x, z) + 1.5, z)
      seen = sum(los(eye, (e[0], height(*e) + 1.0, e[1])) for e in enemies)
      if seen * 2 < len(enemies): continue
      found.append((x, z))
    if len(found) < per_post: raise SystemExit("no firing positions round %s" % name)
    out += [pt(x, z, yaw) for x, z in found]
  return out

envs = {
 "Environments": ["Environment_Desert", "Environment_Forest", "Environment_Harbour",
                  "Environment_Snow", "Environment_NightPort", "Environment_Jungle"],
 "EnvironmentsSPawningpoints": [],
 "SpawningInfoAssault": [],
 "SpawningInfoSniper": [
  *[sniper_set(n, p, y, 14, 11 + i) for i, (n, p, y) in enumerate(POSTS)],
 ],
 "SpawningInfoGunner": [
  gunner_set("North slope gun", (0, 130), 180.0, 21),
  gunner_set("Depot roof gun", (120, 130), 180.0, 22),
  gunner_set("Outpost gun", (-100, 140), 180.0, 23),
  gunner_set("East ridge gun", (160, 40), 240.0, 24),
 ],
}
for i, (name, c) in enumerate([("Village streets", (0, 0)), ("Depot yard", (95, 75)), ("Farm fields", (-85, -75)), ("Checkpoint road", (100, -70))]):
  rng = random.Random(31 + i)
  envs["SpawningInfoAssault"].append({"Name": name, "EnemiesSpawningPoints": ring(rng, c, 8, 90, 16, 14)})

for e in range(3):
  rng = random.Random(41 + e)
  stations = []
  for g, (sp, yaw) in enumerate([((-30, 60), 180.0), ((60, -30), 300.0)]):
    sp = (sp[0] + 10*e, sp[1] - 5*e)
    stations.append({"Name": "Gun station %d" % (g+1), "Point": pt(sp[0], sp[1], yaw),
                     "MyEnemiesSpawningPoints": cone(rng, sp, yaw, 30, 120, 10, 10, 60)})
  # The classic flow's foot-wave points, kept off the sniper posts' hills, then the
  # campaign's respawn points round each post.
  classic = [q for q in grow(rng, 30)
             if all(math.hypot(q["x"] - p[0], q["z"] - p[1]) > 60 for _, p, _ in POSTS)][:24]
  classic += firing_positions(random.Random(51 + e))
  snipers = []
  for hl in MAP["hills"][:4] + MAP["hills"][7:9]:
    snipers += ring(rng, (hl["x"], hl["z"]), 4, 18, 1 if e else 2, 6, face=(0, 0))
  envs["EnvironmentsSPawningpoints"].append({
    "Gunners": stations,
    "SpawiningPoints": classic,
    "SniperSpawningPoints": snipers[:8],
    "SpawiningPointsPlayerTdm": [dict(p, yaw=0.0) for p in ring(rng, (0, -140), 0, 40, 8, 10)],
    "SpawningPointsEnemyTdm": [dict(p, yaw=180.0) for p in ring(rng, (0, 115), 0, 40, 8, 10)],
    "SpawningPointsSniperEnemyTdm": ring(rng, (0, 168), 3, 20, 2, 6, face=(0, -140)) + ring(rng, (150, 100), 3, 20, 2, 6, face=(0, -140)),
    "ifScniperAllowed": e != 2,
  })

# The snow village, the night port and the jungle camp stand on the same ground as the
# first three and take their points: checked sets, placed anew by each variant's props.
for e in range(3, len(envs["Environments"])):
  envs["EnvironmentsSPawningpoints"].append(json.loads(json.dumps(envs["EnvironmentsSPawningpoints"][e - 3])))

# The light and colours of each place: the map's own (also the look of a variant without
# one), each environment variant's, and the menu's valley ("Showcase"). Colours are
# [r, g, b] from 0 to 1; the tints multiply the ground's and the buildings' colours (0-3);
# the sun's pitch (0-90, down from the horizon) and yaw give the way its light travels.
def look(zenith, horizon, ground, ambient, fog, fog_start, fog_end, sun_pitch, sun_yaw, sun_color, sun_intensity,
         ground_tint=(1, 1, 1), wall_tint=(1, 1, 1), roof_tint=(1, 1, 1), snow=0):
  extra = {"snow": snow} if snow else {}
  return {**extra, "skyZenith": list(zenith), "skyHorizon": list(horizon), "skyGround": list(ground), "ambient": list(ambient),
          "fogColor": list(fog), "fogStart": fog_start, "fogEnd": fog_end,
          "sunPitch": sun_pitch, "sunYaw": sun_yaw, "sunColor": list(sun_color), "sunIntensity": sun_intensity,
          "groundTint": list(ground_tint), "wallTint": list(wall_tint), "roofTint": list(roof_tint)}
envs["Looks"] = {
  # Haze that swallows the far edge of the map but leaves a sniper's 200 m targets readable.
  "Mission map": look((0.22, 0.42, 0.74), (0.76, 0.80, 0.84), (0.46, 0.45, 0.40), (0.38, 0.41, 0.48),
                      (0.76, 0.80, 0.84), 120, 650, 40, 30, (1.0, 0.94, 0.82), 1.05),
  # A desert town at midday: sunlight thrown back off the sand, and a thin dusty haze (the
  # midday air is clear enough for the far targets).
  "Environment_Desert": look((0.26, 0.48, 0.80), (0.88, 0.83, 0.70), (0.62, 0.52, 0.38), (0.56, 0.52, 0.46),
                             (0.88, 0.83, 0.70), 160, 900, 66, 200, (1.0, 0.96, 0.86), 1.1,
                             (1.45, 1.08, 1.2), (1.12, 1.0, 0.8), (1.45, 1.85, 1.95)),
  # A forest ridge under cloud: the light comes from all round, more ambient and a weak grey sun.
  "Environment_Forest": look((0.50, 0.54, 0.58), (0.70, 0.73, 0.74), (0.32, 0.35, 0.30), (0.52, 0.55, 0.56),
                             (0.66, 0.70, 0.70), 80, 580, 55, -60, (0.84, 0.88, 0.92), 0.55,
                             (0.78, 1.02, 0.74), (0.86, 0.86, 0.84), (0.75, 0.95, 1.05)),
  # A harbour at dusk: sea haze that starts close but thickens slowly, so the far quays still show.
  "Environment_Harbour": look((0.17, 0.21, 0.42), (0.95, 0.62, 0.42), (0.30, 0.24, 0.24), (0.42, 0.37, 0.44),
                              (0.86, 0.58, 0.46), 40, 950, 11, 100, (1.0, 0.62, 0.36), 1.0,
                              (0.95, 0.92, 0.88), (1.0, 0.95, 0.92), (0.9, 0.9, 1.0)),
  # A mountain village under snow: a pale low sun through thin cloud, the light thrown
  # back off the snow, cold haze in the valleys.
  "Environment_Snow": look((0.46, 0.58, 0.76), (0.84, 0.88, 0.93), (0.80, 0.82, 0.86), (0.62, 0.66, 0.74),
                           (0.82, 0.86, 0.91), 70, 620, 18, 150, (1.0, 0.95, 0.88), 0.85,
                           (1.0, 1.0, 1.0), (0.95, 0.92, 0.9), (1, 1, 1), 0.9),
  # An industrial port at night: a dark blue sky, moonlight from high up, the floodlights
  # and lamps doing the rest; the haze stays far off so a target shows against the dark.
  "Environment_NightPort": look((0.02, 0.03, 0.08), (0.10, 0.13, 0.22), (0.05, 0.05, 0.07), (0.20, 0.23, 0.33),
                                (0.08, 0.10, 0.17), 120, 800, 50, 220, (0.55, 0.65, 0.90), 0.55,
                                (0.62, 0.66, 0.74), (0.7, 0.72, 0.8), (0.6, 0.62, 0.72)),
  # A jungle camp by a river: a hot white sun high up, wet green haze that closes in.
  "Environment_Jungle": look((0.36, 0.52, 0.70), (0.74, 0.80, 0.72), (0.24, 0.30, 0.20), (0.46, 0.52, 0.42),
                             (0.62, 0.70, 0.60), 60, 520, 70, 20, (1.0, 0.96, 0.84), 1.0,
                             (0.62, 1.05, 0.55), (0.9, 0.85, 0.72), (0.9, 1.0, 0.85)),
  # The menu's valley, seen close: the fog comes in nearer.
  "Showcase": look((0.20, 0.40, 0.74), (0.74, 0.80, 0.86), (0.46, 0.46, 0.42), (0.36, 0.40, 0.48),
                   (0.74, 0.80, 0.86), 40, 320, 42, 35, (1.0, 0.93, 0.80), 1.05),
}

levels = {"CombinedNewGamePlayLevels": [], "MyLevels": [], "MinDistEnemiesFromPlayer": [], "MaxDistEnemiesFromPlayer": []}
levels["CombinedNewGamePlayLevels"].append({"Name": "Unused", "AssaultModuleChance": 0, "SniperModuleChance": 1, "MachineGunModuleChance": 0,
  "Assaulters": {"NumOfEnemies": 0, "NumOfPreSpawnEnemies": 0}, "Snipers": [{"Name": "Wave 1", "NumOfEnemies": 1}],
  "MachineGunners": {k: 0 for k in ["NumOfEnemies","NumOfHumvees","NumOfTanks","NumOfHelis","NumOfPreSpawnEnemies","NumOfPreSpawnHumvees","NumOfPreSpawnHelies","NumOfPreSpawnTanks"]}})
levels["MyLevels"].append({"NumOfWaves": [], "MachinGunWaves": []})
levels["MinDistEnemiesFromPlayer"].append(0); levels["MaxDistEnemiesFromPlayer"].append(0)
# The campaign: 520 levels in chapters of 15 (the last one 10). Every level brings a little
# more than the one before it (soldiers per wave, waves, how far the classic flow's soldiers
# stand); each chapter has a character of its own that shapes its waves, two breathers
# (the 5th and 11th level, the 7th and 11th in the first chapter: a wave fewer, smaller waves) and a finale (its last level: a
# wave more). How hard each soldier fights is data/difficulty.json's, by level number.
LEVELS = 520
CHAPTER = 15
MAX_WAVE = 12  # below the 14 points of every sniper set
# A level holds no more soldiers than the sniper rifle has rounds for, with a few to miss
# with: weapon 4 carries 5 + 45. Past that the levels grow by waves and harder soldiers.
MAX_TOTAL = 40
# name, extra waves, soldiers added to every wave, soldiers added per wave number, first wave's extra
CHARACTERS = [
  ("Outposts", 0, 0, 0.5, 0),     # even waves that grow a little
  ("Patrols", 1, -1, 0.3, 0),     # more, smaller waves
  ("Strongholds", -1, 2, 0.5, 0), # fewer, heavier waves
  ("Ambush", 0, 0, 0.3, 3),       # a heavy first wave, then the usual
  ("Push", 0, -1, 1.0, 0),        # waves that grow fast, one after another
]
BREATHERS = (4, 10)
FIRST_BREATHERS = (6, 10)  # the first chapter climbs for a while before its first rest

def chapter_of(L):
  return (L-1)//CHAPTER + 1, (L-1) % CHAPTER

def sniper_waves(L):
  c, k = chapter_of(L)
  _, extra_waves, add, per_wave, first = CHARACTERS[(c-1) % len(CHARACTERS)]
  base = 1.5 + 2.2 * math.log2(1 + L/8)
  waves = 1 + int(math.log2(1 + L/6))
  if L > CHAPTER: waves += extra_waves  # the first chapter is plain, to learn the game in
  else: add, per_wave, first = 0, 0.5, 0
  breather = k in (BREATHERS if c > 1 else FIRST_BREATHERS)
  if breather: waves -= 1; base *= 0.7
  if k == CHAPTER - 1: waves += 1
  waves = max(1, min(7, waves))
  out = []
  for j in range(waves):
    n = base + add + per_wave * j + (first if j == 0 else 0)
    # From the second chapter on the first wave is at least four strong: a player who
    # only watches still has soldiers in range of him, breather or not.
    least = 4 if j == 0 and L > CHAPTER else 1
    out.append({"Name": "Wave %d" % (j+1), "NumOfEnemies": max(least, min(MAX_WAVE, int(round(n))))})
  total = sum(w["NumOfEnemies"] for w in out)
  if total > MAX_TOTAL:
    # The waves keep their shape, each cut in proportion (the first keeps its four).
    for j, w in enumerate(out):
      w["NumOfEnemies"] = max(4 if j == 0 else 1, int(w["NumOfEnemies"] * MAX_TOTAL / total))
    # What the rounding down left goes to the last waves, one each.
    left = MAX_TOTAL - sum(w["NumOfEnemies"] for w in out)
    for w in reversed(out[-left:] if left > 0 else []):
      w["NumOfEnemies"] += 1
  return out

for L in range(1, LEVELS + 1):
  c, k = chapter_of(L)
  cc = min(c, 4)  # the gunner and assault parts of a record stop growing at chapter 4
  A = {1: 0, 2: 0.5, 3: 0.6}.get(cc, 0.7); G = {1: 0, 2: 0, 3: 0.4}.get(cc, 0.8)
  mg = {"NumOfEnemies": 4 + min(L, 120)//4, "NumOfHumvees": cc, "NumOfTanks": max(0, cc-1), "NumOfHelis": max(0, cc-2),
        "NumOfPreSpawnEnemies": 3 + cc, "NumOfPreSpawnHumvees": 1 + (cc == 4), "NumOfPreSpawnHelies": (1 if cc >= 3 else 0) + (cc == 4),
        "NumOfPreSpawnTanks": (1 if cc >= 2 else 0) + (cc == 4)}
  levels["CombinedNewGamePlayLevels"].append({"Name": "Chapter %d Level %d" % (c, k+1),
    "AssaultModuleChance": A, "SniperModuleChance": 1.0, "MachineGunModuleChance": G,
    "Assaulters": {"NumOfEnemies": 2 + min(L, 120)//3, "NumOfPreSpawnEnemies": 2 + cc},
    "Snipers": sniper_waves(L), "MachineGunners": mg})
  levels["MyLevels"].append({
    "NumOfWaves": [{"NumOfEnemiesInWave": 3 + cc + k//5 + j, "NumOfSniperEnemies": max(0, cc - 1 + j % 2)} for j in range(2 + cc//2)],
    "MachinGunWaves": [{"NumOfEnemiesInWave": 3 + cc + j, "NumOfSniperEnemies": 0} for j in range(1 + (cc >= 3))]})
  # The classic flow's band: out to 300 m by level 60, then its near edge keeps moving
  # out (in steps of 10 m, so the levels share a few bands).
  if L <= 60:
    lo, hi = round(10 + (L-1) * 50/59, 1), round(80 + (L-1) * 220/59, 1)
  else:
    lo, hi = float(min(80, 60 + 10 * ((L - 60) // 150))), 300.0
  levels["MinDistEnemiesFromPlayer"].append(lo)
  levels["MaxDistEnemiesFromPlayer"].append(hi)

def dump(obj, f):
  s = json.dumps(obj, indent=1)
  # keep point and wave records on one line each
  import re
  s = re.sub(r'\{\s+("x"[^{}]*?)\s+\}', lambda m: '{' + re.sub(r'\s+', ' ', m.group(1)) + '}', s)
  s = re.sub(r'\{\s+("(?:Name|NumOf)[^{}\[\]]*?)\s+\}', lambda m: '{' + re.sub(r'\s+', ' ', m.group(1)) + '}', s)
  # and colours on one line: [r, g, b]
  s = re.sub(r'\[\s+(-?[\d.]+),\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]', r'[\1, \2, \3]', s)
  open(OUT + f, 'w').write(s + '\n')
dump(MAP, 'mission_map.json'); dump(envs, 'environments.json'); dump(levels, 'levels.json')
print("ok")
