"""The player, the keeper, the car and the grabbable items."""

import math

from scenegen import Ref, call, comp, obj
from shapes import box, box_collider, point_light, renderer, shape, sphere_trigger, spot_light
from world import CAR

EYE = 1.6  # the head's height above the feet


def player(scene):
    head = obj("Head", pos=(0, EYE, 0), tag="MainCamera", comps=[
        comp("Camera", fieldOfView=64.0, depth=0, nearClip=0.05, farClip=160.0, clearColor=[0.03, 0.04, 0.09, 1.0]),
        comp("ChangeDot", rayLength=12, cross=Ref("cross"), DoorButton=Ref("DoorButton"), PhotoButton=Ref("PhotoButton"),
             flashlight=Ref("flashlight"), PhotoCam=Ref("PhotoCam"), PhotoImage=Ref("PhotoImage")),
    ], children=[
        obj("HandPoint", pos=(0.28, -0.3, 0.55)),
        # A soft light from the eyes: walls and furniture close by read even in the dark rooms.
        spot_light("Torch", (0, 0, 0), (0, 0, 0), color=(0.85, 0.88, 1.0), intensity=0.9, rng=11, angle=70),
        scene.key("Hands", obj("Hands", active=False, children=[
            shape("LeftHand", "capsule", (-0.22, -0.28, 0.45), (0.1, 0.34, 0.1), "skin", rot=(70, 0, 10), static=False),
            shape("RightHand", "capsule", (0.22, -0.28, 0.45), (0.1, 0.34, 0.1), "skin", rot=(70, 0, -10), static=False),
        ])),
        scene.key("MYGlass", obj("Glass", active=False, children=[
            shape("Shard", "cone", (0.2, -0.16, 0.6), (0.06, 0.2, 0.02), "car_glass", rot=(60, 0, -20), static=False),
        ])),
    ])
    scene.key("Head", head)
    # Parked far below the plot until the intro ends: the keeper measures its distance even then.
    p = obj("Player", pos=(0, -60, 0), tag="Player", active=False, comps=[
        comp("CharacterController", center=[0, 0.9, 0], radius=0.35, height=1.8, stepOffset=0.3),
        comp("FirstPersonPlayer", walkSpeed=3.2, lookSensitivity=0.15),
        comp("PlayerManager", GrabButton=Ref("GrabButton"), RopCutButton=Ref("RopeCutButton"), LastScene=Ref("LastScene"),
             Hands=Ref("Hands"), Flame=Ref("Flame"), speed=900.0, PhotoCam=Ref("PhotoCam"), CamImage=Ref("CamImage")),
    ], children=[head])
    return scene.key("Player", p)


def _limb(name, pos, length, thick, mat, end_mat, end_size):
    return obj(name, pos=pos, children=[
        shape("Bone", "capsule", (0, -length / 2, 0), (thick, length, thick), mat, static=False),
        shape("End", "sphere", (0, -length, 0.02), end_size, end_mat, static=False),
    ])


def _lantern(arm_length):
    """The keeper's lantern, hanging from its right hand. Its light is the keeper's only one: a pool
    on the ground that swings with its arm and is seen round a corner before the keeper is, and the
    face lit from below. One small light, so few draws are within its reach."""
    return obj("Lantern", pos=(0, -arm_length - 0.12, 0.1), children=[
        shape("Handle", "cylinder", (0, 0.14, 0), (0.03, 0.1, 0.03), "black", static=False),
        shape("Cap", "cone", (0, 0.11, 0), (0.2, 0.08, 0.2), "black", static=False),
        shape("Wick", "sphere", (0, 0, 0), (0.13, 0.18, 0.13), "lantern", static=False),
        box("Base", (0, -0.1, 0), (0.17, 0.03, 0.17), "black", solid=False, static=False),
        point_light("LanternLight", (0, 0, 0.05), color=(1.0, 0.62, 0.32), intensity=2.4, rng=5.0, shadows=True),
    ])


