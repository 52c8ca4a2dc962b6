#!/usr/bin/env python3
"""Dresses the three levels so that each has its own setting: level 1 a meadow by day, level 2
an autumn wood, level 3 an evening by a lake. It writes the themes' materials, prop variants,
enemy variants and hats into assets/, and in each environment (assets/Prefab/Enviroment) it
sets the sky, the ground's, path's and chasm's materials, the props, the finish gate and the
enemy roster; in each level scene it sets the sun. The track itself (move points, traps, bullet
stops) is left as it is. Running it again gives the same files: python3 tools/dress_levels.py
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def path(*parts):
    return os.path.join(ROOT, *parts)


def load(*parts):
    with open(path(*parts)) as f:
        return json.load(f)


def save(doc, *parts, compact=False):
    os.makedirs(os.path.dirname(path(*parts)), exist_ok=True)
    with open(path(*parts), "w") as f:
        if compact:
            f.write(compact_dump(doc) + "\n")
        else:
            json.dump(doc, f, indent=2)
            f.write("\n")


def compact_dump(doc):
    # One line per child of the root's top-level groups: diffs stay readable.
    lines = ["{"]
    items = list(doc.items())
    for i, (k, v) in enumerate(items):
        end = "," if i + 1 < len(items) else ""
        if k == "children":
            lines.append('  "children": [')
            for j, c in enumerate(v):
                cend = "," if j + 1 < len(v) else ""
                if "children" in c and len(json.dumps(c)) > 160:
                    head = {kk: vv for kk, vv in c.items() if kk != "children"}
                    lines.append("    " + json.dumps(head)[:-1] + ', "children": [')
                    for n, g in enumerate(c["children"]):
                        lines.append("      " + json.dumps(g) + ("," if n + 1 < len(c["children"]) else ""))
                    lines.append("    ]}" + cend)
                else:
                    lines.append("    " + json.dumps(c) + cend)
            lines.append("  ]" + end)
        else:
            lines.append("  " + json.dumps(k) + ": " + json.dumps(v) + end)
    lines.append("}")
    return "\n".join(lines)


# ---- materials ---------------------------------------------------------------------------

MATERIALS = {
    # autumn wood
    "GrassAutumn": "#C2A14E", "GrassAutumnDark": "#A88A3E", "PathAutumn": "#9E7650",
    "LeafOrange": "#E67E2A", "LeafRed": "#C8452E", "LeafGold": "#F2B63E", "Pumpkin": "#F07F1E",
    "PumpkinStem": "#4E7A2E", "DirtAutumn": "#7E5A3A", "WaterAutumn": "#4F8FB0",
    # evening by a lake
    "GrassDusk": "#3F7F5A", "GrassDuskDark": "#336C4C", "PathDusk": "#C4A07E", "LeafDusk": "#2E7560",
    "LeafDuskLight": "#4C9474", "Lake": "#5A6FB4", "LakeShine": "#8E9CDA", "Reed": "#6C8A3C",
    "ReedTop": "#7A5232", "LanternGlow": "#FFD27A", "Plank": "#8A5A36", "CloudDusk": "#F6C9CF",
    "DuskViolet": "#7A4E9E", "DirtDusk": "#6E5444",
}


def write_materials():
    for name, colour in MATERIALS.items():
        save({"kind": "material", "name": name, "color": colour}, "Materials", name + ".json")


# ---- props -------------------------------------------------------------------------------

def swapped(node, swap):
    out = copy.deepcopy(node)

    def walk(n):
        for c in n.get("components", []):
            m = c.get("material")
            if m and m.split("/")[-1] in swap:
                c["material"] = "Materials/" + swap[m.split("/")[-1]]
        for ch in n.get("children", []):
            walk(ch)

    walk(out)
    return out


def prop_variant(base, name, swap, per_child=None):
    doc = swapped(load("Prefab", "Enviroment", "Props", base + ".json"), swap)
    doc["name"] = name
    for child in doc.get("children", []):
        if per_child and child["name"] in per_child:
            for c in child.get("components", []):
                if c.get("type") == "MeshRenderer":
                    c["material"] = "Materials/" + per_child[child["name"]]
    save(doc, "Prefab", "Enviroment", "Props", name + ".json")


def mesh(name, shape, pos, scale, material=None, colour=None, rot=None):
    r = {"type": "MeshRenderer", "mesh": shape}
    if material:
        r["material"] = "Materials/" + material
    if colour:
        r["color"] = colour
    node = {"name": name, "position": pos, "scale": scale, "components": [r]}
    if rot:
        node["rotation"] = rot
    return node


SHOOTABLE = [{"type": "Rigidbody", "mass": 1, "useGravity": False, "drag": 2,
              "constraints": ["FreezeRotation", "FreezePositionX", "FreezePositionZ"]}]


def write_props():
    autumn = {"Leaf": "LeafOrange", "LeafLight": "LeafGold", "GrassDark": "GrassAutumnDark"}
    prop_variant("Tree", "TreeAutumn", autumn, {"CrownSide": "LeafRed"})
    prop_variant("TreeFar", "TreeFarAutumn", autumn, {"CrownTop": "LeafRed"})
    prop_variant("Bush", "BushAutumn", {"Leaf": "LeafRed", "LeafLight": "LeafOrange"})
    prop_variant("PineFar", "PineFarAutumn", {"GrassDark": "GrassAutumnDark"})
    prop_variant("Hill", "HillAutumn", {"GrassDark": "GrassAutumnDark", "Leaf": "LeafOrange"})
    prop_variant("FinishArch", "FinishArchAutumn", {"TargetWhite": "Wood", "TargetRed": "LeafOrange"})
    dusk = {"Leaf": "LeafDusk", "LeafLight": "LeafDuskLight", "GrassDark": "GrassDuskDark"}
    prop_variant("Tree", "TreeDusk", dusk)
    prop_variant("TreeFar", "TreeFarDusk", dusk)
    prop_variant("PineFar", "PineFarDusk", dusk)
    prop_variant("Bush", "BushDusk", {"Leaf": "LeafDusk", "LeafLight": "LeafDuskLight", "TargetRed": "LanternGlow"})
    prop_variant("Hill", "HillDusk", dusk)
    prop_variant("Cloud", "CloudDusk", {"Cloud": "CloudDusk"})
    prop_variant("FinishArch", "FinishArchDusk",
                 {"TargetWhite": "WoodDark", "TargetRed": "DuskViolet", "FlowerYellow": "LanternGlow"})

    save({"name": "Pumpkin", "tag": "Decorate",
          "components": SHOOTABLE + [{"type": "SphereCollider", "center": [0, 0.3, 0], "radius": 0.34}],
          "children": [
              mesh("Body", "Sphere", [0, 0.28, 0], [0.7, 0.52, 0.7], "Pumpkin"),
              mesh("RibL", "Sphere", [-0.16, 0.28, -0.05], [0.36, 0.5, 0.56], "LeafOrange"),
              mesh("RibR", "Sphere", [0.16, 0.28, -0.05], [0.36, 0.5, 0.56], "LeafOrange"),
              mesh("Stem", "Cylinder", [0, 0.58, 0], [0.07, 0.08, 0.07], "PumpkinStem"),
          ]}, "Prefab", "Enviroment", "Props", "Pumpkin.json")
    save({"name": "LeafPile", "children": [
        mesh("Pile", "Sphere", [0, 0.05, 0], [1.3, 0.22, 1.0], "LeafOrange"),
        mesh("Red", "Sphere", [0.3, 0.08, 0.15], [0.6, 0.16, 0.5], "LeafRed"),
        mesh("Gold", "Sphere", [-0.35, 0.07, -0.1], [0.55, 0.14, 0.45], "LeafGold"),
    ]}, "Prefab", "Enviroment", "Props", "LeafPile.json")
    save({"name": "Log", "tag": "Decorate",
          "components": SHOOTABLE + [{"type": "BoxCollider", "center": [0, 0.22, 0], "size": [1.5, 0.44, 0.44]}],
          "children": [
              mesh("Trunk", "Cylinder", [0, 0.22, 0], [0.42, 0.75, 0.42], "WoodDark", rot=[0, 0, 90]),
              mesh("EndL", "Cylinder", [-0.76, 0.22, 0], [0.36, 0.01, 0.36], "Wood", rot=[0, 0, 90]),
              mesh("EndR", "Cylinder", [0.76, 0.22, 0], [0.36, 0.01, 0.36], "Wood", rot=[0, 0, 90]),
          ]}, "Prefab", "Enviroment", "Props", "Log.json")
    save({"name": "Reeds", "children": [
        mesh("Tuft", "Sphere", [0, 0.08, 0], [0.6, 0.16, 0.5], "GrassDuskDark"),
        mesh("StalkA", "Cylinder", [-0.12, 0.5, 0], [0.03, 0.5, 0.03], "Reed"),
        mesh("StalkB", "Cylinder", [0.1, 0.42, 0.08], [0.03, 0.42, 0.03], "Reed", rot=[0, 0, -8]),
        mesh("StalkC", "Cylinder", [0.02, 0.58, -0.1], [0.03, 0.58, 0.03], "Reed", rot=[6, 0, 4]),
        mesh("TopA", "Capsule", [-0.12, 0.98, 0], [0.07, 0.12, 0.07], "ReedTop"),
        mesh("TopC", "Capsule", [0.04, 1.12, -0.13], [0.07, 0.12, 0.07], "ReedTop"),
    ]}, "Prefab", "Enviroment", "Props", "Reeds.json")
    save({"name": "Lantern", "children": [
        mesh("Pole", "Cylinder", [0, 0.9, 0], [0.07, 0.9, 0.07], "WoodDark"),
        mesh("Arm", "Cube", [0, 1.78, 0], [0.34, 0.05, 0.05], "WoodDark"),
        mesh("Glow", "Sphere", [0, 1.6, 0], [0.26, 0.3, 0.26], "LanternGlow"),
        mesh("Lid", "Cylinder", [0, 1.76, 0], [0.2, 0.02, 0.2], "WoodDark"),
    ]}, "Prefab", "Enviroment", "Props", "Lantern.json")
    planks = [mesh("Plank%d" % i, "Cube", [0, 0.12, -3.2 + i * 0.8], [2.0, 0.08, 0.7], "Plank") for i in range(9)]
    posts = [mesh("Post%d" % i, "Cylinder", [x, 0.0, z], [0.14, 0.4, 0.14], "WoodDark")
             for i, (x, z) in enumerate([(-1, -3.4), (1, -3.4), (-1, 0), (1, 0), (-1, 3.4), (1, 3.4)])]
    save({"name": "Dock", "children": planks + posts}, "Prefab", "Enviroment", "Props", "Dock.json")


def write_confetti():
    """The end of every track: pieces in seven bright colours thrown up ahead of the player from
    below eye height, so that they rise into the middle of the view and drift down through it;
    they go on on unscaled time behind the win's window."""
    colours = [("Red", "#FF4A4A"), ("Blue", "#3D8BFF"), ("Yellow", "#FFD23F"), ("Green", "#4CD964"),
               ("Pink", "#FF6FD8"), ("Orange", "#FF9F1C"), ("Violet", "#A66BFF")]
    xs = [-4.0, -2.0, -0.7, 0.6, 1.9, 4.0, 0.0]
    zs = [7.0, 6.2, 7.4, 6.6, 7.2, 7.0, 8.0]
    kids = []
    for (name, c), x, z in zip(colours, xs, zs):
        kids.append({"name": "Confetti" + name, "position": [x, 1.0, z], "components": [
            {"type": "ParticleSystem", "burstCount": 40, "lifetime": 3.2, "startSpeed": 3.0, "gravityModifier": 0.2,
             "spread": 55, "startSize": 0.2, "endSize": 0.14, "startColor": c + "FF", "endColor": c + "00",
             "useUnscaledTime": True}]})
    kids.append({"name": "Sparkle", "position": [0, 1.8, 6], "components": [
        {"type": "ParticleSystem", "burstCount": 30, "lifetime": 1.2, "startSpeed": 3.5, "gravityModifier": 0.2,
         "spread": 180, "startSize": 0.1, "endSize": 0.02, "startColor": "#FFFFFFFF", "endColor": "#FFF6C000",
         "useUnscaledTime": True}]})
    save({"name": "FxLevelUp", "children": kids}, "Prefab", "Enviroment", "Props", "Confetti.json")


