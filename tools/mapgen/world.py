"""The static map: a fenced 60 m x 60 m plot at night with a one-storey house (hallway, living room,
kitchen, bedroom, bathroom), the garage joined to it with the car, a back yard with the shed and
the rope-tied back gate, and a front yard with the front gate. Plot coordinates: x east, z north
(the street side), y up; the ground is y = 0. The plot's centre is the origin.
"""

import furnishings
from scenegen import Ref, call, comp, obj
from shapes import box, box_collider, glowing, point_light, renderer, shape, spot_light

WALL_H = 3.0
WALL_T = 0.2
DOOR_W = 1.9
DOOR_H = 2.2

# House footprint and rooms (x0, x1, z0, z1).
HOUSE = (-14.0, 4.0, -4.0, 8.0)
HALL_X = (-6.4, -3.6)
GARAGE = (4.0, 12.0, -4.0, 8.0)
SHED = (-24.0, -18.0, -26.0, -20.0)
CAR = (8.0, 1.2)  # x, z of the car's centre; it faces north (+z)
FRONT_GATE = (8.0, 30.0, 5.0)  # x, z, width
BACK_GATE = (18.0, -30.0, 2.4)


def wall_x(name, x0, x1, z, mat, openings=(), h=WALL_H, lintel=True, t=WALL_T):
    """A wall along x at z, from x0 to x1, with (centre, width) openings cut into it."""
    return _wall(name, x0, x1, lambda a, b, y0, y1: ((a + b) / 2, (y0 + y1) / 2, z), lambda a, b, y0, y1: (b - a, y1 - y0, t),
                 mat, openings, h, lintel)


def wall_z(name, z0, z1, x, mat, openings=(), h=WALL_H, lintel=True, t=WALL_T):
    """A wall along z at x, from z0 to z1."""
    return _wall(name, z0, z1, lambda a, b, y0, y1: (x, (y0 + y1) / 2, (a + b) / 2), lambda a, b, y0, y1: (t, y1 - y0, b - a),
                 mat, openings, h, lintel)


def outer_wall(wall, name, a0, a1, at, outward, openings=()):
    """A house wall of two leaves: brick on the side towards `outward` (+1 or -1 along the wall's
    thickness), plaster on the rooms' side, so no brick shows indoors."""
    half = WALL_T / 2
    return (wall(name, a0, a1, at + outward * half / 2, "wall_out", openings, t=half) +
            wall(name + "Inside", a0, a1, at - outward * half / 2, "wall_in", openings, t=half))


def _wall(name, a0, a1, centre, size, mat, openings, h, lintel):
    parts = []
    cursor = a0
    cuts = sorted(openings)
    for i, (c, w) in enumerate(cuts):
        lo, hi = c - w / 2, c + w / 2
        if lo - cursor > 0.01:
            parts.append(box("%s_%d" % (name, len(parts)), centre(cursor, lo, 0, h), size(cursor, lo, 0, h), mat))
        if lintel and h > DOOR_H:
            parts.append(box("%s_top%d" % (name, i), centre(lo, hi, DOOR_H, h), size(lo, hi, DOOR_H, h), mat))
        cursor = hi
    if a1 - cursor > 0.01:
        parts.append(box("%s_%d" % (name, len(parts)), centre(cursor, a1, 0, h), size(cursor, a1, 0, h), mat))
    return parts


def window(name, pos, along_x, w=1.4, h=1.1):
    """A lit window pane standing just outside a wall: it reads as a warm lamp-lit room from the yard."""
    size = (w, h, 0.06) if along_x else (0.06, h, w)
    return glowing(box(name, pos, size, "window", solid=False), (1.0, 0.75, 0.4), 0.35, 1.6 * max(w, h))


def doorway(leaves, width):
    """What blocks the player in a door's opening while the door is shut (ShutDoor watches its leaves'
    hinges). The mesh runs through it: the keeper walks on, and the door swings open for it."""
    return obj("Doorway", comps=[
        box_collider(size=(width, DOOR_H, 0.1), center=(0, DOOR_H / 2, 0), nav_ignore=True),
        comp("ShutDoor", leaves=leaves),
    ])