def enemy(scene):
    """The keeper: a tall, thin figure in a long coat and a top hat, arms to its knees, a pale face
    with glowing red eyes. Its parts hang on pivots that FigureRig swings."""
    leg_l = scene.key("LegL", _limb("LegL", (-0.15, 1.2, 0), 1.15, 0.17, "enemy_coat", "black", (0.2, 0.12, 0.32)))
    leg_r = scene.key("LegR", _limb("LegR", (0.15, 1.2, 0), 1.15, 0.17, "enemy_coat", "black", (0.2, 0.12, 0.32)))
    arm_l = scene.key("ArmL", _limb("ArmL", (-0.36, 2.02, 0), 1.3, 0.12, "enemy_coat", "enemy_face", (0.16, 0.22, 0.1)))
    arm_r = scene.key("ArmR", _limb("ArmR", (0.36, 2.02, 0), 1.3, 0.12, "enemy_coat", "enemy_face", (0.16, 0.22, 0.1)))
    arm_r["children"].append(_lantern(1.3))
    head = scene.key("EnemyHead", obj("Head", pos=(0, 2.22, 0), children=[
        shape("Face", "sphere", (0, 0.2, 0), (0.34, 0.44, 0.34), "enemy_face", static=False),
        shape("EyeL", "sphere", (-0.075, 0.25, 0.15), (0.07, 0.05, 0.04), "eyes", static=False),
        shape("EyeR", "sphere", (0.075, 0.25, 0.15), (0.07, 0.05, 0.04), "eyes", static=False),
        box("Mouth", (0, 0.09, 0.165), (0.16, 0.025, 0.02), "black", solid=False, static=False),
        # Sunken sockets and a long nose: a face that reads as one from across a room.
        box("BrowL", (-0.075, 0.3, 0.16), (0.1, 0.025, 0.03), "black", rot=(0, 0, -14), solid=False, static=False),
        box("BrowR", (0.075, 0.3, 0.16), (0.1, 0.025, 0.03), "black", rot=(0, 0, 14), solid=False, static=False),
        shape("Nose", "cone", (0, 0.19, 0.18), (0.05, 0.12, 0.05), "enemy_face", rot=(-100, 0, 0), static=False),
        shape("EarL", "sphere", (-0.17, 0.2, 0), (0.05, 0.12, 0.08), "enemy_face", static=False),
        shape("EarR", "sphere", (0.17, 0.2, 0), (0.05, 0.12, 0.08), "enemy_face", static=False),
        shape("Hat", "cylinder", (0, 0.56, 0), (0.3, 0.36, 0.3), "black", static=False),
        shape("Brim", "cylinder", (0, 0.39, 0), (0.5, 0.03, 0.5), "black", static=False),
        box("HatBand", (0, 0.43, 0), (0.31, 0.05, 0.31), "enemy_red", solid=False, static=False),
    ]))
    body = scene.key("EnemyBody", obj("Body", children=[
        box("Torso", (0, 1.68, 0), (0.56, 0.8, 0.3), "enemy_coat", solid=False, static=False),
        box("CoatTail", (0, 1.1, -0.02), (0.62, 0.5, 0.34), "enemy_coat", solid=False, static=False),
        box("Collar", (0, 2.08, 0), (0.6, 0.1, 0.34), "enemy_red", solid=False, static=False),
        # Shoulders wider than the coat and a hem that flares: the silhouette of a tall man, not a box.
        shape("Shoulders", "capsule", (0, 2.0, 0), (0.2, 0.86, 0.2), "enemy_coat", rot=(0, 0, 90), static=False),
        box("Hem", (0, 0.86, -0.02), (0.7, 0.12, 0.38), "enemy_coat", solid=False, static=False),
        box("Buttons", (0, 1.7, 0.155), (0.04, 0.5, 0.01), "enemy_red", solid=False, static=False),
        shape("Neck", "cylinder", (0, 2.16, 0), (0.1, 0.16, 0.1), "enemy_face", static=False),
        leg_l, leg_r, arm_l, arm_r, head,
    ]))
    e = obj("Enemy", tag="Enemy", layer="Interactable", active=False, comps=[
        comp("NavAgent", speed=2.0, acceleration=10.0, angularSpeed=300.0),
        comp("Animator", states=["idle", "walk", "run", "attack", "dead"]),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        # The keeper walks on the mesh; its own body must not cut a hole into it.
        comp("CapsuleCollider", center=[0, 1.3, 0], radius=0.45, height=2.6, navIgnore=True),
        comp("EnemyScript", AreaToChase=7.0, AreaToCatch=1.8, enemy=Ref("Enemy"), objectToChase=Ref("Player"),
             mainCamera=Ref("Head"), shootfire=Ref("ShootFire"), flame=Ref("EnemyFlame"), BluerImage=Ref("BluerImage"),
             DeadCam=Ref("DeadCam"), currentWaypoint=0, state="Patrolling"),
        comp("FigureRig", body=Ref("EnemyBody"), head=Ref("EnemyHead"), armL=Ref("ArmL"), armR=Ref("ArmR"),
             legL=Ref("LegL"), legR=Ref("LegR"), target=Ref("Player"), stride=1.7),
    ], children=[
        body,
        # A dark patch under its feet in the lantern's pool, so it stands on the ground.
        shape("ContactShadow", "cylinder", (0, 0.03, 0), (0.9, 0.01, 0.7), "black", static=False),
        obj("LookAt", pos=(0, 2.3, 0.1)),
    ])
    return scene.key("Enemy", e)


