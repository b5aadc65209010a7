"""Shapes, materials, lights and cameras: the runtime's render and physics components as the map
uses them. Procedural meshes are unit-sized and take their size from the object's scale, so one
cached mesh per shape serves the whole map and static boxes merge by material."""

from scenegen import comp, obj

# The night palette. Materials are named so that renderers sharing one merge into one draw.
PALETTE = {
    # Textured materials (SURFACES) are tints of their pictures: colour times picture gives about the
    # plain colour they had before.
    "grass": (0.40, 0.42, 0.70),
    "lawn_dark": (0.32, 0.33, 0.60),
    "path": (0.70, 0.72, 0.75),
    "gravel": (0.52, 0.53, 0.55),
    "floor_wood": (0.65, 0.65, 0.70),
    "floor_tile": (0.62, 0.65, 0.70),
    "floor_concrete": (0.30, 0.30, 0.32),
    "wall_out": (1.0, 1.0, 1.0),
    "wall_in": (0.79, 0.75, 0.68),
    "wall_garage": (0.55, 0.56, 0.61),
    "roof": (0.22, 0.14, 0.14),
    "trim": (0.85, 0.85, 0.80),
    "door": (0.45, 0.28, 0.16),
    "fence": (0.57, 0.50, 0.42),
    "gate": (0.20, 0.20, 0.24),
    "shed": (0.37, 0.44, 0.34),
    "shed_roof": (0.18, 0.18, 0.20),
    "fabric_blue": (0.20, 0.28, 0.50),
    "fabric_red": (0.55, 0.18, 0.18),
    "wood_dark": (0.36, 0.28, 0.22),
    "wood_light": (0.71, 0.65, 0.55),
    "white": (0.88, 0.88, 0.86),
    "metal": (0.55, 0.57, 0.60),
    "black": (0.06, 0.06, 0.07),
    "car_body": (0.65, 0.10, 0.10),
    "car_glass": (0.20, 0.28, 0.35),
    "tyre": (0.08, 0.08, 0.08),
    "trunk": (0.25, 0.17, 0.10),
    "leaves": (0.09, 0.22, 0.12),
    "hedge": (0.07, 0.19, 0.10),
    "rope": (0.75, 0.62, 0.38),
    "skin": (0.93, 0.72, 0.58),
    "enemy_coat": (0.10, 0.09, 0.10),
    "enemy_face": (0.86, 0.84, 0.80),
    "enemy_red": (0.75, 0.05, 0.05),
    "stone": (0.40, 0.40, 0.42),
}

# Materials that glow: window light, lamps, the keeper's eyes, item highlights.
GLOW = {
    # The pane's picture (a lamp-lit room behind curtains) scales both.
    "window": ((0.95, 0.80, 0.45), (1.0, 0.78, 0.36)),
    "lamp": ((1.0, 0.9, 0.7), (1.0, 0.85, 0.55)),
    # Far off in the fog: it glows far beyond white so that what the fog leaves of it still reads.
    "moon": ((0.9, 0.92, 1.0), (7.0, 7.2, 8.0)),
    "eyes": ((1.0, 0.2, 0.1), (1.0, 0.15, 0.05)),
    "lantern": ((1.0, 0.75, 0.4), (1.0, 0.62, 0.3)),
    "headlight": ((1.0, 1.0, 0.9), (0.9, 0.9, 0.8)),
    "screen": ((0.35, 0.55, 0.85), (0.2, 0.35, 0.6)),
}


# Surface pictures (tools/texgen): the picture, the world units one repeat of it covers (0: once a
# face, for a window pane) and how rough the surface is (0 polished .. 1 matte, the lamps' highlights).
SURFACES = {
    "wall_out": ("brick", 1.2, 0.9),
    "wall_in": ("plaster", 1.5, 0.85),
    "wall_garage": ("siding", 1.2, 0.6),
    "shed": ("siding", 1.2, 0.7),
    "floor_wood": ("wood_floor", 1.6, 0.5),
    "floor_tile": ("tiles", 1.2, 0.3),
    "grass": ("grass", 2.0, 0.95),
    "lawn_dark": ("grass", 2.4, 0.95),
    "gravel": ("gravel", 1.0, 0.85),
    "path": ("gravel", 0.8, 0.8),
    "fence": ("fence_boards", 1.2, 0.8),
    "wood_dark": ("furniture_wood", 0.8, 0.45),
    "wood_light": ("furniture_wood", 0.8, 0.45),
    "car_body": ("car_paint", 0.5, 0.25),
    "window": ("window", 0, 0.2),
}