def door(key_scene, name, centre, along_x, hinge_side=-1, open_angle=90.0):
    """An interior door that swings open when the keeper walks into its volume. The group object
    carries the trigger and OpenRespectiveDoor; its child Hinge turns, holding the panel. A step or
    so either side of it the DOOR control shows."""
    scene = key_scene
    reach = obj("Reach", comps=[
        box_collider(size=(DOOR_W + 0.6, DOOR_H, 2.2), center=(0, DOOR_H / 2, 0), trigger=True),
        comp("PlayerReach", shows=[Ref("DoorButton")]),
    ])
    hinge = obj("Hinge", pos=(hinge_side * DOOR_W / 2, 0, 0), rot=(0, 0, 0), children=[
        box("Panel", (-hinge_side * DOOR_W / 2, DOOR_H / 2 - 0.05, 0), (DOOR_W - 0.05, DOOR_H - 0.1, 0.06), "door",
            solid=False, static=False),
        shape("Knob", "sphere", (-hinge_side * (DOOR_W - 0.15), 1.0, 0.06), (0.08, 0.08, 0.08), "metal", static=False),
    ] + [box("Inset%d" % i, (-hinge_side * DOOR_W / 2, y, 0), (DOOR_W - 0.55, h, 0.08), "wood_dark", solid=False, static=False)
         for i, (y, h) in enumerate(((0.6, 0.75), (1.6, 0.8)))])
    scene.key(name + "_hinge", hinge)
    group = scene.key(name, obj(name, pos=centre, rot=(0, 0 if along_x else 90, 0), comps=[
        box_collider(size=(DOOR_W + 0.6, DOOR_H, 3.2), center=(0, DOOR_H / 2, 0), trigger=True),
        comp("OpenRespectiveDoor", Doors=[Ref(name + "_hinge")], DoorOpenPositions=[[0, open_angle * -hinge_side, 0]],
             DoorClosePositions=[0, 0, 0]),
    ], children=[hinge, doorway([Ref(name + "_hinge")], DOOR_W), reach]))
    return group


def ground():
    parts = [
        box("Ground", (0, -0.1, 0), (64, 0.2, 64), "grass", walkable=True),
        # Lawns and paths lie flat on the ground: drawn only, the ground box carries the mesh.
        box("FrontPath", (-5, 0.01, 19), (1.6, 0.02, 22), "path", solid=False),
        box("FrontPathCross", (1.5, 0.012, 12.0), (11.4, 0.02, 1.6), "path", solid=False),
        box("Driveway", (8, 0.01, 19), (5.0, 0.02, 22), "gravel", solid=False),
        box("BackPatio", (-5, 0.01, -7), (8, 0.02, 6), "path", solid=False),
        box("BackPath", (5, 0.012, -17), (1.4, 0.02, 24), "path", solid=False),
        box("GateApron", (14, 0.013, -28.6), (9, 0.02, 1.4), "path", solid=False),
        box("ShedPath", (-14, 0.012, -23), (8, 0.02, 1.4), "path", solid=False),
        box("Street", (0, -0.02, 36), (80, 0.02, 10), "stone", solid=False),
        box("Lawn1", (-18, 0.005, 19), (22, 0.01, 18), "lawn_dark", solid=False),
        box("Lawn2", (20, 0.005, -10), (16, 0.01, 30), "lawn_dark", solid=False),
    ]
    return obj("Ground", children=parts)


def fence():
    h = 1.8
    parts = []
    fx, fz, fw = FRONT_GATE
    bx, bz, bw = BACK_GATE
    # North (front) fence with the front gate opening, south (back) with the back gate opening.
    for name, z, (gx, gw) in (("North", 30.0, (fx, fw)), ("South", -30.0, (bx, bw))):
        for i, (a, b) in enumerate(((-30.0, gx - gw / 2), (gx + gw / 2, 30.0))):
            parts.append(box("%s%d" % (name, i), ((a + b) / 2, h / 2, z), (b - a, h, 0.15), "fence"))
    parts.append(box("West", (-30, h / 2, 0), (0.15, h, 60), "fence"))
    parts.append(box("East", (30, h / 2, 0), (0.15, h, 60), "fence"))
    # Posts every 3 m give the fence its rhythm at a glance.
    for i in range(21):
        t = -30 + 3 * i
        for name, p in (("PN", (t, 0.95, 30)), ("PS", (t, 0.95, -30)), ("PW", (-30, 0.95, t)), ("PE", (30, 0.95, t))):
            if abs(p[0] - fx) < fw / 2 + 0.1 and p[2] == 30:
                continue
            if abs(p[0] - bx) < bw / 2 + 0.1 and p[2] == -30:
                continue
            parts.append(box("%s%d" % (name, i), p, (0.22, 1.9, 0.22), "wood_dark", solid=False))
    return obj("Fence", children=parts)


