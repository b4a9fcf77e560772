#!/usr/bin/env python3
"""Writes the generated level files: soda 05-10, parkour 01-10, beach 01-05, valentine 01-05.

Each level is laid out from its difficulty d (1 = easiest): the room grows, the goal rises, the play time
shrinks, the seeker walks faster and more bots compete; parkour adds ramps, a ledge and moving bars. Run
from the repository root; then check the result with `wobblecrest --check-levels` and review the diff.
"""
import json
import os

NAMES = ["Ava", "Leo", "Mia", "Noah", "Zoe", "Eli", "Ivy", "Max"]
ROOT = os.path.join("assets", "levels")
# How far a spawn facing away from a wall stands from it: the third-person camera sits about 3 m behind
# and above the child, and must not end up behind the wall.
CAMERA_ROOM = 4.2


def r(v):
    return round(v, 2)


def vec(x, y, z):
    return [r(x), r(y), r(z)]


def piece(name, center, size, mesh="Box", color="#B08A60", texture=None, scale=None, solid=None):
    p = {"name": name, "center": vec(*center), "size": vec(*size), "look": {"mesh": mesh, "color": color}}
    if texture:
        p["look"]["texture"] = texture
    if scale:
        p["look"]["textureScale"] = scale
    if solid is not None:
        p["solid"] = solid
    return p


def room(h, floor_color, floor_texture, wall_color):
    floors = [piece("Floor", (0, -0.25, 0), (2 * h, 0.5, 2 * h), color=floor_color, texture=floor_texture,
                    scale=4)]
    walls = []
    for name, c, s in (("WallNorth", (0, 1.5, h + 0.25), (2 * h + 1, 3, 0.5)),
                       ("WallSouth", (0, 1.5, -h - 0.25), (2 * h + 1, 3, 0.5)),
                       ("WallEast", (h + 0.25, 1.5, 0), (0.5, 3, 2 * h)),
                       ("WallWest", (-h - 0.25, 1.5, 0), (0.5, 3, 2 * h))):
        walls.append(piece(name, c, s, color=wall_color, texture="Stripes", scale=2))
    return floors, walls


def base(name, d, h, goal, play_time, seeker_speed, bots):
    return {
        "name": name,
        "goal": goal,
        "pickupsPerPoint": 3,
        "warmUpTime": 10,
        "playTime": play_time,
        "additionalTime": 20,
        "bots": {
            "count": bots,
            "names": NAMES[:max(bots, 1)],
            "starts": [vec(-0.8 * h + 1.2 * i, 0, -0.6 * h) for i in range(max(bots, 1))],
        },
        "seeker": {"speed": r(seeker_speed)},
    }


def commode_on_north_table(level, h):
    level["tables"] = [piece("NightTable", (0, 0.4, h - 1.2), (1.4, 0.8, 1.0), color="#6B4A2F", texture="Wood")]
    level["commode"] = dict(piece("Commode", (0, 1.3, h - 1.2), (0.8, 1.0, 0.6), mesh="RoundedBox",
                                  color="#C7A27A"), table=0)