# ---- enemies -----------------------------------------------------------------------------
# Hats sit on the enemy root, above the head (the head is not a body of its own, so a hat on
# the root moves with it).

def straw_hat():
    return [mesh("HatBrim", "Cylinder", [0, 1.06, 0], [0.62, 0.012, 0.62], colour="#E8C872"),
            mesh("HatCrown", "Cylinder", [0, 1.13, 0], [0.32, 0.06, 0.32], colour="#E8C872"),
            mesh("HatBand", "Cylinder", [0, 1.09, 0], [0.33, 0.016, 0.33], colour="#D9534F")]


def beanie(colour, pompom="#FFFFFF"):
    return [mesh("HatBeanie", "Sphere", [0, 1.03, 0], [0.47, 0.32, 0.47], colour=colour),
            mesh("HatPompom", "Sphere", [0, 1.2, 0], [0.12, 0.12, 0.12], colour=pompom)]


def top_hat():
    return [mesh("HatBrim", "Cylinder", [0, 1.07, 0], [0.5, 0.012, 0.5], colour="#1E1E26"),
            mesh("HatCrown", "Cylinder", [0, 1.21, 0], [0.3, 0.13, 0.3], colour="#1E1E26"),
            mesh("HatBand", "Cylinder", [0, 1.11, 0], [0.31, 0.02, 0.31], colour="#C8452E")]


