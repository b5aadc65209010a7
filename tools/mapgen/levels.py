"""The eight levels: start places, waypoint loops, finish places, time limits, objectives, and the
cameras: the intro flight of each level, the end cameras, the drive-away, the catch close-up."""

from actors import EYE, look
from scenegen import Ref, call, comp, obj
from shapes import point_light
from world import CAR, FRONT_GATE

# Intro lengths, fixed by the level controller; each intro camera's flight lasts exactly this long.
INTRO = [11.2, 5.4, 8.3, 14.4, 10.0, 5.8, 7.4, 16.0]

# The last level's start is the world origin (see actors.flame), so the map sits where that holds.
LAST_START = (-5.0, 0.0, -9.0)
GROUND_Y = -2.0

GATE_IN = (FRONT_GATE[0], 0.0, FRONT_GATE[1] - 1.6)
BACK_GATE_IN = (18.0, 0.0, -28.5)

LEVELS = [
    {  # 0: the camera in the car, then a photo of the keeper.
        "objective": "Find the camera hidden in the car and take a photo of the keeper.",
        "player": ((8.0, 0, 15.0), 180), "enemy": ((-3.0, 0, 25.0), 90),
        "ways": [(-2, 13), (-3, 26), (-14, 24), (-12, 12.5)],
        "safe": None, "time": 90, "items": ["Camera"],
        "intro": [(0.0, (24, 14, 34), (2, 0, 10)), (0.35, (-10, 9, 30), (-6, 1.5, 20)),
                  (0.65, (4, 5, 12), (8, 1, 2))],
    },
    {  # 1: out of the house to the front gate, with the keeper watching from 30 m.
        "objective": "Sneak out of the house and reach the front gate. The keeper hears you from 30 metres!",
        # Its round runs from the back yard up the east side towards the front gate and back: the start
        # is out of its hearing, the gate is in it while the keeper is at the round's north end.
        "player": ((-5.0, 0, 5.5), 0), "enemy": ((-10.0, 0, -26.0), 90),
        "ways": [(-10, -26), (3, -26.5), (16, -26), (26, -12), (26, 6), (26, 22), (27.5, 6), (27.5, -12), (16, -26),
                 (3, -26.5)],
        "safe": GATE_IN, "time": 40, "items": [],
        "intro": [(0.0, (8, 9, 36), (8, 1, 28)), (0.5, (-2, 7, 16), (-5, 1.5, 8))],
    },
    {  # 2: the gas can from the shed to the car.
        "objective": "Steal the gas can from the shed and take it to the car in the garage.",
        "player": ((-2.5, 0, -7.5), 200), "enemy": ((-2.0, 0, -20.0), 0),
        "ways": [(-8, -11), (-15, -17), (-13, -24.5), (-2, -22), (4, -14)],
        "safe": (8.0, 0, -2.5), "time": 120, "items": ["GasCan"],
        "intro": [(0.0, (-6, 12, -34), (-21, 0, -23)), (0.45, (-14, 4, -16), (-21, 1, -23)),
                  (0.75, (-3, 3.5, -14), (-5, 1.5, -6))],
    },
    {  # 3: the smoking car, the wrench in the kitchen.
        "objective": "The car is smoking. Find the wrench in the kitchen and fix the engine.",
        "player": ((10.2, 0, 5.6), -90), "enemy": ((-5.0, 0, -1.0), 0),
        "ways": [(-9.5, 5.5), (-5, 5.0), (0, 5.0), (-5, 4.0), (-5, -7.0), (-12, -10.0), (-5, -7.5), (-5, -2.5), (-7.2, -1.2),
                 (-11.5, -2.0), (-11, 1.6)],
        "safe": (8.0, 0, 4.7), "time": 120, "items": ["Wrench"],
        "intro": [(0.0, (8, 7, 16), (8, 1, 2)), (0.3, (-4, 10, 16), (-8, 1, 6)), (0.5, (-12, 5, -11), (-10, 1.5, -4)),
                  (0.66, (17, 6, -7), (8, 1, 2)), (0.82, (9, 3.2, 13), (8, 1, 3))],
    },
    {  # 4: the air pump by the shed, the flat tyre.
        "objective": "The tyre is flat. Take the air pump from beside the shed and pump the tyre up.",
        "player": ((-2.0, 0, 16.0), 180), "enemy": ((-21.0, 0, 12.0), 180),
        "ways": [(-21, 12), (-23, -6), (-15, -18.5), (-6, -12)],
        "safe": (6.1, 0, 2.6), "time": 120, "items": ["AirPump"],
        "intro": [(0.0, (5.5, 2.0, 10.5), (7.1, 0.3, 2.5)), (0.3, (-8, 14, -10), (-16.6, 0, -22)),
                  (0.65, (-22, 8, 20), (-10, 0, 10)), (0.85, (-2, 4, 22), (-2, 1.5, 16))],
    },
    {  # 5: the glass on the woodpile, the rope of the back gate.
        "objective": "The back gate is tied shut. Find a shard of glass, cut the rope and slip out.",
        "player": ((-2.0, 0, -7.0), 160), "enemy": ((10.0, 0, -26.0), 270),
        "ways": [(-2, -18), (-10, -22.5), (-4, -26.5), (10, -26.5), (13, -16)],
        "safe": BACK_GATE_IN, "time": 120, "items": ["Glas"],
        "intro": [(0.0, (22, 5, -22), (18, 1, -30)), (0.45, (-6, 6, -20), (-13, 1, -27.5)),
                  (0.8, (-4, 3.5, -13), (-5, 1.5, -6.5))],
    },
    {  # 6: three valuables in the house, out through the front gate.
        "objective": "Steal the keeper's treasures (a watch, a ring, a golden idol) and escape through the front gate.",
        # The keeper's round leaves the house by the front door and comes back in through the garage:
        # the rooms stand empty for a while, and the way out to the gate crosses its path.
        "player": ((-7.5, 0, -7.0), 40), "enemy": ((-5.0, 0, 2.0), 0),
        "ways": [(-5, 6.5), (-5, 12.5), (1.5, 13), (-4.5, 11.5), (-5, 5.0), (0, 5.0), (-5, 5.0), (-9.5, 5.5), (-11, 1.6),
                 (-11.5, -2.0), (-7.2, -1.2), (-5, -2.5)],
        "safe": GATE_IN, "time": 180, "items": ["Watch", "Ring", "Idol"], "spark": "Idol",
        "intro": [(0.0, (-5, 14, 20), (-5, 0, 2)), (0.5, (-16, 6, -10), (-8, 0.5, 0)), (0.8, (-5, 3, -14), (-5, 1.5, -7))],
    },
    {  # 7: the flame at the keeper, the car keys, the drive away.
        "objective": "Take the flame, throw it at the keeper, grab the car keys and drive away.",
        "player": (LAST_START, 0), "enemy": ((-8.0, 0, -24.0), 90),
        "ways": [(-12, -16), (2, -14), (6, -22), (-8, -24)],
        "safe": (6.3, 0, 1.7), "finish_with_keys": True, "time": 120, "items": ["Flame", "CarKeys"],
        "intro": [(0.0, (8, 5, 12), (8, 1, 1)), (0.25, (14, 14, -10), (0, 0, -18)), (0.55, (-16, 6, -26), (-6, 1, -18)),
                  (0.82, (-5, 3.5, -16), (-5, 1.5, -9))],
    },
]