def car(scene):
    """The car in the garage, facing the garage's open front. The bonnet, the driver's door, the
    fuel cap and the front-left tyre are separate parts that the finishing cameras look at."""
    x, z = CAR
    wheels = []
    for name, wx, wz in (("Tyre", -0.85, 1.35), ("WheelFR", 0.85, 1.35), ("WheelRL", -0.85, -1.35), ("WheelRR", 0.85, -1.35)):
        # The front-left tyre is flat: squashed where it meets the floor.
        flat = name == "Tyre"
        w = shape(name, "cylinder", (wx, 0.27 if flat else 0.34, wz), (0.54 if flat else 0.68, 0.26 if flat else 0.24, 0.7),
                  "tyre", rot=(0, 0, 90), static=False)
        w["children"] = [shape("Hub", "cylinder", (0, 0.0, 0), (0.36, 0.26, 0.36), "metal", static=False)]
        if name == "Tyre":
            scene.key("Tyre", w)
        wheels.append(w)
    # The lid sits just proud of the body so that the engine bay below it stays covered when shut.
    lid = scene.key("BonetLid", obj("Hinge", children=[
        box("Lid", (0, 0.025, 0.55), (1.7, 0.05, 1.1), "car_body", solid=False, static=False)]))
    bonnet = obj("Bonet", pos=(0, 1.04, 1.05), comps=[
        comp("Animator", states=["closed", "open"]),
        comp("IdleShake", part=Ref("BonetLid"), amplitude=1.2, rate=11.0, openAngle=62.0, openSeconds=1.2),
    ], children=[lid])
    bonnet["components"][0]["enabled"] = False
    scene.key("Bonet", bonnet)
    door = obj("CarDoor", pos=(-0.92, 0.35, 0.55), children=[
        box("Panel", (0, 0.55, -0.6), (0.06, 1.0, 1.2), "car_body", solid=False, static=False),
        box("Window", (0, 1.15, -0.6), (0.05, 0.45, 1.0), "car_glass", solid=False, static=False),
    ])
    scene.key("CarDoor", door)
    # What the open bonnet shows: a dark bay, the engine block with its rocker cover and hoses, the
    # battery. Kept flat under the shut lid.
    bay = obj("EngineBay", pos=(0, 1.03, 1.6), children=[
        box("Bay", (0, 0.002, 0), (1.6, 0.004, 1.0), "black", solid=False, static=False),
        box("Block", (-0.1, 0.006, 0.05), (0.8, 0.006, 0.6), "metal", solid=False, static=False),
        box("RockerCover", (-0.1, 0.009, 0.05), (0.6, 0.006, 0.22), "fabric_red", solid=False, static=False),
        box("Battery", (0.55, 0.008, -0.25), (0.3, 0.01, 0.25), "black", solid=False, static=False),
        box("Terminal", (0.48, 0.012, -0.25), (0.05, 0.006, 0.05), "fabric_red", solid=False, static=False),
        box("Radiator", (0, 0.006, 0.45), (1.3, 0.006, 0.08), "metal", solid=False, static=False),
        box("Hose", (0.45, 0.008, 0.2), (0.06, 0.006, 0.45), "black", solid=False, static=False),
    ])
    smoke = obj("EngineSmoke", pos=(0, 1.1, 1.5), active=False, comps=[
        comp("ParticleEmitter", rate=14.0, lifetime=2.6, speed=0.9, spread=25.0, startSize=0.35, endSize=1.6,
             startColor=[0.55, 0.55, 0.58, 0.7], endColor=[0.35, 0.35, 0.38, 0.0]),
    ])
    scene.key("EngineSmoke", smoke)
    gas = obj("GasCanActive", pos=(1.1, 0.9, -1.4), active=False, children=[
        box("Can", (0, 0, 0), (0.22, 0.4, 0.32), "fabric_red", solid=False, static=False),
        shape("Spout", "cylinder", (-0.14, 0.22, 0), (0.05, 0.22, 0.05), "black", rot=(0, 0, 50), static=False),
    ])
    wrench = obj("WrenchActive", pos=(0.2, 1.06, 1.6), rot=(0, 35, 0), active=False, children=[
        box("Handle", (0, 0, 0), (0.06, 0.03, 0.45), "metal", solid=False, static=False),
        box("Jaw", (0, 0, 0.25), (0.14, 0.03, 0.08), "metal", solid=False, static=False),
    ])
    pump = obj("AirPumpActive", pos=(-1.35, 0, 1.1), active=False, children=[
        shape("Barrel", "cylinder", (0, 0.35, 0), (0.14, 0.6, 0.14), "fabric_blue", static=False),
        box("Foot", (0, 0.03, 0), (0.3, 0.05, 0.12), "black", solid=False, static=False),
        shape("Hose", "cylinder", (0.3, 0.3, 0.1), (0.03, 0.5, 0.03), "black", rot=(0, 0, 70), static=False),
    ])
    for key, o in (("GasCaanActive", gas), ("WrenchActive", wrench), ("AirPumpActive", pump)):
        scene.key(key, o)
    body = obj("Body", pos=(0, 0.68, 0), scale=(1.8, 0.7, 4.2), comps=[renderer("box", "car_body", static=False), box_collider()])
    parts = [
        body,
        # The cabin is open inside: a roof on four pillars, glass between, seats you can see.
        box("CabinRoof", (0, 1.64, -0.35), (1.6, 0.07, 2.0), "car_body", solid=False, static=False),
        box("PillarFL", (-0.77, 1.33, 0.62), (0.06, 0.6, 0.06), "car_body", solid=False, static=False),
        box("PillarFR", (0.77, 1.33, 0.62), (0.06, 0.6, 0.06), "car_body", solid=False, static=False),
        box("PillarRL", (-0.77, 1.33, -1.32), (0.06, 0.6, 0.06), "car_body", solid=False, static=False),
        box("PillarRR", (0.77, 1.33, -1.32), (0.06, 0.6, 0.06), "car_body", solid=False, static=False),
        box("Windscreen", (0, 1.33, 0.64), (1.5, 0.56, 0.03), "car_glass", solid=False, static=False),
        box("RearScreen", (0, 1.33, -1.34), (1.5, 0.56, 0.03), "car_glass", solid=False, static=False),
        box("SideGlassR", (0.79, 1.33, -0.35), (0.03, 0.56, 1.9), "car_glass", solid=False, static=False),
        box("SideGlassRL", (-0.79, 1.33, -0.95), (0.03, 0.56, 0.7), "car_glass", solid=False, static=False),
        box("SeatL", (-0.4, 1.1, 0.0), (0.6, 0.14, 0.6), "fabric_blue", solid=False, static=False),
        box("SeatBackL", (-0.4, 1.35, -0.3), (0.6, 0.5, 0.12), "fabric_blue", solid=False, static=False),
        box("SeatR", (0.4, 1.1, 0.0), (0.6, 0.14, 0.6), "fabric_blue", solid=False, static=False),
        box("SeatBackR", (0.4, 1.35, -0.3), (0.6, 0.5, 0.12), "fabric_blue", solid=False, static=False),
        box("RearBench", (0, 1.1, -0.95), (1.5, 0.14, 0.6), "fabric_blue", solid=False, static=False),
        shape("Wheel", "cylinder", (-0.4, 1.35, 0.45), (0.34, 0.04, 0.34), "black", rot=(60, 0, 0), static=False),
        box("HeadlightL", (-0.6, 0.75, 2.11), (0.35, 0.15, 0.03), "headlight", solid=False, static=False),
        box("HeadlightR", (0.6, 0.75, 2.11), (0.35, 0.15, 0.03), "headlight", solid=False, static=False),
        box("TailL", (-0.6, 0.8, -2.11), (0.3, 0.12, 0.03), "eyes", solid=False, static=False),
        box("TailR", (0.6, 0.8, -2.11), (0.3, 0.12, 0.03), "eyes", solid=False, static=False),
        # Bumpers, grille, plates, sills, wheel arches and mirrors: a car's outline, not a red box.
        box("BumperF", (0, 0.42, 2.13), (1.86, 0.18, 0.14), "black", solid=False, static=False),
        box("BumperR", (0, 0.42, -2.13), (1.86, 0.18, 0.14), "black", solid=False, static=False),
        box("Grille", (0, 0.72, 2.115), (0.7, 0.16, 0.03), "black", solid=False, static=False),
        box("PlateF", (0, 0.42, 2.205), (0.5, 0.11, 0.02), "white", solid=False, static=False),
        box("PlateR", (0, 0.42, -2.205), (0.5, 0.11, 0.02), "white", solid=False, static=False),
        box("SillL", (-0.91, 0.38, 0), (0.04, 0.1, 2.0), "black", solid=False, static=False),
        box("SillR", (0.91, 0.38, 0), (0.04, 0.1, 2.0), "black", solid=False, static=False),
        box("DoorLineR", (0.905, 0.7, 0.55), (0.02, 0.62, 0.02), "black", solid=False, static=False),
        box("RearDoorLineR", (0.905, 0.7, -0.65), (0.02, 0.62, 0.02), "black", solid=False, static=False),
        box("MirrorL", (-1.0, 1.12, 0.55), (0.14, 0.1, 0.06), "car_body", solid=False, static=False),
        box("MirrorR", (1.0, 1.12, 0.55), (0.14, 0.1, 0.06), "car_body", solid=False, static=False),
    ] + [shape("Arch" + n, "cylinder", (0.905 * (1 if wx > 0 else -1), 0.42, wz), (0.8, 0.02, 0.8), "black",
               rot=(0, 0, 90), static=False)
         for n, wx, wz in (("FL", -0.85, 1.35), ("FR", 0.85, 1.35), ("RL", -0.85, -1.35), ("RR", 0.85, -1.35))] + [
        scene.key("FuelCap", shape("FuelCap", "cylinder", (0.91, 0.9, -1.4), (0.16, 0.03, 0.16), "metal", rot=(0, 0, 90), static=False)),
        bonnet, bay, door, smoke, gas, wrench, pump,
        # The driver's side: walking up to it opens the door on the first level.
        obj("DoorTrigger", pos=(-1.6, 0, 0.3), comps=[
            box_collider(size=(2.0, 2.0, 3.0), center=(0, 1.0, 0), trigger=True),
            comp("opendoor", Bonet=Ref("Bonet"), CarDoor=Ref("CarDoor")),
        ]),
    ] + wheels
    c = obj("Car", pos=(x, 0, z), children=parts)
    return scene.key("Car", c)