def crown():
    spikes = [mesh("HatSpike%d" % i, "Sphere", [0.14 * x, 1.2, 0.14 * z], [0.08, 0.08, 0.08], colour="#FFE27A")
              for i, (x, z) in enumerate([(1, 0), (-1, 0), (0, 1), (0, -1)])]
    return [mesh("HatCrown", "Cylinder", [0, 1.11, 0], [0.34, 0.06, 0.34], colour="#F2C230")] + spikes


ENEMIES = {
    # meadow by day
    "EnemyFarmer": dict(body="#5BAA4A", dark="#6B4A2E", hat=straw_hat()),
    "EnemyRed": dict(body="#D9534F", dark="#3A2E4A", hat=beanie("#3D8BFF")),
    # autumn wood
    "EnemyRanger": dict(body="#E07B2A", dark="#4A3A2A", hat=beanie("#3F7A3F", "#F2B63E"), speed=1.25),
    "EnemyHunter": dict(body="#8A5A3A", dark="#2E3A2A", hat=beanie("#C8452E")),
    # evening by a lake
    "EnemyDusk": dict(body="#3A4A8A", dark="#22223A", hat=top_hat()),
    "EnemySprinter": dict(body="#2FA6A0", dark="#1F3A3A", hat=beanie("#FFD23F", "#FF6FD8"), speed=1.4),
    "EnemyBrute": dict(body="#8A2E3A", dark="#2A1A1A", skin="#E8B890", hat=crown(), speed=0.6),
}