def gates(scene):
    fx, fz, fw = FRONT_GATE
    bx, bz, bw = BACK_GATE
    front = obj("FrontGate", pos=(fx, 0, fz), children=[
        scene.key("GateLeftLeaf", box("LeftLeaf", (-fw / 4, 0.9, 0), (fw / 2 - 0.05, 1.6, 0.08), "gate", static=False)),
        scene.key("GateRightLeaf", box("RightLeaf", (fw / 4, 0.9, 0), (fw / 2 - 0.05, 1.6, 0.08), "gate", static=False)),
        box("PostL", (-fw / 2 - 0.15, 1.1, 0), (0.3, 2.2, 0.3), "stone"),
        box("PostR", (fw / 2 + 0.15, 1.1, 0), (0.3, 2.2, 0.3), "stone"),
        shape("LampL", "sphere", (-fw / 2 - 0.15, 2.35, 0), (0.3, 0.3, 0.3), "lamp"),
        shape("LampR", "sphere", (fw / 2 + 0.15, 2.35, 0), (0.3, 0.3, 0.3), "lamp"),
        point_light("GateLight", (0, 2.5, -1.0), color=(1.0, 0.85, 0.6), intensity=1.6, rng=9),
    ])
    # The rope binds the leaf's latch side to its post, on the yard side where the player sees it:
    # two crossing loops and a knot.
    ropes = []
    edge = bw / 2
    for i, (y, tilt) in enumerate(((0.9, 60), (0.9, -60), (1.15, 90))):
        r = shape("Rope%d" % i, "cylinder", (edge - 0.05, y, 0.12), (0.08, 0.7, 0.08), "rope", rot=(0, 0, tilt), static=False)
        if i == 2:
            r["children"] = [shape("Knot", "sphere", (0, 0, 0.05), (1.8, 0.25, 1.8), "rope", static=False)]
        scene.key("rope%d" % i, r)
        ropes.append(r)
    # CUT is for the rope: the control shows only within a few steps of the gate, on the yard side.
    reach = obj("RopeReach", pos=(0, 0, 2.75), comps=[
        box_collider(size=(5.0, 2.4, 5.5), center=(0, 1.2, 0), trigger=True),
        comp("PlayerReach", keepsBack=[Ref("RopeCutButton")]),
    ])
    back = obj("BackGate", pos=(bx, 0, bz), children=[
        reach,
        box("Leaf", (0, 0.9, 0), (bw - 0.05, 1.6, 0.08), "gate"),
        box("PostL", (-bw / 2 - 0.15, 1.1, 0), (0.3, 2.2, 0.3), "stone"),
        box("PostR", (bw / 2 + 0.15, 1.1, 0), (0.3, 2.2, 0.3), "stone"),
        point_light("GateLight", (0, 2.3, 1.2), color=(0.9, 0.8, 0.6), intensity=1.2, rng=7),
    ] + ropes)
    return [front, back]