def item(scene, key, name, pos, parts, radius=1.3, pulse=(1.0, 0.85, 0.3, 1.0), extra=(), rot=None):
    """A grabbable item: tagged, with a reach volume, GrabThingsScript and a pulsing highlight.
    Its first part is its own mesh (the one that pulses); the rest hang below it."""
    first = parts[0]
    o = obj(name, pos=pos, rot=rot, scale=first.get("scale"), tag="itemstoGrab", active=False, comps=[
        first["components"][0],
        sphere_trigger(radius / max(first.get("scale", [1, 1, 1]))),
        comp("GrabThingsScript"),
        comp("ColorTween", endColor=list(pulse), tweenTime=0.8),
    ] + list(extra), children=parts[1:])
    return scene.key(key, o)


def items(scene):
    """Every level's items, by key. Positions are plot coordinates."""
    from shapes import renderer as r
    made = {}

    def mesh_part(mesh, mat, size, pos=(0, 0, 0), rot=None):
        from shapes import scaled
        return obj("Part", pos=pos, rot=rot, scale=scaled(mesh, size), comps=[r(mesh, mat, static=False)])

    def built(mesh, mat, size, details):
        """The item's own mesh of `size` metres and its details, given in metres from its centre:
        they hang below the scaled first part, so their places and sizes are divided by its scale."""
        first = mesh_part(mesh, mat, size)
        k = first["scale"]
        rest = [obj(n, pos=[p[i] / k[i] for i in range(3)], scale=[scaled(m, z)[i] / k[i] for i in range(3)],
                    comps=[r(m, mt, static=False)]) for n, m, mt, p, z in details]
        return [first] + rest

    from shapes import scaled
    # The camera lies on the driver's seat: body, lens, flash and shutter button.
    made["Camera"] = item(scene, "Camera", "Camera", (CAR[0] - 0.4, 1.25, CAR[1] + 0.0),
                          [mesh_part("box", "black", (0.2, 0.13, 0.1)),
                           obj("Lens", pos=(0, 0, 0.6), scale=(0.5, 0.5, 0.5),
                               comps=[r("cylinder", "metal", static=False)], rot=(90, 0, 0)),
                           obj("Flash", pos=(0.3, 0.6, 0), scale=(0.25, 0.25, 0.6), comps=[r("box", "white", static=False)]),
                           obj("Shutter", pos=(-0.3, 0.55, 0), scale=(0.15, 0.2, 0.3),
                               comps=[r("cylinder", "metal", static=False)])],
                          radius=2.1, extra=[comp("rotator", Rotate=[0, 1.2, 0])])
    # Reach volumes stay inside the room the item is in: nothing is taken through a wall.
    # A jerrycan: the can, its carrying handle, the spout and its cap.
    made["GasCan"] = item(scene, "GasCan", "GasCan", (-22.6, 0.2, -23.0), built("box", "fabric_red", (0.26, 0.4, 0.36), [
        ("Handle", "box", "black", (0, 0.23, -0.04), (0.06, 0.06, 0.22)),
        ("Spout", "cylinder", "black", (0, 0.26, 0.13), (0.06, 0.12, 0.06)),
        ("Rib", "box", "fabric_red", (0, 0, 0), (0.28, 0.05, 0.38)),
    ]), radius=1.3)
    # An open-ended spanner: the shank, the jaw's two prongs, the ring at the other end.
    made["Wrench"] = item(scene, "Wrench", "Wrench", (-13.3, 0.93, -2.6), built("box", "metal", (0.06, 0.03, 0.44), [
        ("Jaw", "box", "metal", (0, 0, 0.25), (0.18, 0.03, 0.06)),
        ("ProngL", "box", "metal", (-0.065, 0, 0.31), (0.05, 0.03, 0.1)),
        ("ProngR", "box", "metal", (0.065, 0, 0.31), (0.05, 0.03, 0.1)),
        ("RingEnd", "cylinder", "metal", (0, 0, -0.25), (0.13, 0.03, 0.13)),
    ]), radius=0.75)
    # A floor pump: the barrel, the T handle on its rod, the foot plate and the hose.
    made["AirPump"] = item(scene, "AirPump", "AirPump", (-15.8, 0.35, -22.0), built("cylinder", "fabric_blue", (0.16, 0.55, 0.16), [
        ("Rod", "cylinder", "metal", (0, 0.33, 0), (0.03, 0.14, 0.03)),
        ("Grip", "box", "black", (0, 0.41, 0), (0.4, 0.05, 0.06)),
        ("Foot", "box", "black", (0, -0.3, 0), (0.36, 0.04, 0.14)),
        ("Gauge", "cylinder", "white", (0, -0.15, 0.09), (0.08, 0.02, 0.08)),
        ("Hose", "box", "black", (0.1, -0.05, 0.02), (0.03, 0.45, 0.03)),
    ]), radius=1.6)
    made["Glas"] = item(scene, "Glas", "Glas", (-13.0, 0.97, -27.5), built("cone", "car_glass", (0.14, 0.3, 0.04), [
        ("Splinter", "cone", "car_glass", (0.09, -0.07, 0), (0.07, 0.15, 0.03)),
    ]), radius=1.5, pulse=(0.6, 0.9, 1.0, 1.0))
    # A gold band set with a blue stone.
    made["Ring"] = item(scene, "Ring", "Ring", (3.2, 1.0, 2.8), built("cylinder", "lamp", (0.16, 0.04, 0.16), [
        ("Hole", "cylinder", "black", (0, 0.005, 0), (0.1, 0.04, 0.1)),
        ("Stone", "sphere", "screen", (0, 0.04, 0.07), (0.07, 0.06, 0.07)),
    ]), radius=0.75)
    # A pocket watch: the case, its dial and hands, the crown and its chain.
    made["Watch"] = item(scene, "Watch", "Watch", (-10.5, 0.6, 5.6), built("cylinder", "lamp", (0.26, 0.06, 0.26), [
        ("Dial", "cylinder", "white", (0, 0.02, 0), (0.21, 0.03, 0.21)),
        ("WatchHands", "box", "black", (0.02, 0.04, 0.03), (0.02, 0.01, 0.09)),
        ("Crown", "cylinder", "lamp", (0, 0, 0.15), (0.05, 0.04, 0.05)),
        ("Chain", "box", "lamp", (0.06, 0, 0.26), (0.02, 0.02, 0.2)),
    ]), radius=1.6)
    # A little figure on a plinth: a robed body and a round head.
    made["Idol"] = item(scene, "Idol", "Idol", (-10.0, 0.98, 0.0), built("cone", "lamp", (0.18, 0.3, 0.18), [
        ("IdolHead", "sphere", "lamp", (0, 0.19, 0), (0.11, 0.11, 0.11)),
        ("Plinth", "box", "wood_dark", (0, -0.17, 0), (0.22, 0.05, 0.22)),
    ]), radius=1.6)
    # Hidden below the plot until the thrown flame reveals them where the keeper stood: the flame moves
    # and shows KeysDrop, which holds them. Only then does the way out by the car open: the last
    # level's finish shows with the keys, so taking the flame and walking to the car wins nothing.
    keys = item(scene, "CarKeys", "CarKeys", (0, 0, 0),
                [mesh_part("box", "lamp", (0.12, 0.04, 0.2)),
                 obj("Ring", pos=(0, 0, -1.2), scale=(1.2, 0.5, 0.6), comps=[r("sphere", "metal", static=False)]),
                 obj("Blade", pos=(0, 0, 1.1), scale=(0.35, 0.5, 1.0), comps=[r("box", "metal", static=False)])],
                radius=2.2, extra=[comp("rotator", Rotate=[0, 2.0, 0])])
    made["KeysDrop"] = scene.key("KeysDrop", obj("KeysDrop", pos=(0, -20, 0), active=False, comps=[
        comp("ActivationEvents", onActivate=[call(Ref("SafePlace"), "ObjectSwitch", "Show")])], children=[keys]))
    return made


