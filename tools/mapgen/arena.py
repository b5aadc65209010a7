#!/usr/bin/env python3
"""Writes tests/arena/GamePlay.json, the test arena: a walled yard of 34 m where every level index
has its mechanic a few steps from its start, built from the same blocks as the house map (the
player, the keeper, the car, the items, the flame, the panels and controls), so tests drive every
mechanic headless and a person can play it in a window:

    python3 tools/mapgen/arena.py            # writes the scene file
    python3 tools/mapgen/arena.py --check    # exit 1 if the file is not what the code makes
    hushhouse --scenes tests/arena           # the whole front end, then the arena as the gameplay scene

Yard coordinates: x east, z north, y up, ground at 0; the `Yard` root sits at the house map's ground
height with the last level's start at the world origin, where the held flame's fixed position is.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import actors  # noqa: E402
import hud  # noqa: E402
import levels  # noqa: E402
import mapgen  # noqa: E402
import sounds  # noqa: E402
import world  # noqa: E402
from scenegen import Ref, Scene, call, comp, obj, write_or_check  # noqa: E402
from shapes import box, box_collider, point_light, shape  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "arena", "GamePlay.json")

HALF = 17.0  # from the yard's centre to each wall
WALL_H = 2.5
CAR_X, CAR_Z = world.CAR
FRONT_GATE = (CAR_X, HALF, world.FRONT_GATE[2])  # the car leaves through it on the last level
ROPE_GATE = (-8.0, -HALF, world.BACK_GATE[2])
HUT = (10.0, 15.0, -15.0, -10.0)  # x0, x1, z0, z1; its double door faces west
HUT_DOOR = (HUT[0], (HUT[2] + HUT[3]) / 2, 2.4)  # x, z, width

# Each index: its start (position, yaw), the keeper's start and loop, the finish, the time limit,
# the items, what the intro looks at, and the task. Every loop keeps more than the keeper's chase
# radius from the level's route (30 m on index 1), so a careful player is never seen.
LEVELS = [
    {"objective": "Grab the camera from the car seat, then take a photo of the keeper.",
     "player": ((4.8, 0, 1.5), 90), "enemy": ((2.0, 0, 11.5), 90),
     "ways": [(2, 11.5), (11, 11.5), (11, 14), (2, 14)], "safe": None, "time": 90, "items": ["Camera"],
     "look": (CAR_X, 1.0, CAR_Z)},
    {"objective": "Reach the glowing circle along the west wall. Here the keeper hears you from 30 metres!",
     "player": ((-15.0, 0, -15.0), 0), "enemy": ((13.5, 0, 13.5), 180),
     "ways": [(12, 12), (15, 12), (15, 15), (12, 15)], "safe": (-15.0, 0, -4.0), "time": 40, "items": [],
     "look": (-15.0, 0.0, -4.0)},
    {"objective": "Take the gas can to the back of the car.",
     "player": ((4.0, 0, -5.0), 180), "enemy": ((-8.0, 0, -12.0), 0),
     "ways": [(-6, -12), (-6, -4), (-10, -4), (-10, -12)], "safe": (CAR_X, 0, -2.5), "time": 120,
     "items": ["GasCan"], "look": (4.0, 0.2, -9.0)},
    {"objective": "The car is smoking. Take the wrench from the bench and fix the engine.",
     "player": ((12.0, 0, 5.0), 0), "enemy": ((-8.0, 0, 3.0), 0),
     "ways": [(-6, 3), (-6, 10), (-10, 10), (-10, 3)], "safe": (CAR_X, 0, 4.7), "time": 120, "items": ["Wrench"],
     "look": (12.5, 0.9, 9.0)},
    {"objective": "The tyre is flat. Take the air pump and pump the tyre up.",
     "player": ((2.0, 0, 2.0), 0), "enemy": ((-9.0, 0, -3.0), 0),
     "ways": [(-8, -3), (-8, 8), (-11, 8), (-11, -3)], "safe": (6.1, 0, 2.6), "time": 120, "items": ["AirPump"],
     "look": (2.0, 0.3, 6.0)},
    {"objective": "The gate is tied shut. Take the shard of glass, cut the rope and slip out.",
     "player": ((-8.0, 0, -10.0), 180), "enemy": ((3.0, 0, -12.5), 90),
     "ways": [(3, -12.5), (12.5, -12.5), (3, -11)], "safe": (ROPE_GATE[0], 0, ROPE_GATE[1] + 1.4), "time": 120,
     "items": ["Glas"], "look": (ROPE_GATE[0], 1.0, ROPE_GATE[1])},
    {"objective": "Steal the watch, the ring and the idol, then reach the glowing circle.",
     "player": ((-12.0, 0, 5.0), 0), "enemy": ((2.0, 0, 6.0), 90),
     "ways": [(2, 6), (9, 6), (9, 10), (2, 10)], "safe": (-6.0, 0, 15.5), "time": 120,
     "items": ["Watch", "Ring", "Idol"], "look": (-10.0, 0.8, 11.0)},
    {"objective": "Throw the flame at the keeper, grab the car keys and drive away.",
     "player": ((0.0, 0, 0.0), 0), "enemy": ((-3.0, 0, 10.0), 90),
     "ways": [(-3, 10), (3, 10), (3, 12), (-3, 12)], "safe": (6.3, 0, 1.7), "finish_with_keys": True, "time": 120,
     "items": ["Flame", "CarKeys"],
     "look": (0.0, 1.5, 10.0)},
]

# Where each item waits, on the furniture below (the camera keeps its car seat, the keys their hiding place).
ITEM_AT = {"GasCan": (4.0, 0.2, -9.0), "Wrench": (12.5, 0.93, 9.0), "AirPump": (2.0, 0.35, 6.0),
           "Glas": (-12.0, 0.97, -13.0), "Watch": (-12.0, 0.6, 9.0), "Ring": (-8.0, 1.0, 12.0),
           "Idol": (-14.0, 0.98, 13.0)}


def ground():
    size = 2 * HALF + 1
    return obj("Ground", children=[
        box("Ground", (0, -0.1, 0), (size, 0.2, size), "grass", walkable=True),
        box("Lawn", (-8, 0.005, 6), (12, 0.01, 14), "lawn_dark", solid=False),
        box("Drive", (CAR_X, 0.01, 8), (5.0, 0.02, 18), "gravel", solid=False),
        # Beyond the front gate: the street the car drives away on.
        box("Street", (CAR_X, -0.02, HALF + 8), (40, 0.02, 14), "stone", solid=False),
    ])


def walls():
    fx, fz, fw = FRONT_GATE
    rx, rz, rw = ROPE_GATE
    parts = []
    parts += world.wall_x("North", -HALF, HALF, HALF, "wall_out", openings=[(fx, fw)], h=WALL_H, lintel=False)
    parts += world.wall_x("South", -HALF, HALF, -HALF, "wall_out", openings=[(rx, rw)], h=WALL_H, lintel=False)
    parts += world.wall_z("West", -HALF, HALF, -HALF, "wall_out", h=WALL_H)
    parts += world.wall_z("East", -HALF, HALF, HALF, "wall_out", h=WALL_H)
    return obj("Walls", children=parts)


def gates(scene):
    """The house map's two gates in the yard's walls: the front one for the drive-away, the roped one."""
    front, back = world.gates(scene)
    front["position"] = [FRONT_GATE[0], 0.0, FRONT_GATE[1]]
    back["position"] = [ROPE_GATE[0], 0.0, ROPE_GATE[1]]
    return [front, back]


def hut(scene):
    """A hut with a double door: one door group, both leaves opening inwards for the keeper's loop
    on index 5, and the DOOR control toggling them."""
    x0, x1, z0, z1 = HUT
    dx, dz, dw = HUT_DOOR
    parts = []
    parts += world.wall_x("South", x0, x1, z0, "shed")
    parts += world.wall_x("North", x0, x1, z1, "shed")
    parts += world.wall_z("West", z0, z1, x0, "shed", openings=[(dz, dw)])
    parts += world.wall_z("East", z0, z1, x1, "shed")
    leaves = []
    for name, side in (("LeftHinge", -1), ("RightHinge", 1)):
        leaf = obj(name, pos=(side * dw / 2, 0, 0), children=[
            box("Panel", (-side * dw / 4, world.DOOR_H / 2 - 0.05, 0), (dw / 2 - 0.04, world.DOOR_H - 0.1, 0.06), "door",
                solid=False, static=False),
            shape("Knob", "sphere", (-side * (dw / 2 - 0.12), 1.0, -0.06), (0.08, 0.08, 0.08), "metal", static=False),
        ])
        leaves.append(scene.key("Hut" + name, leaf))
    door = scene.key("HutDoor", obj("HutDoor", pos=(dx, 0, dz), rot=(0, 90, 0), comps=[
        box_collider(size=(dw + 0.6, world.DOOR_H, 3.2), center=(0, world.DOOR_H / 2, 0), trigger=True),
        comp("OpenRespectiveDoor", Doors=[Ref("HutLeftHinge"), Ref("HutRightHinge")],
             DoorOpenPositions=[[0, 90, 0], [0, -90, 0]], DoorClosePositions=[0, 0, 0]),
    ], children=leaves + [world.doorway([Ref("HutLeftHinge"), Ref("HutRightHinge")], dw)]))
    inside = [
        box("Floor", ((x0 + x1) / 2, 0.02, (z0 + z1) / 2), (x1 - x0, 0.02, z1 - z0), "floor_wood", solid=False),
        box("Roof", ((x0 + x1) / 2, world.WALL_H + 0.15, (z0 + z1) / 2), (x1 - x0 + 0.6, 0.3, z1 - z0 + 0.6), "shed_roof",
            solid=False),
        point_light("HutLamp", ((x0 + x1) / 2, 2.6, (z0 + z1) / 2), (1.0, 0.8, 0.55), 1.6, 7),
    ]
    return obj("Hut", children=[obj("Walls", children=parts), door] + inside)


def furniture():
    """What the items lie on, and a little cover."""
    return obj("Furniture", children=[
        box("Bench", (12.5, 0.45, 9.0), (1.0, 0.9, 2.4), "wood_light"),
        box("LowTable", (-12.0, 0.25, 9.0), (1.6, 0.5, 0.8), "wood_light"),
        box("Drawers", (-8.0, 0.45, 12.0), (0.8, 0.9, 1.4), "wood_dark"),
        box("Table", (-14.0, 0.4, 13.0), (1.6, 0.8, 1.0), "wood_light"),
        box("Woodpile", (-12.0, 0.45, -13.0), (2.4, 0.9, 1.0), "wood_dark"),
        box("Crate1", (-3.0, 0.6, -6.0), (1.2, 1.2, 1.2), "wood_light"),
        box("Crate2", (-4.5, 0.45, 4.5), (0.9, 0.9, 0.9), "wood_light"),
        box("Hedge", (-2.0, 0.6, 16.0), (4.0, 1.2, 1.0), "hedge"),
        # The last level's flame burns on this stand until it is taken (see actors.flame).
        obj("FlameStand", pos=(actors.FLAME_AT[0], 0, actors.FLAME_AT[2]), children=[
            shape("Pole", "cylinder", (0, 0.68, 0), (0.07, 1.36, 0.07), "wood_dark"),
            shape("Bowl", "cylinder", (0, 1.36, 0), (0.2, 0.1, 0.2), "black"),
        ]),
    ])


def lamps():
    spots = [("LampNW", (-11, 9)), ("LampNE", (11, 9)), ("LampSW", (-11, -9)), ("LampSE", (5, -9)), ("LampCar", (2.5, -3))]
    lights = [point_light(name, (x, 3.0, z), (0.9, 0.85, 0.7), 1.3, 12) for name, (x, z) in spots]
    posts = [obj("Post" + name, pos=(x + 0.4, 0, z), children=[
        box("Pole", (0, 1.5, 0), (0.12, 3.0, 0.12), "black", solid=False),
        shape("Globe", "sphere", (0, 3.1, 0), (0.35, 0.35, 0.35), "lamp"),
    ]) for name, (x, z) in spots]
    return obj("Lamps", children=lights + posts)


def items(scene):
    made = actors.items(scene)
    for name, at in ITEM_AT.items():
        made[name]["position"] = [float(v) for v in at]
    return obj("Items", children=list(made.values()))


def places(scene):
    """Start and finish places and waypoint loops, as levels.level_places lays them out."""
    groups, rows = [], []
    for i, level in enumerate(LEVELS):
        kids = levels.start_markers(scene, i, level)
        groups.append(obj("Level%d" % i, children=kids))
        ways = [obj("Way%d" % w, pos=(x, 0, z), tag="Way") for w, (x, z) in enumerate(level["ways"])]
        groups.append(scene.key("Waypoints%d" % i, obj("Waypoints%d" % i, active=False, children=ways)))
        rows.append({
            "Playerpos": Ref("PlayerPos%d" % i), "EnemyPos": Ref("EnemyPos%d" % i), "Objective": level["objective"],
            "SafePlace": levels.safe_ref(i, level), "ParticalPlace": [],
            "Waypoints": Ref("Waypoints%d" % i), "Time": level["time"],
            "LevelItems": [Ref(name) for name in level["items"]],
        })
    return obj("Levels", children=groups), rows


def cut_cams(scene):
    """Each intro: high over the level's task, down past it, then the player's own view."""
    cams = []
    for i, level in enumerate(LEVELS):
        (px, py, pz), yaw = level["player"]
        tx, ty, tz = level["look"]
        shots = [(0.0, (tx + 7, 10, tz - 9), level["look"]), (0.5, (tx + 3, 4, tz - 5), level["look"])]
        keys = levels.path_keys(shots, levels.INTRO[i], (px, py + actors.EYE, pz), [0.0, float(yaw), 0.0])
        first = keys[0]
        cams.append(scene.key("CutCam%d" % i, obj("CutCam%d" % i, pos=first["position"], rot=first["rotation"], active=False,
                                                  comps=[actors_camera(58.0, 1), comp("Timeline", duration=levels.INTRO[i]),
                                                         comp("KeyframePath", keys=keys)])))
    return obj("Cinematics", children=cams)


def actors_camera(fov, depth):
    return comp("Camera", fieldOfView=fov, depth=depth, nearClip=0.05, farClip=120.0, clearColor=[0.03, 0.04, 0.09, 1.0])


def drive_away(scene):
    """The last level's cinematic, in the yard: the front gate slides open and the car rolls out."""
    fw = FRONT_GATE[2]
    out = FRONT_GATE[1]
    car_keys = [
        {"time": 0.0, "position": [CAR_X, 0, CAR_Z], "rotation": [0, 0, 0]},
        {"time": 1.5, "position": [CAR_X, 0, CAR_Z], "rotation": [0, 0, 0]},
        {"time": 5.0, "position": [CAR_X, 0, out - 4], "rotation": [0, 0, 0]},
        {"time": 7.0, "position": [CAR_X, 0, out + 3], "rotation": [0, 0, 0]},
        {"time": 8.2, "position": [CAR_X + 3, 0, out + 7], "rotation": [0, 70, 0]},
        {"time": 11.1, "position": [CAR_X + 20, 0, out + 8], "rotation": [0, 90, 0]},
    ]
    leaves = levels.gate_slides(fw)
    timeline = obj("lvl9TimeLine", active=False, comps=[comp("Timeline", duration=11.1)], children=[
        obj("DriveCar", comps=[comp("KeyframePath", target=Ref("Car"), keys=car_keys)])] + leaves)
    shots = [(0.0, (CAR_X - 3, 2.0, CAR_Z + 8), (CAR_X, 1, CAR_Z)), (4.0, (CAR_X - 4, 2.6, out - 1), (CAR_X, 1, out - 6)),
             (7.5, (CAR_X - 4, 3.0, out + 1), (CAR_X + 2, 1, out + 5)),
             (11.1, (CAR_X + 4, 4.0, out + 2), (CAR_X + 18, 1, out + 8))]
    cam_keys = [{"time": t, "position": list(p), "rotation": actors.look(p, a)} for t, p, a in shots]
    cam = obj("lvl9Cam", pos=cam_keys[0]["position"], rot=cam_keys[0]["rotation"], active=False,
              comps=[actors_camera(55.0, 6), comp("KeyframePath", keys=cam_keys)])
    return [scene.key("lvl9TimeLine", timeline), scene.key("lvl9Cam", cam)]


