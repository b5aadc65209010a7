"""What the scene sounds like: footsteps and what they tread on, the doors, the rope, the flame, the
car, the keeper's cues and the night's beds. Laid onto a built scene by key and by material, so the
map's own code stays free of it; both scene generators call add()."""

from scenegen import Ref, comp, obj
from shapes import PALETTE

# What a flat box is made of, by its material: the four surfaces the footsteps know.
SURFACE_OF = {"grass": "grass", "lawn_dark": "grass", "gravel": "gravel", "path": "gravel",
              "floor_wood": "wood", "floor_tile": "tiles", "floor_concrete": "tiles", "stone": "tiles"}
FLAT = 0.25  # metres: a box no thicker than this is a floor

STEPS = {s: ["step_%s_%d" % (s, i) for i in range(1, 5)] for s in ("grass", "gravel", "wood", "tiles")}


def cue(clips, volume=1.0, loop=False, spatial=0.0, on_enable=False, music=False):
    fields = {"clips": clips if isinstance(clips, list) else [clips], "volume": volume}
    if loop:
        fields["loop"] = True
    if spatial:
        fields["spatialBlend"] = spatial
    if on_enable:
        fields["playOnEnable"] = True
    if music:
        fields["music"] = True
    return comp("SoundCue", **fields)


def _material_of(o):
    colors = {tuple(v): k for k, v in PALETTE.items()}
    for c in o.get("components", []):
        if c["type"] == "MeshRenderer" and c.get("fields", {}).get("mesh") == "box":
            return colors.get(tuple(c["fields"].get("color", ())))
    return None


def _surfaces(roots):
    """Marks every flat box of a floor material with the surface it is; returns how many."""
    marked = 0
    stack = list(roots)
    while stack:
        o = stack.pop()
        stack.extend(o.get("children", []))
        surface = SURFACE_OF.get(_material_of(o))
        if surface and o.get("scale", [1, 1, 1])[1] <= FLAT:
            o["components"].append(comp("FootstepSurface", surface=surface))
            marked += 1
    return marked


def _door(scene, key, opening, shutting, volume):
    """Two cues under the moving part, and the component that hears it move."""
    part = scene.keyed[key]
    part.setdefault("children", []).extend([
        scene.key(key + "OpenSound", obj("OpenSound", comps=[cue(opening, volume, spatial=1.0)])),
        scene.key(key + "ShutSound", obj("ShutSound", comps=[cue(shutting, volume, spatial=1.0)])),
    ])
    part.setdefault("components", []).append(
        comp("DoorSound", opening=Ref(key + "OpenSound"), shutting=Ref(key + "ShutSound")))


def _add_to(scene, key, *components):
    if key in scene.keyed:
        scene.keyed[key].setdefault("components", []).extend(components)


def add(scene, house_box=None):
    """Adds the sounds to a built scene and returns the soundscape's root object to add to it.
    house_box: ((x0, y0, z0), (x1, y1, z1)) in world coordinates, where the house's bed plays."""
    if _surfaces(scene.roots) < 2:
        raise ValueError("no floors found to mark with footstep surfaces: has the material palette changed?")
    _add_to(scene, "Player", comp("Footsteps", strideLength=1.05, volume=0.4, **STEPS))
    _add_to(scene, "Enemy", comp("Footsteps", strideLength=1.15, volume=0.5, spatialBlend=1.0, **STEPS))
    for key in sorted(k for k in scene.keyed if k.endswith("_hinge") or k.endswith("Hinge")):
        _door(scene, key, ["door_open_1", "door_open_2"], "door_shut", 0.9)
    for key in ("CarDoor", "BonetLid"):
        if key in scene.keyed:
            _door(scene, key, "car_door", "car_door", 0.8)
    _add_to(scene, "RopeSparks", cue("rope_snap", spatial=1.0, on_enable=True))
    _add_to(scene, "EnemyFire", cue("flame_burst", spatial=1.0, on_enable=True))
    _add_to(scene, "lvl9TimeLine", cue("car_drive_away", 0.9, on_enable=True))
    if "Flame" in scene.keyed:
        flame = scene.keyed["Flame"]
        flame["components"].append(cue("flame_loop", 0.7, loop=True, spatial=1.0, on_enable=True))
        flame["children"].append(scene.key("FlameWhoosh", obj("Whoosh", comps=[cue("flame_whoosh", spatial=1.0)])))
        flame["components"].append(comp("FlightSound", cue=Ref("FlameWhoosh"), speed=6.0))

    low, high = house_box or ((0, 0, 0), (0, 0, 0))
    children = []
    for name, c in (("Heartbeat", cue("heartbeat", 0.6)), ("HeardSting", cue("heard_sting", 0.7)),
                    ("LostSting", cue("lost_sting", 0.6)),
                    ("ChaseMusic", cue("chase_music", 0.5, loop=True, music=True)),
                    ("YardBed", cue("ambience_yard", 0.6, loop=True)), ("HouseBed", cue("ambience_house", 0.6, loop=True)),
                    ("Dog", cue("dog_bark", 0.8, spatial=1.0))):
        children.append(scene.key("Sound" + name, obj(name, comps=[c])))
    return obj("Soundscape", comps=[
        comp("KeeperSounds", keeper=Ref("Enemy"), player=Ref("Player"), heartbeat=Ref("SoundHeartbeat"),
             heardSting=Ref("SoundHeardSting"), lostSting=Ref("SoundLostSting"), chaseMusic=Ref("SoundChaseMusic")),
        comp("NightAmbience", yard=Ref("SoundYardBed"), house=Ref("SoundHouseBed"), dog=Ref("SoundDog"),
             houseMin=list(low), houseMax=list(high)),
    ], children=children)