FLAME_AT = (0.38, -0.5120001, 1.09)
FLAME_START_FEET_Y = -2.0  # the ground under the last level's start (levels.GROUND_Y; levels imports this module)
# The layer the aiming rays pass through: the held flame's volume must not take the reticle.
NO_AIM = "Ignore Raycast"


def flame(scene):
    """The flame of the last level. The grab puts it at a fixed world position, which is in the right
    hand of a player standing at that level's start (the world origin, looking north): it burns
    there on its stand, already in view. Its holding point hangs from the player's head where the
    grab puts it, turned over as the grab turns it, so a throw that misses, or a brush against a
    wall, brings it back to the hand wherever the player is. A stand apart from the player also
    keeps the keeper from walking into a flame the player never took."""
    head_y = FLAME_START_FEET_Y + EYE
    scene.keyed["Head"]["children"].append(scene.key("FlameHold", obj(
        "FlameHold", pos=(FLAME_AT[0], FLAME_AT[1] - head_y, FLAME_AT[2]), rot=(180, 0, 0))))
    f = obj("Flame", pos=FLAME_AT, tag="itemstoGrab", layer=NO_AIM, active=False, comps=[
        comp("SphereCollider", radius=0.9, isTrigger=True),
        comp("Rigidbody", isKinematic=True, useGravity=False, mass=1.0),
        comp("GrabThingsScript"),
        comp("ThrowObject", CarKeys=Ref("KeysDrop"), FireButton=Ref("FireButton"), refObject=Ref("FlameHold"),
             EnemyFire=Ref("EnemyFire")),
        comp("ParticleEmitter", rate=30.0, lifetime=0.6, speed=0.6, spread=15.0, startSize=0.12, endSize=0.02,
             startColor=[1.0, 0.7, 0.2, 0.9], endColor=[1.0, 0.2, 0.05, 0.0], additive=True),
    ], children=[
        shape("Core", "sphere", (0, 0, 0), (0.12, 0.14, 0.12), "lamp", static=False),
        point_light("FlameLight", (0, 0, 0), color=(1.0, 0.55, 0.2), intensity=1.5, rng=5),
    ])
    return [scene.key("Flame", f)]


def look(from_pos, at):
    """Euler degrees (pitch, yaw, 0) of a camera at from_pos looking at `at`; positive pitch looks down."""
    dx, dy, dz = at[0] - from_pos[0], at[1] - from_pos[1], at[2] - from_pos[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0.0]