def eye_of(level):
    (x, y, z), yaw = level["player"]
    return (x, y + EYE, z), [0.0, float(yaw), 0.0]


def path_keys(shots, length, end_pos, end_rot):
    keys = []
    for frac, pos, at in shots:
        keys.append({"time": round(frac * length, 3), "position": list(pos), "rotation": look(pos, at)})
    # Settle on the player's view a moment before the intro ends, so play begins from the same picture.
    keys.append({"time": round(length * 0.93, 3), "position": list(end_pos), "rotation": end_rot})
    keys.append({"time": length, "position": list(end_pos), "rotation": end_rot})
    return keys


def cut_cams(scene):
    cams = []
    for i, level in enumerate(LEVELS):
        end_pos, end_rot = eye_of(level)
        keys = path_keys(level["intro"], INTRO[i], end_pos, end_rot)
        first = keys[0]
        cam = obj("CutCam%d" % i, pos=first["position"], rot=first["rotation"], active=False, comps=[
            comp("Camera", fieldOfView=58.0, depth=1, nearClip=0.05, farClip=180.0, clearColor=[0.03, 0.04, 0.09, 1.0]),
            comp("Timeline", duration=INTRO[i]),
            comp("KeyframePath", keys=keys),
            # The intro shows the sparkle over the level's item, so the flight tells where to go.
            comp("ActivationEvents", onActivate=[call(Ref("GamePlayHandler"), "GamePlayHandler", "ActivePartical")]),
        ])
        cams.append(scene.key("CutCam%d" % i, cam))
    return obj("Cinematics", children=cams)