def scattered_furniture(h, d):
    furniture = []
    spots = [(-0.55, 0.55), (0.55, 0.55), (0.55, -0.3), (-0.55, -0.3), (0, 0.1), (-0.2, 0.75), (0.25, -0.6)]
    kinds = [("Sofa", (3.2, 0.9, 1.4), "RoundedBox", "#7A8FB8"), ("Cupboard", (1.6, 1.6, 0.8), "Box", "#6B4A2F"),
             ("Armchair", (1.4, 0.9, 1.4), "RoundedBox", "#B86F5A"), ("Table", (2.0, 0.8, 1.2), "Box", "#8A6A45")]
    for i, (sx, sz) in enumerate(spots[:min(3 + d // 2, 6)]):
        name, size, mesh, color = kinds[i % len(kinds)]
        furniture.append(piece(f"{name}{i + 1}", (sx * h, size[1] / 2, sz * h), size, mesh=mesh, color=color))
    return furniture


def open_points(h):
    return [vec(x * h, 0, z * h) for x, z in
            ((-0.3, -0.1), (0.3, 0.3), (0.8, 0.2), (-0.8, 0.3), (0.0, -0.45), (-0.35, 0.45), (0.35, -0.25),
             (0.75, -0.55))]


def extras(h, d, speed=True, magnet=True, water=None):
    e = {"boosters": [], "coinPoints": [vec(0.8 * h, 0, 0.75 * h)], "gemPoints": []}
    if speed:
        e["boosters"].append({"kind": "speed", "position": vec(-0.6 * h, 0, -0.8 * h)})
    if magnet:
        e["boosters"].append({"kind": "magnet", "position": vec(0.2 * h, 0, -0.8 * h)})
    if d % 2 == 0:
        e["gemPoints"].append(vec(-0.8 * h, 0, 0.75 * h))
    if water:
        e["water"] = water
    return e


def soda(d):
    h = 10 + 0.6 * d
    # Levels 01-04 are authored by hand; these carry on from the fourth (goal 10, 90 s, seeker 3.0).
    level = base(f"Soda {d}", d, h, goal=6 + d, play_time=90 - 4 * (d - 4), seeker_speed=3.0 + 0.1 * (d - 4),
                 bots=min(1 + d // 2, 5))
    level["spawn"] = {"position": vec(-0.8 * h, 0, -0.8 * h), "yaw": 45}
    level["submitPoint"] = vec(0.8 * h, 0, -0.8 * h)
    level["floors"], level["walls"] = room(h, "#D9C7A3", "Wood", "#EDE6DA")
    level["furniture"] = scattered_furniture(h, d)
    level["props"] = [piece("Rug", (0, 0.01, -0.2 * h), (6, 0.02, 4), color="#C94F4F", texture="Dots")]
    if d in (6, 9):
        commode_on_north_table(level, h)
    level["interestPoints"] = open_points(h)
    level["seeker"]["route"] = [vec(-0.3 * h, 0, -0.3 * h), vec(0.3 * h, 0, -0.3 * h), vec(0.3 * h, 0, 0.3 * h),
                                vec(-0.3 * h, 0, 0.3 * h)][: 2 + min(2, d // 4)]
    level["extras"] = extras(h, d)
    return level


def parkour(d):
    h = 10 + 0.5 * d
    rows = 2 + d // 3
    level = base(f"Parkour {d}", d, h, goal=2 + d // 2, play_time=max(60, 150 - 7 * d), seeker_speed=1.5 + 0.15 * d,
                 bots=min(d // 2, 5))
    # Far enough from the south wall for the camera behind the child to stay inside the room.
    start = -(h - CAMERA_ROOM)
    level["spawn"] = {"position": vec(0, 0, start), "yaw": 0}
    level["submitPoint"] = vec(0, 0, 0.85 * h)
    level["floors"], level["walls"] = room(h, "#9FC97A", "Grass", "#D8D2C4")
    # Hurdle rows across the middle: jumped straight over, run over by the ramp in front of each, or walked
    # around by the side corridors. From the sixth level the middle row is a deep, higher ledge, run up by
    # its longer ramp or climbed with a jump. Rows get taller from the fifth level.
    zs = [-0.6 * h + (1.2 * h) * (k + 0.5) / rows for k in range(rows)]
    ledge = rows // 2 if d >= 6 else -1
    level["furniture"] = []
    level["ramps"] = []
    for k, z in enumerate(zs):
        if k == ledge:
            top, depth, color, name = 1.1, 1.0, "#B0603A", f"Ledge{k + 1}"
            run = 1.8
        else:
            top, depth, color, name = (0.6 if d <= 4 else 0.8), 0.6, "#E07A3F", f"Hurdle{k + 1}"
            run = 1.4
        level["furniture"].append(piece(name, (0, top / 2, z), (1.2 * h, top, depth), mesh="RoundedBox", color=color))
        level["ramps"].append(piece(f"Ramp{k + 1}", (0, top / 2, z - depth / 2 - run / 2), (1.8, top, run),
                                    mesh="Ramp", color="#C8B08A", texture="Stripes", scale=2))
    level["props"] = []
    mids = [(zs[k] + zs[k + 1]) / 2 for k in range(rows - 1)] or [0]
    points = []
    for z in mids:
        points += [vec(-0.3 * h, 0, z), vec(0.3 * h, 0, z)]
    points += [vec(-0.8 * h, 0, 0), vec(0.8 * h, 0, 0)]
    level["interestPoints"] = points
    if d in (4, 8):
        commode_on_north_table(level, h)
        level["tables"][0]["center"] = vec(0.5 * h, 0.4, h - 1.2)
        level["commode"]["center"] = vec(0.5 * h, 1.3, h - 1.2)
    level["seeker"]["route"] = [vec(0.8 * h, 0, -0.5 * h), vec(0.8 * h, 0, 0.7 * h), vec(-0.8 * h, 0, 0.7 * h),
                                vec(-0.8 * h, 0, -0.5 * h)]
    level["extras"] = extras(h, d, magnet=d > 3)
    # Moving bars in the gaps between the rows, down the middle lane, from the third level: bars sliding
    # across it, and from the sixth every other gap a bar spinning in it. More of them and faster as the
    # levels go on; each low enough to jump.
    movers = []
    gaps = [k for k in range(rows - 1) if k != ledge - 1][:max(0, d - 2)]
    for k in gaps:
        # In the clear stretch between a row and the next row's ramp.
        z = zs[k] + 0.3 + (zs[k + 1] - zs[k] - 2.0) / 2
        if d >= 6 and k % 2 == 1:
            movers.append(dict(piece(f"Spinner{k + 1}", (0, 0.3, z), (0.13 * h, 0.4, 0.3), color="#5A6FD6",
                                     texture="Stripes", scale=2), kind="spin", period=r(max(3.0, 8 - 0.5 * d)),
                               phase=r(0.25 * k)))
        else:
            movers.append(dict(piece(f"Sweeper{k + 1}", (0, 0.3, z), (0.12 * h, 0.5, 0.3), color="#D6455A",
                                     texture="Stripes", scale=2), kind="slide", travel=vec(0.1 * h, 0, 0),
                               period=r(max(2.5, 6 - 0.35 * d)), phase=r(0.25 * k)))
    if movers:
        level["extras"]["movers"] = movers
    level["bots"]["starts"] = [vec(-0.8 * h + 1.2 * i, 0, start) for i in range(max(level["bots"]["count"], 1))]
    return level


def beach(d):
    h = 11 + 0.8 * d
    level = base(f"Beach {d}", d, h, goal=3 + d, play_time=max(70, 150 - 10 * d), seeker_speed=1.5 + 0.2 * d,
                 bots=min(1 + d // 2, 4))
    level["spawn"] = {"position": vec(-0.8 * h, 0, -0.8 * h), "yaw": 45}
    level["submitPoint"] = vec(0.8 * h, 0, -0.8 * h)
    level["floors"], level["walls"] = room(h, "#E8D49A", "Sand", "#F2EAD0")
    width = 0.5 * h + 0.08 * h * d
    water = [piece("Sea", (0, 0.15, 0.35 * h), (width, 0.3, 0.4 * h), color="#3F8CD9", texture="Water", scale=3,
                   solid=False)]
    level["furniture"] = [piece("Umbrella", (-0.6 * h, 0.6, -0.2 * h), (1.2, 1.2, 1.2), mesh="Cone",
                                color="#E25A5A"),
                          piece("Lounger", (0.6 * h, 0.3, -0.2 * h), (2.0, 0.6, 0.8), color="#F0F0F0")]
    level["props"] = []
    level["interestPoints"] = [vec(-0.3 * h, 0, -0.45 * h), vec(0.3 * h, 0, -0.45 * h), vec(0, 0, 0.35 * h),
                               vec(-0.8 * h, 0, 0.6 * h), vec(0.8 * h, 0, 0.6 * h), vec(0, 0, -0.1 * h)]
    level["seeker"]["route"] = [vec(-0.8 * h, 0, -0.1 * h), vec(0.8 * h, 0, -0.1 * h)]
    level["extras"] = extras(h, d, water=water)
    return level


def valentine(d):
    h = 11 + 0.8 * d
    level = base(f"Valentine {d}", d, h, goal=2 + d, play_time=max(70, 150 - 10 * d), seeker_speed=1.5 + 0.2 * d,
                 bots=min(1 + d // 2, 4))
    level["spawn"] = {"position": vec(0, 0, -(h - CAMERA_ROOM)), "yaw": 0}
    level["submitPoint"] = vec(0, 0, 0.85 * h)
    level["floors"], level["walls"] = room(h, "#F4C6D2", "Tiles", "#FBE3EA")
    water = [piece("PondWest", (-0.55 * h, 0.15, 0), (0.3 * h, 0.3, (0.5 + 0.06 * d) * h), color="#5FA8E8",
                   texture="Water", scale=3, solid=False),
             piece("PondEast", (0.55 * h, 0.15, 0), (0.3 * h, 0.3, (0.5 + 0.06 * d) * h), color="#5FA8E8",
                   texture="Water", scale=3, solid=False)]
    level["furniture"] = [piece("HeartBench", (0, 0.4, 0.2 * h), (2.4, 0.8, 0.8), mesh="RoundedBox",
                                color="#D94A6A")]
    level["props"] = [piece("Roses", (0.22 * h, 0.3, -0.35 * h), (1.0, 0.6, 1.0), mesh="Sphere", color="#E0315A")]
    # Sodas lie between the ponds; from the fourth level one lies at a pond's edge, where the chase starts.
    level["interestPoints"] = [vec(0, 0, -0.1 * h), vec(0.25 * h, 0, 0.1 * h), vec(-0.2 * h, 0, 0.55 * h),
                               vec(0.2 * h, 0, 0.55 * h), vec(0, 0, 0.45 * h), vec(-0.25 * h, 0, -0.2 * h)]
    if d >= 4:
        level["interestPoints"].append(vec(-0.42 * h, 0, 0.1 * h))
    level["seeker"]["route"] = [vec(-0.2 * h, 0, -0.5 * h), vec(0.2 * h, 0, -0.5 * h), vec(0.2 * h, 0, 0.6 * h),
                                vec(-0.2 * h, 0, 0.6 * h)]
    level["extras"] = extras(h, d, water=water)
    return level


def write(mode, index, level):
    folder = os.path.join(ROOT, mode)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, f"level{index:02d}.json"), "w") as f:
        json.dump(level, f, indent=2)
        f.write("\n")


def main():
    for d in range(5, 11):
        write("soda", d, soda(d))
    for d in range(1, 11):
        write("parkour", d, parkour(d))
    for d in range(1, 6):
        write("beach", d, beach(d))
        write("valentine", d, valentine(d))


if __name__ == "__main__":
    main()