def house(scene):
    x0, x1, z0, z1 = HOUSE
    hx0, hx1 = HALL_X
    mid_z = 2.0
    walls = []
    # Outer walls: front door into the hallway, back door out to the patio, the bedroom's door to the garage.
    walls += outer_wall(wall_x, "FrontWall", x0, x1, z1, 1, openings=[((hx0 + hx1) / 2, DOOR_W)])
    walls += outer_wall(wall_x, "BackWall", x0, x1, z0, -1, openings=[((hx0 + hx1) / 2, DOOR_W)])
    walls += outer_wall(wall_z, "WestWall", z0, z1, x0, -1)
    walls += wall_z("GarageWall", z0, z1, x1, "wall_garage", openings=[(5.0, DOOR_W)])
    # Hallway walls with a door into each room; the living room and kitchen share an archway.
    walls += wall_z("HallWestWall", z0, z1, hx0, "wall_in", openings=[(5.0, DOOR_W), (-1.0, DOOR_W)])
    walls += wall_z("HallEastWall", z0, z1, hx1, "wall_in", openings=[(5.0, DOOR_W), (-1.0, DOOR_W)])
    walls += wall_x("LivingKitchenWall", x0, hx0, mid_z, "wall_in", openings=[(-11.0, 2.2)])
    walls += wall_x("BedBathWall", hx1, x1, mid_z, "wall_in")

    floors = [
        box("HallFloor", ((hx0 + hx1) / 2, 0.02, (z0 + z1) / 2), (hx1 - hx0, 0.02, z1 - z0), "floor_wood", solid=False),
        box("LivingFloor", ((x0 + hx0) / 2, 0.02, (mid_z + z1) / 2), (hx0 - x0, 0.02, z1 - mid_z), "floor_wood", solid=False),
        box("KitchenFloor", ((x0 + hx0) / 2, 0.02, (z0 + mid_z) / 2), (hx0 - x0, 0.02, mid_z - z0), "floor_tile", solid=False),
        box("BedroomFloor", ((hx1 + x1) / 2, 0.02, (mid_z + z1) / 2), (x1 - hx1, 0.02, z1 - mid_z), "floor_wood", solid=False),
        box("BathFloor", ((hx1 + x1) / 2, 0.02, (z0 + mid_z) / 2), (x1 - hx1, 0.02, mid_z - z0), "floor_tile", solid=False),
    ]
    # The roof is drawn only: nothing walks on it, so it stays out of the navigation mesh.
    roof = [
        box("Roof", ((x0 + GARAGE[1]) / 2, 3.15, (z0 + z1) / 2), (GARAGE[1] - x0 + 0.8, 0.3, z1 - z0 + 0.8), "roof", solid=False),
        box("RoofRidge", ((x0 + GARAGE[1]) / 2, 3.55, (z0 + z1) / 2), (GARAGE[1] - x0 + 0.4, 0.5, (z1 - z0) * 0.5), "roof", solid=False),
        box("Eave", ((x0 + GARAGE[1]) / 2, 2.95, z1 + 0.35), (GARAGE[1] - x0 + 0.8, 0.12, 0.12), "trim", solid=False),
    ]
    windows = [
        window("WinLiving", (-10.0, 1.5, z1 + 0.12), True),
        window("WinBedroom", (0.0, 1.5, z1 + 0.12), True),
        window("WinKitchen", (-10.0, 1.5, z0 - 0.12), True),
        window("WinBath", (1.5, 1.7, z0 - 0.12), True, w=0.9, h=0.7),
        window("WinWest", (x0 - 0.12, 1.5, 5.0), False),
    ]
    doors = [
        door(scene, "LivingDoor", (hx0, 0, 5.0), False, hinge_side=-1),
        door(scene, "KitchenDoor", (hx0, 0, -1.0), False, hinge_side=1),
        door(scene, "BedroomDoor", (hx1, 0, 5.0), False, hinge_side=1),
        door(scene, "BathDoor", (hx1, 0, -1.0), False, hinge_side=-1),
        door(scene, "GarageDoor", (x1, 0, 5.0), False, hinge_side=-1),
    ]
    return obj("House", children=[obj("Walls", children=walls), obj("Floors", children=floors), obj("Roof", children=roof),
                                  obj("Windows", children=windows), obj("Doors", children=doors),
                                  furniture(), house_lights(), porch()])


