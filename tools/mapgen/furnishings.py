"""The details that make the house's furniture read at phone size: arms and cushions, frames,
shelves, handles, pillows. They only show; the plain blocks in world.furniture collide and give cover."""

from shapes import box, shape


def details():
    d = [
        # Sofa: arms at both ends, three seat cushions, the back's cushions.
        box("SofaArmW", (-11.99, 1.05, 7.05), (0.22, 0.3, 0.9), "fabric_blue", solid=False),
        box("SofaArmE", (-9.01, 1.05, 7.05), (0.22, 0.3, 0.9), "fabric_blue", solid=False),
        box("SofaCushions", (-10.5, 0.93, 6.95), (2.7, 0.1, 0.75), "fabric_red", solid=False),
        # Armchair: its back and arms.
        box("ArmchairBack", (-13.42, 1.1, 4.2), (0.18, 0.5, 1.0), "fabric_red", solid=False),
        box("ArmchairArmN", (-13.0, 1.0, 4.65), (0.9, 0.2, 0.12), "fabric_red", solid=False),
        box("ArmchairArmS", (-13.0, 1.0, 3.75), (0.9, 0.2, 0.12), "fabric_red", solid=False),
        # The low table's top overhangs; a television with a dark frame and a stand.
        box("CoffeeTableTop", (-10.5, 0.52, 5.6), (1.7, 0.05, 0.9), "wood_dark", solid=False),
        box("TvFrame", (-10.5, 1.15, 2.5), (1.7, 1.0, 0.05), "black", solid=False),
        box("TvFoot", (-10.5, 0.72, 2.45), (0.4, 0.05, 0.25), "black", solid=False),
        # The bookshelf's shelves with books on them.
        *[box("Shelf%d" % i, (-7.1, 0.45 + 0.5 * i, 6.935), (0.78, 0.04, 0.04), "wood_light", solid=False) for i in range(3)],
        *[box("Books%d" % i, (-7.1, 0.62 + 0.5 * i, 6.93), (0.6, 0.3, 0.02), ("fabric_red", "fabric_blue", "white")[i],
              solid=False) for i in range(3)],
        # Kitchen: a worktop over the counters, the fridge's door line and handle, chair backs.
        box("WorktopWest", (-13.45, 0.92, -1.0), (0.95, 0.04, 5.05), "wood_light", solid=False),
        box("WorktopBack", (-11.0, 0.92, -3.45), (4.05, 0.04, 0.95), "wood_light", solid=False),
        box("FridgeSplit", (-7.0, 1.35, -2.895), (0.88, 0.02, 0.02), "black", solid=False),
        box("FridgeHandle", (-6.7, 1.05, -2.88), (0.04, 0.4, 0.04), "white", solid=False),
        box("KitchenTableTop", (-10.0, 0.82, 0.0), (1.7, 0.05, 1.1), "wood_dark", solid=False),
        box("Chair1Back", (-10.0, 0.75, 1.12), (0.5, 0.5, 0.05), "wood_dark", solid=False),
        box("Chair2Back", (-10.0, 0.75, -1.12), (0.5, 0.5, 0.05), "wood_dark", solid=False),
        # Bedroom: pillows, the wardrobe's two doors and handles, the drawers' fronts.
        box("PillowL", (1.0, 0.68, 7.05), (0.7, 0.12, 0.4), "white", solid=False),
        box("PillowR", (2.0, 0.68, 7.05), (0.7, 0.12, 0.4), "white", solid=False),
        box("WardrobeSplit", (-2.8, 1.1, 6.795), (0.02, 2.1, 0.02), "black", solid=False),
        box("WardrobeHandleL", (-2.88, 1.1, 6.79), (0.03, 0.25, 0.03), "metal", solid=False),
        box("WardrobeHandleR", (-2.72, 1.1, 6.79), (0.03, 0.25, 0.03), "metal", solid=False),
        *[box("Drawer%d" % i, (2.995, 0.2 + 0.28 * i, 3.0), (0.02, 0.2, 1.3), "wood_dark", solid=False) for i in range(3)],
        # Bathroom: the tub's rim and taps, the basin's bowl and tap.
        box("TubRim", (2.4, 0.62, -3.1), (2.7, 0.05, 1.3), "white", solid=False),
        shape("TubTap", "cylinder", (3.55, 0.75, -3.1), (0.06, 0.25, 0.06), "metal"),
        box("BasinBowl", (-2.9, 0.92, 1.3), (0.66, 0.06, 0.76), "white", solid=False),
        shape("BasinTap", "cylinder", (-3.12, 1.02, 1.3), (0.05, 0.18, 0.05), "metal"),
    ]
    return d
