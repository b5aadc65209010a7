#!/usr/bin/env python3
"""Writes assets/scenes/GamePlay.json, the gameplay scene: the house map, the eight levels, the
keeper, the cameras and the panels. The map is edited here, as code, and the file regenerated:

    python3 tools/mapgen/mapgen.py            # writes the scene file
    python3 tools/mapgen/mapgen.py --check    # exit 1 if the file is not what the code makes
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import actors  # noqa: E402
import hud  # noqa: E402
import levels  # noqa: E402
import sounds  # noqa: E402
import world  # noqa: E402
from scenegen import Ref, Scene, call, comp, obj, write_or_check  # noqa: E402
from shapes import point_light  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "GamePlay.json")


def controllers(rows):
    handler = obj("GamePlayHandler", comps=[comp(
        "GamePlayHandler", Player=Ref("Player"), Enemy=Ref("Enemy"), PlayerControlsUI=Ref("PlayerControlsUI"),
        SafePlace=Ref("SafePlace"), GameLevels=rows, CutCams=[Ref("CutCam%d" % i) for i in range(8)],
        Timer=Ref("Timer"), Partical=Ref("Partical"), Gdata="GameData")])
    ui = obj("UIManager", comps=[comp(
        "UIManager", ObjectivePannel=Ref("ObjectivePannel"), LevelCompletePannel=Ref("LevelCompletePannel"),
        LevelFailedPannel=Ref("LevelFailedPannel"), PausePannel=Ref("PausePannel"), PuzzlePanel=Ref("PuzzlePanel"),
        CameraImg=Ref("CamImage"), HelpPanel=Ref("HelpPanel"), Helptext=Ref("Helptext"), Helpbtn=Ref("HelpButton"),
        WatchVideoPannel=Ref("WatchVideoPannel"), PickObjbtn=Ref("GrabButton"), OpenDoorBtn=Ref("DoorButton"),
        FireButton=Ref("FireButton"), Gdata="GameData", TimerObject=Ref("Timer"), DeathCamera=Ref("DeadCam"),
        # Declining the video (the offer's closing animation) ends the level as a loss, with its save and hooks.
        OnLevelFailedEvent=[call(Ref("UIManager"), "UIManager", "OnLevelFailedPannelShow")])])
    typewriter = obj("ObjectiveHandler", comps=[comp(
        "ObjectiveHandler", ObjDesText=Ref("ObjectiveFullText"), _text=Ref("ObjectiveText"), letterPause=0.025,
        OkButton=Ref("ObjectiveOKButton"))])
    return [handler, ui, typewriter]


def effects(scene):
    """Effect objects the mechanics show: the keeper burning, the rope's sparks, the level's sparkle."""
    fire = scene.key("EnemyFire", obj("EnemyFire", active=False, comps=[
        comp("ParticleEmitter", rate=90.0, lifetime=1.1, speed=2.2, spread=22.0, startSize=0.6, endSize=0.15,
             startColor=[1.0, 0.65, 0.2, 0.95], endColor=[0.9, 0.15, 0.05, 0.0], additive=True, maxParticles=400),
    ], children=[point_light("FireLight", (0, 1.5, 0), color=(1.0, 0.5, 0.15), intensity=2.5, rng=10)]))
    shoot = scene.key("ShootFire", obj("ShootFire", active=False, comps=[comp("Animation", clip="shoot", length=1.0)]))
    flame = scene.key("EnemyFlame", obj("EnemyFlame", active=False, scale=(0, 0, 0)))
    partical = scene.key("Partical", obj("Partical", active=False, comps=[
        # Rises over the level's item: it has to catch the eye across a dark room or yard.
        comp("ParticleEmitter", rate=22.0, lifetime=1.5, speed=0.7, spread=25.0, startSize=0.16, endSize=0.03,
             startColor=[1.0, 0.95, 0.6, 0.95], endColor=[1.0, 0.85, 0.35, 0.0], additive=True)]))
    sparks = scene.key("RopeSparks", obj("RopeSparks", pos=(world.BACK_GATE[0] + world.BACK_GATE[2] / 2, 1.0, world.BACK_GATE[1] + 0.15), active=False, comps=[
        comp("ParticleEmitter", rate=40.0, lifetime=0.8, speed=2.0, spread=60.0, startSize=0.08, endSize=0.02,
             startColor=[1.0, 0.85, 0.5, 1.0], endColor=[1.0, 0.6, 0.2, 0.0], additive=True)]))
    return [fire, shoot, flame, partical], sparks


def rope_cutter(scene):
    return scene.key("RopeCutter", obj("RopeCutter", comps=[
        comp("Animator", states=["idle", "cutmyrop"]),
        comp("CutRope", Roplist=[Ref("rope%d" % i) for i in range(3)], anim=Ref("RopeCutter"), RopButton=Ref("RopeCutButton"),
             MYGlass=Ref("MYGlass"), Hands=Ref("Hands"), myPartical=Ref("RopeSparks")),
    ]))


def dead_cam(scene):
    return scene.key("DeadCam", obj("DeadCam", active=False, comps=[
        comp("Camera", fieldOfView=50.0, depth=10, nearClip=0.05, farClip=80.0, clearColor=[0.03, 0.04, 0.09, 1.0])]))


def house_box():
    """The house's rooms and the garage joined to it, in world coordinates: where the house's bed plays."""
    x0, _, z0, z1 = world.HOUSE
    x1 = world.GARAGE[1]
    dx, dz = -levels.LAST_START[0], -levels.LAST_START[2]
    return (x0 + dx, levels.GROUND_Y - 1, z0 + dz), (x1 + dx, levels.GROUND_Y + world.WALL_H, z1 + dz)


def build():
    scene = Scene()
    items = actors.items(scene)
    places, rows = levels.level_places(scene, items)
    fx, sparks = effects(scene)
    origin = (-levels.LAST_START[0], levels.GROUND_Y, -levels.LAST_START[2])
    plot = obj("Map", pos=origin, children=[
        world.sky(), world.ground(), world.fence(), *world.gates(scene), world.house(scene), world.garage(),
        world.shed(scene), world.yard(), actors.car(scene), obj("Items", children=list(items.values())), sparks,
        places, levels.cut_cams(scene), *levels.end_cams(scene), *levels.drive_away(scene),
    ])
    # A scene is torn down from its last root to its first: the canvas goes first in the file so that
    # its controls outlive the player, whose trigger contacts still end (and reach PlayerManager) then.
    scene.add(hud.canvas(scene), *controllers(rows), plot, actors.player(scene), actors.enemy(scene), *actors.flame(scene),
              levels.safe_place(scene, levels.keys_finish(levels.LEVELS, origin)), rope_cutter(scene), dead_cam(scene),
              *fx)
    scene.key("GamePlayHandler", scene.roots[1])
    scene.key("UIManager", scene.roots[2])
    scene.add(sounds.add(scene, house_box()))
    return scene.to_json(["Interactable", actors.NO_AIM], "The gameplay scene: the house at night and its eight levels. "
                                           "Generated by tools/mapgen/mapgen.py; edit the generator, not this file.")


def main():
    return write_or_check(OUT, build(), "tools/mapgen")


if __name__ == "__main__":
    sys.exit(main())