def write_enemies():
    for name, look in ENEMIES.items():
        fields = {"type": "EnemyLook", "body": look["body"] + "FF", "dark": look["dark"] + "FF"}
        if "skin" in look:
            fields["skin"] = look["skin"] + "FF"
        if "speed" in look:
            fields["speedFactor"] = look["speed"]
        for hat in look["hat"]:
            hat["layer"] = "Enemy"
        save({"prefab": "Prefab/Enemy/Enemy", "name": name, "components": [fields], "children": look["hat"]},
             "Prefab", "Enemy", name + ".json")


# ---- levels ------------------------------------------------------------------------------

FEET = 0.602  # an enemy root's height above the ground at scale 1


def enemy(kind, name, x, z, scale=1.0):
    node = {"prefab": "Prefab/Enemy/" + kind, "name": name, "position": [x, round(FEET * scale, 3), z]}
    if scale != 1.0:
        node["scale"] = scale
    return node


THEMES = {
    1: dict(sky="#8FD6FF", grass="Grass", path="Path", water="Water", dirt="Dirt", arch="FinishArch",
            props={},
            sun=dict(rotation=[50, 20, 0], color=[1.0, 0.97, 0.9], intensity=0.75, ambient=[0.44, 0.47, 0.54])),
    2: dict(sky="#F4D6A6", grass="GrassAutumn", path="PathAutumn", water="WaterAutumn", dirt="DirtAutumn",
            arch="FinishArchAutumn",
            props={"Tree": "TreeAutumn", "TreeFar": "TreeFarAutumn", "Bush": "BushAutumn", "PineFar": "PineFarAutumn",
                   "Flowers": "Pumpkin", "Crate": "Log", "Hill": "HillAutumn", "Fence": "LeafPile"},
            sun=dict(rotation=[42, -30, 0], color=[1.0, 0.86, 0.66], intensity=0.8, ambient=[0.5, 0.43, 0.38])),
    3: dict(sky="#E9A08A", grass="GrassDusk", path="PathDusk", water="Lake", dirt="DirtDusk", arch="FinishArchDusk",
            props={"Tree": "TreeDusk", "TreeFar": "TreeFarDusk", "Bush": "BushDusk", "PineFar": "PineFarDusk",
                   "Flowers": "Reeds", "Hill": "HillDusk", "Cloud": "CloudDusk", "Mushroom": "Reeds"},
            sun=dict(rotation=[16, -55, 0], color=[1.0, 0.72, 0.52], intensity=0.72, ambient=[0.42, 0.38, 0.56])),
}