def furniture():
    f = [
        # Living room: sofa, armchair, low table, television, bookshelf.
        box("Sofa", (-10.5, 0.45, 7.1), (3.2, 0.9, 1.0), "fabric_blue"),
        box("SofaBack", (-10.5, 0.9, 7.55), (3.2, 0.9, 0.25), "fabric_blue", solid=False),
        box("Armchair", (-13.0, 0.45, 4.2), (1.0, 0.9, 1.0), "fabric_red"),
        box("CoffeeTable", (-10.5, 0.25, 5.6), (1.6, 0.5, 0.8), "wood_light"),
        box("TvStand", (-10.5, 0.35, 2.5), (2.2, 0.7, 0.5), "wood_dark"),
        box("Tv", (-10.5, 1.15, 2.45), (1.6, 0.9, 0.08), "screen", solid=False),
        box("Bookshelf", (-7.1, 1.0, 7.4), (0.8, 2.0, 0.9), "wood_dark"),
        # Kitchen: counters along the west and back walls, a table with chairs, the fridge.
        box("CounterWest", (-13.45, 0.45, -1.0), (0.9, 0.9, 5.0), "white"),
        box("CounterBack", (-11.0, 0.45, -3.45), (4.0, 0.9, 0.9), "white"),
        box("Fridge", (-7.0, 0.95, -3.35), (0.9, 1.9, 0.9), "metal"),
        box("KitchenTable", (-10.0, 0.4, 0.0), (1.6, 0.8, 1.0), "wood_light"),
        box("Chair1", (-10.0, 0.25, 0.9), (0.5, 0.5, 0.5), "wood_dark"),
        box("Chair2", (-10.0, 0.25, -0.9), (0.5, 0.5, 0.5), "wood_dark"),
        # Bedroom: bed, wardrobe, chest of drawers. The way from the hall door to the garage door
        # stays open between the bed and the drawers.
        box("Bed", (1.5, 0.3, 6.5), (2.0, 0.6, 2.6), "white"),
        box("BedHead", (1.5, 0.7, 7.75), (2.1, 1.4, 0.2), "wood_dark"),
        box("Blanket", (1.5, 0.62, 5.9), (2.05, 0.06, 1.4), "fabric_red", solid=False),
        box("Wardrobe", (-2.8, 1.1, 7.3), (1.0, 2.2, 1.0), "wood_dark"),
        box("Drawers", (3.4, 0.45, 2.8), (0.8, 0.9, 1.4), "wood_light"),
        # Bathroom: tub, basin.
        box("Tub", (2.4, 0.3, -3.1), (2.6, 0.6, 1.2), "white"),
        box("Basin", (-2.9, 0.45, 1.3), (0.6, 0.9, 0.7), "white"),
    ]
    return obj("Furniture", children=f + furnishings.details())


def house_lights():
    warm = (1.0, 0.78, 0.5)
    lights = [
        point_light("LivingLamp", (-10.5, 2.6, 5.0), warm, 1.5, 8, bake=True, shadows=True),
        point_light("KitchenLamp", (-10.5, 2.6, -1.0), (1.0, 0.9, 0.75), 1.4, 8, bake=True, shadows=True),
        point_light("HallLamp", (-5.0, 2.6, 3.0), warm, 1.1, 7, bake=True, shadows=True),
        point_light("BedroomLamp", (0.0, 2.4, 5.0), (1.0, 0.7, 0.45), 1.2, 7, bake=True, shadows=True),
        point_light("BathLamp", (0.0, 2.6, -1.0), (0.85, 0.9, 1.0), 1.0, 6, bake=True, shadows=True),
        point_light("GarageLamp", (8.0, 2.7, 2.0), (0.9, 0.95, 1.0), 1.6, 10, bake=True, shadows=True,
                    moving_shadows=True),
    ]
    bulbs = [glowing(shape("Bulb" + l["name"], "sphere", (l["position"][0], 2.85, l["position"][2]), (0.25, 0.25, 0.25),
                           "lamp"), size=1.0) for l in lights]
    return obj("Lights", children=lights + bulbs)


def porch():
    x = sum(HALL_X) / 2
    return obj("Porches", children=[
        box("FrontStep", (x, 0.08, HOUSE[3] + 0.6), (2.4, 0.16, 1.0), "stone", solid=False),
        box("BackStep", (x, 0.08, HOUSE[2] - 0.6), (2.4, 0.16, 1.0), "stone", solid=False),
        point_light("PorchLight", (x, 2.6, HOUSE[3] + 0.8), (1.0, 0.8, 0.5), 3.6, 8, bake=True, shadows=True,
                    moving_shadows=True),
        point_light("BackPorchLight", (x, 2.6, HOUSE[2] - 0.8), (1.0, 0.8, 0.5), 3.0, 7, bake=True,
                    shadows=True, moving_shadows=True),
        glowing(shape("PorchBulb", "sphere", (x, 2.55, HOUSE[3] + 0.25), (0.2, 0.2, 0.2), "lamp"), size=1.0),
        glowing(shape("BackPorchBulb", "sphere", (x, 2.55, HOUSE[2] - 0.25), (0.2, 0.2, 0.2), "lamp"), size=1.0),
    ])