def end_cams(scene):
    x, z = CAR
    shots = [
        ("EndCam0", (x + 2.5, 1.5, z + 0.6), (x + 0.9, 0.9, z - 1.4)),   # the fuel cap
        ("EndCam1", (x, 2.9, z + 5.6), (x, 1.0, z + 1.6)),               # the engine under the bonnet
        ("EndCam2", (x - 1.4, 0.9, z + 4.7), (x - 0.85, 0.34, z + 1.35)),  # the front tyre; turned later to the keeper
    ]
    cams = []
    for name, pos, at in shots:
        comps = [comp("Camera", fieldOfView=55.0, depth=5, nearClip=0.05, farClip=120.0, clearColor=[0.03, 0.04, 0.09, 1.0])]
        if name == "EndCam1":  # the bonnet lifts as the engine camera comes on
            comps.append(comp("ActivationEvents", onActivate=[call(Ref("Bonet"), "IdleShake", "Open")]))
        cams.append(scene.key(name, obj(name, pos=pos, rot=look(pos, at), active=False, comps=comps)))
    # Where the keeper is staged when the tyre is pumped: in the bedroom, framed by the doorway to
    # the garage, a few steps in front of EndCam2 once it has turned to (-20, 256.9, 0.8); from there
    # it comes through the door at the camera. Closer, its coat fills the whole picture.
    cams.append(scene.key("EnemySpecialPos", obj("EnemySpecialPos", pos=(x - 5.8, 0, z + 3.2))))
    return cams


def gate_slides(width):
    """The sliding gate's two leaves opening for the drive-away: each slides out over its half."""
    leaves = []
    for name, side in (("LeftLeaf", -1), ("RightLeaf", 1)):
        start = [side * width / 4, 0.9, 0]
        open_at = [side * (width / 4 + width / 2 - 0.1), 0.9, -0.3]
        leaves.append(obj("Slide" + name, comps=[comp("KeyframePath", target=Ref("Gate" + name), keys=[
            {"time": 0.0, "position": start, "rotation": [0, 0, 0]},
            {"time": 1.0, "position": start, "rotation": [0, 0, 0]},
            {"time": 3.5, "position": open_at, "rotation": [0, 0, 0]},
        ])]))
    return leaves


def drive_away(scene):
    """The last level's cinematic: the gate slides open, the car rolls out of the garage, through
    the gate and away down the street, a camera following it."""
    x, z = CAR
    gx, gz, gw = FRONT_GATE
    car_keys = [
        {"time": 0.0, "position": [x, 0, z], "rotation": [0, 0, 0]},
        {"time": 1.5, "position": [x, 0, z], "rotation": [0, 0, 0]},
        {"time": 4.0, "position": [x, 0, z + 9], "rotation": [0, 0, 0]},
        {"time": 6.2, "position": [x, 0, z + 21], "rotation": [0, 0, 0]},
        {"time": 7.8, "position": [x, 0, 31.5], "rotation": [0, 0, 0]},
        {"time": 8.8, "position": [x + 4, 0, 35.5], "rotation": [0, 70, 0]},
        {"time": 11.0, "position": [x + 26, 0, 36.5], "rotation": [0, 90, 0]},
    ]
    leaves = gate_slides(gw)
    timeline = obj("lvl9TimeLine", active=False, comps=[
        comp("Timeline", duration=11.1),
    ], children=[obj("DriveCar", comps=[comp("KeyframePath", target=Ref("Car"), keys=car_keys)])] + leaves)
    cam_shots = [(0.0, (x - 2.5, 1.7, z + 9.5), (x, 1, z)), (3.0, (x - 3.0, 2.2, z + 13), (x, 1, z + 5)),
                 (6.0, (x - 5, 3.0, 30), (x, 1, z + 19)), (8.0, (x - 4, 3.2, 33), (x + 2, 1, 33)),
                 (11.1, (x + 2, 4.0, 33), (x + 22, 1, 36.5))]
    cam_keys = [{"time": t, "position": list(p), "rotation": look(p, a)} for t, p, a in cam_shots]
    cam = obj("lvl9Cam", pos=cam_keys[0]["position"], rot=cam_keys[0]["rotation"], active=False, comps=[
        comp("Camera", fieldOfView=55.0, depth=6, nearClip=0.05, farClip=180.0, clearColor=[0.03, 0.04, 0.09, 1.0]),
        comp("KeyframePath", keys=cam_keys),
    ])
    return [scene.key("lvl9TimeLine", timeline), scene.key("lvl9Cam", cam)]