def build():
    scene = Scene()
    group, rows = places(scene)
    fx, sparks = mapgen.effects(scene)
    sparks["position"] = [ROPE_GATE[0] + ROPE_GATE[2] / 2, 1.0, ROPE_GATE[1] + 0.15]
    yard = obj("Yard", pos=(0, levels.GROUND_Y, 0), children=[
        world.sky(), ground(), walls(), *gates(scene), hut(scene), furniture(), lamps(), actors.car(scene), items(scene),
        sparks, group, cut_cams(scene), *levels.end_cams(scene), *drive_away(scene),
    ])
    canvas = hud.canvas(scene)
    # The arena has one door group: the DOOR control toggles it alone. Nothing but the reticle's aim
    # at nothing changes whether it shows (it hides it), so here it starts shown.
    door_button = next(c for c in scene.keyed["DoorButton"]["components"] if c["type"] == "Button")
    door_button["fields"]["onClick"] = [call(Ref("HutDoor"), "OpenRespectiveDoor", "opendoors")]
    scene.keyed["DoorButton"].pop("active")
    player = actors.player(scene)
    # The photo level's camera can also write what the player sees to a file.
    scene.keyed["Head"]["components"].append(comp("ScreenShot"))
    # As in the house map, the canvas goes first: its controls outlive the player when the scene ends.
    scene.add(canvas, *mapgen.controllers(rows), yard, player, actors.enemy(scene), *actors.flame(scene),
              levels.safe_place(scene, levels.keys_finish(LEVELS, (0, levels.GROUND_Y, 0))), mapgen.rope_cutter(scene),
              mapgen.dead_cam(scene), *fx)
    scene.key("UIManager", scene.roots[2])
    scene.add(sounds.add(scene))
    return scene.to_json(["Interactable", actors.NO_AIM], "The test arena: a small walled yard with every level's mechanic close by. "
                                           "Not shipped. Generated by tools/mapgen/arena.py; edit the generator, not "
                                           "this file.")


def main():
    return write_or_check(OUT, build(), "tools/mapgen/arena.py")


if __name__ == "__main__":
    sys.exit(main())