# Each level's enemies stand where the track's fights are; the kinds rise in speed and
# number from level to level, and level 3 ends with a big, slow one.
ROSTERS = {
    1: [("Enemy", -1, 27), ("EnemyFarmer", 1.1, 28), ("EnemyRed", -1.6, 38.5), ("EnemyFarmer", 0, 38.5),
        ("Enemy", 1.5, 38.5), ("EnemyRed", -1.7, 50), ("EnemyFarmer", 0.3, 51.5), ("Enemy", 1.6, 50.5)],
    2: [("EnemyHunter", -1.7, 26.5), ("EnemyRanger", 0.2, 27.5), ("EnemyHunter", 1.6, 26), ("EnemyRanger", -1.5, 38),
        ("EnemyHunter", 0, 38), ("EnemyHunter", 1.5, 38), ("EnemyRanger", 1, 40.3), ("EnemyHunter", -1.4, 49.2),
        ("EnemyRanger", 1.6, 49.8), ("EnemyHunter", -1.8, 50.8), ("EnemyRanger", -1, 62.5), ("EnemyHunter", 1, 62.5),
        ("EnemyRanger", -1.7, 64), ("EnemyHunter", 1.6, 63.6), ("EnemyRanger", 0, 65.2)],
    3: [("EnemyDusk", -1.8, 25.5), ("EnemySprinter", -0.6, 26.5), ("EnemyDusk", 0.7, 25.5), ("EnemySprinter", 1.8, 26.7),
        ("EnemyDusk", -1.6, 38.2), ("EnemySprinter", 0, 38.2), ("EnemyDusk", 1.6, 38.2), ("EnemyDusk", -0.9, 40),
        ("EnemySprinter", 1, 40.2), ("EnemyDusk", -1.4, 49.2), ("EnemySprinter", 1.5, 49.6), ("EnemyDusk", -1.9, 50.8),
        ("EnemyDusk", 1.2, 51), ("EnemySprinter", -0.8, 53), ("EnemyDusk", 1, 53.1), ("EnemyDusk", -1.5, 61.5),
        ("EnemySprinter", 0, 61.5), ("EnemyDusk", 1.5, 61.5), ("EnemyDusk", -1.2, 63.5), ("EnemySprinter", 1.2, 63.5),
        ("EnemyDusk", -2, 73), ("EnemySprinter", -0.7, 73.6), ("EnemyDusk", 0.7, 73), ("EnemyDusk", 2, 73.6),
        ("EnemySprinter", -1.3, 75.4), ("EnemyDusk", 1.3, 75.6), ("EnemyBrute", 0, 76.6, 1.4)],
}


def set_material(node, name, material):
    for n in walk(node):
        if n.get("name") == name or name is None:
            for c in n.get("components", []):
                if c.get("type") == "MeshRenderer" and "material" in c:
                    c["material"] = "Materials/" + material


def walk(node):
    yield node
    for c in node.get("children", []):
        yield from walk(c)