def garage():
    x0, x1, z0, z1 = GARAGE
    walls = []
    walls += wall_z("EastWall", z0, z1, x1, "wall_garage")
    walls += wall_x("BackWall", x0, x1, z0, "wall_garage")
    # The front stands open: the garage door is rolled up.
    walls += wall_x("FrontWall", x0, x1, z1, "wall_garage", openings=[((x0 + x1) / 2, 6.0)], lintel=True)
    stuff = [
        box("Floor", ((x0 + x1) / 2, 0.02, (z0 + z1) / 2), (x1 - x0, 0.02, z1 - z0), "floor_concrete", solid=False),
        box("Workbench", (11.3, 0.45, 3.0), (1.0, 0.9, 2.4), "wood_light"),
        box("Shelves", (11.5, 1.0, -2.5), (0.8, 2.0, 2.0), "metal"),
        box("Boxes", (5.0, 0.4, -3.3), (1.2, 0.8, 0.8), "wood_light"),
        box("RolledDoor", ((x0 + x1) / 2, 2.6, z1 - 0.3), (6.0, 0.5, 0.5), "metal", solid=False),
    ]
    return obj("Garage", children=[obj("Walls", children=walls)] + stuff)


def shed(scene):
    x0, x1, z0, z1 = SHED
    walls = []
    walls += wall_x("South", x0, x1, z0, "shed", h=2.4)
    walls += wall_x("North", x0, x1, z1, "shed", h=2.4)
    walls += wall_z("West", z0, z1, x0, "shed", h=2.4)
    walls += wall_z("East", z0, z1, x1, "shed", h=2.4, openings=[((z0 + z1) / 2, 2.2)], lintel=False)
    inside = [
        box("Floor", ((x0 + x1) / 2, 0.02, (z0 + z1) / 2), (x1 - x0, 0.02, z1 - z0), "floor_wood", solid=False),
        box("Roof", ((x0 + x1) / 2, 2.55, (z0 + z1) / 2), (x1 - x0 + 0.6, 0.25, z1 - z0 + 0.6), "shed_roof", solid=False),
        box("Bench", (x0 + 0.6, 0.45, (z0 + z1) / 2), (0.8, 0.9, 3.0), "wood_light"),
        box("Barrel", (x1 - 0.8, 0.5, z0 + 0.8), (0.8, 1.0, 0.8), "metal"),
        point_light("ShedLamp", ((x0 + x1) / 2, 2.2, (z0 + z1) / 2), (1.0, 0.8, 0.55), 1.8, 8, bake=True, shadows=True),
        glowing(shape("ShedBulb", "sphere", ((x0 + x1) / 2, 2.35, (z0 + z1) / 2), (0.2, 0.2, 0.2), "lamp"), size=1.0),
    ]
    return obj("Shed", children=[obj("Walls", children=walls)] + inside)


def tree(name, x, z, h=4.5, r=1.6):
    return obj(name, pos=(x, 0, z), children=[
        box("Trunk", (0, 1.0, 0), (0.4, 2.0, 0.4), "trunk"),
        shape("Crown", "sphere", (0, h - r * 0.7, 0), (2 * r, 2 * r * 0.9, 2 * r), "leaves"),
        shape("Crown2", "sphere", (0.4, h - r * 0.2, 0.3), (1.4 * r, 1.2 * r, 1.4 * r), "leaves"),
    ])