# How rough the plain materials are, where it differs from the runtime's 0.55: metal, glass, glaze and
# the screen catch the lamps in small bright highlights; cloth and rubber hardly at all.
ROUGHNESS = {"metal": 0.3, "car_glass": 0.1, "white": 0.35, "screen": 0.15, "gate": 0.4,
             "tyre": 0.9, "fabric_blue": 0.95, "fabric_red": 0.95, "hedge": 0.95, "leaves": 0.95}


def material(name):
    if name in GLOW:
        color, emissive = GLOW[name]
        fields = {"color": list(color), "emissive": list(emissive)}
    else:
        fields = {"color": list(PALETTE[name])}
    if name in SURFACES:
        picture, tiling, roughness = SURFACES[name]
        fields.update(texture=picture, tiling=tiling, roughness=roughness)
    elif name in ROUGHNESS:
        fields["roughness"] = ROUGHNESS[name]
    return fields


# The size of each procedural mesh as the runtime makes it by name; scales divide by it.
MESH_SIZE = {"box": (1, 1, 1), "sphere": (1, 1, 1), "cylinder": (1, 1, 1), "capsule": (1, 2, 1), "cone": (1, 1, 1),
             "plane": (1, 1, 1)}


def renderer(mesh, mat, static=True):
    fields = {"mesh": mesh}
    fields.update(material(mat))
    if static:
        fields["isStatic"] = True
    return comp("MeshRenderer", **fields)


def scaled(mesh, size):
    base = MESH_SIZE[mesh]
    return [size[i] / base[i] for i in range(3)]


def box_collider(size=(1, 1, 1), center=None, trigger=False, walkable=False, nav_ignore=False, static=False):
    fields = {"size": list(size)}
    if center is not None:
        fields["center"] = list(center)
    if trigger:
        fields["isTrigger"] = True
    if walkable:
        fields["navWalkable"] = True
    if nav_ignore:
        fields["navIgnore"] = True
    if static:
        fields["isStatic"] = True
    return comp("BoxCollider", **fields)


def sphere_trigger(radius):
    return comp("SphereCollider", radius=radius, isTrigger=True)


def box(name, center, size, mat, solid=True, walkable=False, rot=None, static=True, nav_ignore=False, **kw):
    """A visible box centred at `center`; solid boxes also collide (and are nav obstacles unless
    walkable or ignored). The collider is unit-sized: the object's scale gives its size. A static box
    never moves: neither its drawing nor its collider is looked at again once in place."""
    comps = [renderer("box", mat, static)]
    if solid:
        comps.append(box_collider(walkable=walkable, nav_ignore=nav_ignore, static=static))
    return obj(name, pos=center, rot=rot, scale=size, comps=comps, **kw)


def shape(name, mesh, center, size, mat, rot=None, static=True, **kw):
    """A visible, non-colliding mesh (sphere, cylinder, capsule, cone, plane) of the given size."""
    return obj(name, pos=center, rot=rot, scale=scaled(mesh, size), comps=[renderer(mesh, mat, static)], **kw)


def point_light(name, pos, color=(1.0, 0.82, 0.55), intensity=1.4, rng=8.0, bake=False, shadows=False,
                moving_shadows=False, **kw):
    """A lamp. One that never moves is baked: its light on the static geometry is worked out once at
    load, shadows included when it has them, so those surfaces do not pay for it per pixel. A baked
    lamp with moving_shadows also shows the shadows of what moves under it (on high graphics)."""
    fields = dict(type="Point", color=list(color), intensity=intensity, range=rng)
    if bake:
        fields["bake"] = True
    if shadows:
        fields["shadows"] = True
    if moving_shadows:
        fields["movingShadows"] = True
    return obj(name, pos=pos, comps=[comp("Light", **fields)], **kw)


def glowing(o, color=(1.0, 0.85, 0.6), strength=0.5, size=1.2):
    """The object with a soft halo round it (a lamp's bulb, a lit window)."""
    o["components"].append(comp("Glow", color=list(color) + [strength], size=size))
    return o


def spot_light(name, pos, rot, color=(1, 1, 1), intensity=2.0, rng=14.0, angle=50.0, **kw):
    return obj(name, pos=pos, rot=rot,
               comps=[comp("Light", type="Spot", color=list(color), intensity=intensity, range=rng, spotAngle=angle)], **kw)


def camera(fov=60.0, depth=0):
    return comp("Camera", fieldOfView=fov, depth=depth, nearClip=0.05, farClip=160.0, clearColor=[0.03, 0.04, 0.09, 1.0])
