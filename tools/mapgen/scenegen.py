"""Building blocks for scene files: objects, components and references by key.

An object is a plain dict in the scene file's shape. References between objects are written as
Ref("key") while the tree is built and become root paths ("Map/House/Door") when the scene is
written, so the map can be rearranged without fixing paths by hand.
"""

import json
import os
import sys


class Ref:
    """A reference to the object registered under `key`, written as that object's path."""

    def __init__(self, key):
        self.key = key


class Scene:
    def __init__(self):
        self.roots = []
        self.keyed = {}  # key -> object dict

    def add(self, *objects):
        self.roots.extend(objects)
        return objects[0] if len(objects) == 1 else objects

    def key(self, key, obj):
        if key in self.keyed:
            raise ValueError("key used twice: " + key)
        self.keyed[key] = obj
        return obj

    def to_json(self, layers, comment):
        paths = {}

        def walk(obj, prefix):
            path = prefix + obj["name"]
            paths[id(obj)] = path
            names = [c["name"] for c in obj.get("children", [])]
            if len(names) != len(set(names)):
                dup = sorted({n for n in names if names.count(n) > 1})
                raise ValueError("siblings share a name under " + path + ": " + ", ".join(dup))
            for child in obj.get("children", []):
                walk(child, path + "/")

        root_names = [r["name"] for r in self.roots]
        if len(root_names) != len(set(root_names)):
            raise ValueError("roots share a name")
        for root in self.roots:
            walk(root, "")

        def resolve(value):
            if isinstance(value, Ref):
                if value.key not in self.keyed:
                    raise ValueError("no object with key " + value.key)
                return paths[id(self.keyed[value.key])]
            if isinstance(value, dict):
                return {k: resolve(v) for k, v in value.items()}
            if isinstance(value, list):
                return [resolve(v) for v in value]
            if isinstance(value, tuple):
                return [resolve(v) for v in value]
            if isinstance(value, float):
                return round(value, 4)
            return value

        doc = {"//": comment, "layers": layers, "objects": resolve(self.roots)}
        return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"


def obj(name, pos=None, rot=None, scale=None, tag=None, layer=None, active=True, comps=(), children=()):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = [float(v) for v in pos]
    if rot is not None:
        o["rotation"] = [float(v) for v in rot]
    if scale is not None:
        o["scale"] = [float(v) for v in scale]
    if comps:
        o["components"] = [c for c in comps if c]
    kids = [c for c in children if c]
    if kids:
        o["children"] = kids
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def call(target, component, operation, argument=None):
    """One listener of an event list."""
    entry = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        entry["argument"] = argument
    return entry


def hexcolor(rgb, alpha=None):
    """(r, g, b) in 0..1 -> "#RRGGBB" or "#RRGGBBAA"."""
    parts = [max(0, min(255, round(v * 255))) for v in rgb]
    if alpha is not None:
        parts.append(max(0, min(255, round(alpha * 255))))
    return "#" + "".join("%02X" % p for p in parts)


def write_or_check(path, text, maker):
    """Writes the scene file whole (through a temporary file), or with --check only compares it."""
    path = os.path.normpath(path)
    if "--check" in sys.argv:
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except FileNotFoundError:
            same = False
        print(path + (" is up to date" if same else " differs from what " + maker + " makes"))
        return 0 if same else 1
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
    print("wrote " + path)
    return 0