def lake_side(env):
    """Level 3: a lake on the left of the track, reeds on its shore, a dock, lanterns by the path."""
    length = 110
    nodes = [mesh("Water", "Cube", [-15.5, 0.01, 45], [19, 0.04, length], "Lake"),
             mesh("ShineA", "Cube", [-12, 0.035, 30], [6, 0.01, 0.25], "LakeShine"),
             mesh("ShineB", "Cube", [-17, 0.035, 48], [8, 0.01, 0.25], "LakeShine"),
             mesh("ShineC", "Cube", [-13, 0.035, 66], [5, 0.01, 0.25], "LakeShine"),
             mesh("Shore", "Cube", [-6.1, 0.02, 45], [0.5, 0.03, length], "PathDusk")]
    nodes.append({"prefab": "Prefab/Enviroment/Props/Dock", "name": "Dock", "position": [-8.5, 0, 34], "rotation": [0, 90, 0]})
    for i, z in enumerate(range(-4, 96, 7)):
        nodes.append({"prefab": "Prefab/Enviroment/Props/Reeds", "name": "Reeds%d" % i,
                      "position": [-6.4 + (i % 3) * 0.25, 0, z + (i % 2) * 1.5]})
    for i, z in enumerate(range(4, 84, 12)):
        nodes.append({"prefab": "Prefab/Enviroment/Props/Lantern", "name": "LanternL%d" % i, "position": [-3.3, 0, z]})
        nodes.append({"prefab": "Prefab/Enviroment/Props/Lantern", "name": "LanternR%d" % i, "position": [3.3, 0, z + 6]})
    return {"name": "LakeSide", "children": nodes}


def autumn_floor():
    """Level 2: fallen leaves on the ground beside the path."""
    nodes = []
    for i, z in enumerate(range(-2, 92, 6)):
        for side in (-1, 1):
            x = side * (4.2 + ((i * 37) % 5) * 0.6)
            nodes.append({"prefab": "Prefab/Enviroment/Props/LeafPile", "name": "Leaves%d%s" % (i, "L" if side < 0 else "R"),
                          "position": [round(x, 2), 0, z + (1.5 if side > 0 else 0)], "rotation": [0, (i * 47) % 180, 0]})
    return {"name": "FallenLeaves", "children": nodes}


def dress_level(level):
    theme = THEMES[level]
    name = "Enviroment %d" % level
    env = load("Prefab", "Enviroment", name + ".json")
    env["components"] = [{"type": "LevelSky", "color": theme["sky"] + "FF"}]
    children = []
    for c in env["children"]:
        n = c.get("name")
        if n in ("FallenLeaves", "LakeSide"):
            continue
        if n == "Ground":
            for g in walk(c):
                for comp in g.get("components", []):
                    m = comp.get("material", "")
                    if m.split("/")[-1] in ("Grass", "GrassAutumn", "GrassDusk"):
                        comp["material"] = "Materials/" + theme["grass"]
                    if m.split("/")[-1] in ("Path", "PathAutumn", "PathDusk"):
                        comp["material"] = "Materials/" + theme["path"]
        if n == "Chasm":
            set_material(c, "Water", theme["water"])
            set_material(c, "WallNear", theme["dirt"])
            set_material(c, "WallFar", theme["dirt"])
        if n == "FinishArch":
            c["prefab"] = "Prefab/Enviroment/Props/" + theme["arch"]
        if n == "Enemies":
            c["children"] = [enemy(k[0], "Enemy%d" % i, k[1], k[2], *(k[3:])) for i, k in enumerate(ROSTERS[level])]
        if n == "Scenery":
            kept = []
            for p in c["children"]:
                base = base_prop(p["prefab"])
                p["prefab"] = "Prefab/Enviroment/Props/" + theme["props"].get(base, base)
                # The lake takes the left side of level 3 from the shore on.
                if level == 3 and p["position"][0] < -6 and base not in ("Cloud", "Hill"):
                    continue
                kept.append(p)
            c["children"] = kept
        children.append(c)
    if level == 2:
        children.append(autumn_floor())
    if level == 3:
        children.append(lake_side(env))
    env["children"] = children
    save(env, "Prefab", "Enviroment", name + ".json", compact=True)

    sun = theme["sun"]
    save({"kind": "scene", "roots": [{"name": "Sun", "rotation": sun["rotation"], "components": [
        {"type": "Light", "color": sun["color"], "intensity": sun["intensity"], "ambientColor": sun["ambient"]}]}]},
         "Scenes", "Level%d.json" % level)


VARIANT_BASE = {}


def base_prop(prefab):
    name = prefab.split("/")[-1]
    if not VARIANT_BASE:
        for theme in THEMES.values():
            for base, variant in theme["props"].items():
                VARIANT_BASE.setdefault(variant, base)
    # Variants shared by two bases (Reeds) map back to the first base that named them.
    return VARIANT_BASE.get(name, name)


if __name__ == "__main__":
    write_materials()
    write_props()
    write_confetti()
    write_enemies()
    for lv in (1, 2, 3):
        dress_level(lv)