def yard():
    items = [
        # A garden torch by the back door; on the last level its flame burns in it (see actors.flame).
        obj("FlameStand", pos=(-4.62, 0, -7.91), children=[
            shape("Pole", "cylinder", (0, 0.68, 0), (0.07, 1.36, 0.07), "wood_dark"),
            shape("Bowl", "cylinder", (0, 1.36, 0), (0.2, 0.1, 0.2), "black"),
        ]),
        tree("Oak1", -20, 14), tree("Oak2", -25, 24, 5.5, 2.0), tree("Oak3", 22, 20), tree("Oak4", 24, -6, 5, 1.8),
        tree("Oak5", -8, -20, 4.2, 1.4), tree("Oak6", 24, -22, 4.8, 1.7), tree("Oak7", -26, -6, 4.5, 1.6),
        # Hedges and bushes give cover on the way to each gate.
        box("HedgeFront1", (-12, 0.6, 17), (6, 1.2, 1.0), "hedge"),
        box("HedgeFront2", (2, 0.6, 22), (5, 1.2, 1.0), "hedge"),
        box("HedgeFront3", (16, 0.6, 14), (1.0, 1.2, 6), "hedge"),
        box("HedgeFront4", (-15, 0.6, 26), (1.0, 1.2, 5), "hedge"),
        box("HedgeBack1", (-6, 0.6, -14), (6, 1.2, 1.0), "hedge"),
        box("HedgeBack2", (10, 0.6, -22), (1.0, 1.2, 6), "hedge"),
        box("HedgeBack3", (20, 0.6, -14), (5, 1.2, 1.0), "hedge"),
        box("HedgeSide", (-18, 0.6, 0), (1.0, 1.2, 6), "hedge"),
        box("Woodpile", (-14, 0.45, -27.5), (3.0, 0.9, 1.0), "wood_dark"),
        box("Wheelbarrow", (2, 0.35, -25), (0.8, 0.7, 1.4), "metal"),
        box("Doghouse", (22, 0.55, -27), (1.2, 1.1, 1.4), "wood_light"),
        box("Compost", (-27.5, 0.5, -14), (1.6, 1.0, 1.6), "wood_dark"),
        box("Bench", (-22, 0.3, 8), (2.0, 0.6, 0.6), "wood_light"),
        box("Mailbox", (4.5, 0.6, 29), (0.4, 1.2, 0.4), "metal"),
        box("BinA", (13, 0.55, 9.5), (0.8, 1.1, 0.8), "black"),
        box("BinB", (14.2, 0.55, 9.5), (0.8, 1.1, 0.8), "gate"),
    ]
    lamps = [
        point_light("YardLampFront", (-5, 2.8, 22), (0.9, 0.85, 0.7), 1.4, 11, bake=True, shadows=True),
        point_light("YardLampBack", (5, 2.8, -18), (0.8, 0.8, 0.9), 1.3, 11, bake=True, shadows=True),
        point_light("DriveLamp", (11, 2.8, 20), (0.9, 0.85, 0.7), 1.3, 10, bake=True, shadows=True),
        point_light("ShedYardLamp", (-16, 2.6, -20), (0.85, 0.8, 0.7), 1.1, 9, bake=True, shadows=True),
        point_light("BackGateLamp", (14, 2.6, -25), (0.85, 0.8, 0.7), 1.1, 9, bake=True, shadows=True),
    ]
    posts = [obj("Post" + l["name"], pos=(l["position"][0], 0, l["position"][2]), children=[
        box("Pole", (0.4, 1.4, 0), (0.12, 2.8, 0.12), "black", solid=False),
        glowing(shape("Globe", "sphere", (0.4, 2.9, 0), (0.35, 0.35, 0.35), "lamp"), size=1.4),
    ]) for l in lamps]
    return obj("Yard", children=items + lamps + posts)


def sky():
    """Moonlight, ambient and fog: night, yet the shapes read clearly on a small screen."""
    return obj("Sky", children=[
        obj("Moonlight", rot=(50, -30, 0), comps=[comp("Light", type="Directional", color=[0.62, 0.70, 0.95], intensity=0.95,
                                                       shadows=True, bake=True)]),
        # Exposure lifts the dark so that shapes read on a phone; the curve keeps lamp-lit walls from
        # burning out. Corners and the ground under things are shaded (baked ambient occlusion).
        obj("Environment", comps=[comp("RenderEnvironment", ambient=[0.31, 0.33, 0.45, 1], fog="Linear",
                                       fogColor=[0.05, 0.06, 0.12, 1], fogStart=18.0, fogEnd=110.0,
                                       toneMapping=True, exposure=1.5, ambientOcclusion=0.6)]),
        # Inside the fog's far end from most of the plot, low in the south-east where the moonlight comes
        # from, so that a level look towards it shows it whole above the fence and trees.
        shape("Moon", "sphere", (45, 24, -60), (5, 5, 5), "moon"),
    ])