def spark_places(level, items):
    """Where the level's sparkle stands: over the item to take first, the nearest of several
    (grabbing hides it). The flame
    burns in hand and the keys appear later, so the last level has none."""
    names = [level["spark"]] if "spark" in level else [n for n in level["items"] if n not in ("Flame", "CarKeys")][:1]
    return [(n, items[n]["position"]) for n in names]


def start_markers(scene, i, level):
    """Level i's start places of the player and the keeper, and its safe place where it has one."""
    (ppos, pyaw), (epos, eyaw) = level["player"], level["enemy"]
    kids = [scene.key("PlayerPos%d" % i, obj("PlayerPos", pos=ppos, rot=(0, pyaw, 0))),
            scene.key("EnemyPos%d" % i, obj("EnemyPos", pos=epos, rot=(0, eyaw, 0)))]
    if level["safe"]:
        kids.append(scene.key("SafePos%d" % i, obj("SafePos", pos=level["safe"])))
    return kids


def level_places(scene, items):
    """Start places, finish places and waypoint groups, all inactive markers in plot coordinates."""
    groups = []
    rows = []
    for i, level in enumerate(LEVELS):
        kids = start_markers(scene, i, level)
        sparks = []
        for n, (x, y, z) in spark_places(level, items):
            sparks.append(scene.key("SparkPos%d_%s" % (i, n), obj("SparkPos" + n, pos=(x, y + 0.15, z))))
        kids += sparks
        groups.append(obj("Level%d" % i, children=kids))
        ways = [obj("Way%d" % w, pos=(x, 0, z), tag="Way") for w, (x, z) in enumerate(level["ways"])]
        groups.append(scene.key("Waypoints%d" % i, obj("Waypoints%d" % i, active=False, children=ways)))
        rows.append({
            "Playerpos": Ref("PlayerPos%d" % i),
            "EnemyPos": Ref("EnemyPos%d" % i),
            "Objective": level["objective"],
            "SafePlace": safe_ref(i, level),
            "ParticalPlace": [Ref("SparkPos%d_%s" % (i, n)) for n, _ in spark_places(level, items)],
            "Waypoints": Ref("Waypoints%d" % i),
            "Time": level["time"],
            "LevelItems": [Ref(name) for name in level["items"]],
        })
    return obj("Levels", children=groups), rows


def safe_ref(i, level):
    """Level i's finish marker for its level row; none where the finish waits for the car keys, which
    show the finish where it stands (safe_place's `at`) when they appear."""
    return Ref("SafePos%d" % i) if level["safe"] and not level.get("finish_with_keys") else None


def keys_finish(level_table, origin):
    """World position of the finish that the car keys show: the level's safe place, `origin` being
    where the plot's (or yard's) coordinates start in the world."""
    x, y, z = next(l["safe"] for l in level_table if l.get("finish_with_keys"))
    return (x + origin[0], y + origin[1], z + origin[2])


def safe_place(scene, at):
    """The finish volume with a glowing ring that says "come here" from across the yard. It stands at
    `at` until a level's set-up moves it; the keys show it there on the last level."""
    return scene.key("SafePlace", obj("SafePlace", pos=at, active=False, comps=[
        comp("BoxCollider", size=[2.2, 2.4, 2.2], center=[0, 1.2, 0], isTrigger=True),
        comp("ObjectSwitch"),
        comp("FinalChck", lvl3Partical=Ref("EngineSmoke"), GasCaanActive=Ref("GasCaanActive"), WrenchActive=Ref("WrenchActive"),
             AirPumpActive=Ref("AirPumpActive"), EndCam=[Ref("EndCam0"), Ref("EndCam1"), Ref("EndCam2")],
             LvlFineshPanel=Ref("LvlFineshPanel"), FillButton=Ref("HoldButton"), HoldText=Ref("HoldText"),
             lvl9Cam=Ref("lvl9Cam"), lvl9TimeLine=Ref("lvl9TimeLine")),
    ], children=[
        obj("Ring", pos=(0, 0.03, 0), scale=(1.6, 0.02, 1.6), comps=[
            comp("MeshRenderer", mesh="cylinder", color=[1.0, 0.85, 0.3, 0.2], emissive=[0.4, 0.3, 0.08], transparent=True)]),
        point_light("Glow", (0, 1.2, 0), color=(1.0, 0.85, 0.4), intensity=1.2, rng=5),
        obj("Sparkle", pos=(0, 0.1, 0), comps=[comp("ParticleEmitter", rate=8.0, lifetime=1.6, speed=0.8, spread=10.0,
                                                    startSize=0.08, endSize=0.02, startColor=[1.0, 0.9, 0.5, 0.9],
                                                    endColor=[1.0, 0.8, 0.3, 0.0], additive=True)]),
    ]))
