#!/usr/bin/env python3
"""Checks the generated models, textures and icons and prints what each holds.

For every content/models/*.glb: triangles, size (x by y by z, y up), nodes, joints, clips (with
durations), and the limits the
engine relies on: at most 64 joints a skin, at most 4 weights a vertex (one JOINTS_0/WEIGHTS_0 set,
weights summing to one), the named clips and bones each creature must have, a triangle budget,
images that exist and are power-of-two squares, and single-sided surfaces that the game's back-face
culling cannot open up: closed, and wound to face where their normals point. Exits 1 naming each file
that breaks a rule.
"""

import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import glb  # noqa: E402

CONTENT = Path(__file__).resolve().parents[2] / "content"
MAX_JOINTS = 64
PROP_TRIANGLES = 5000
# Per model: required clips, required bone -> parent, triangle range.
CREATURES = {
    "monster": ({"idle", "crawl", "kill pose"}, {"Neck": "Chest", "Head": "Neck"}, (3000, 6000)),
    "scare_figure": ({"idle", "scare"}, {"Neck": "Chest", "Head": "Neck"}, (1000, 6000)),
}
COMPONENT = {5120: ("b", 1), 5121: ("B", 1), 5122: ("h", 2), 5123: ("H", 2), 5125: ("I", 4), 5126: ("f", 4)}
WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


def accessor_values(gltf, binary, index):
    """The accessor's elements as tuples (normalised integer weights are scaled to 0..1)."""
    acc = gltf["accessors"][index]
    view = gltf["bufferViews"][acc["bufferView"]]
    fmt, size = COMPONENT[acc["componentType"]]
    width = WIDTH[acc["type"]]
    stride = view.get("byteStride", size * width)
    start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
    scale = float((1 << (8 * size)) - 1) if acc.get("normalized") else 1.0
    out = []
    for i in range(acc["count"]):
        values = struct.unpack_from("<" + fmt * width, binary, start + i * stride)
        out.append(tuple(v / scale for v in values) if scale != 1.0 else values)
    return out


def png_size(path):
    data = open(path, "rb").read(32)
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    return struct.unpack(">II", data[16:24])


def power_of_two(n):
    return n > 0 and n & (n - 1) == 0


def triangles(gltf):
    total = 0
    for mesh in gltf.get("meshes", []):
        for prim in mesh["primitives"]:
            if prim.get("mode", 4) != 4:
                continue
            count_from = prim["indices"] if "indices" in prim else prim["attributes"]["POSITION"]
            total += gltf["accessors"][count_from]["count"] // 3
    return total


def extent(gltf):
    """The model's bounds (min, max) in file axes, from the meshes' position ranges.

    Node offsets are added down the hierarchy; the generated models carry no node rotation or scale.
    """
    lo, hi = [1e9] * 3, [-1e9] * 3
    nodes = gltf.get("nodes", [])

    def visit(index, offset):
        node = nodes[index]
        at = [o + t for o, t in zip(offset, node.get("translation", [0, 0, 0]))]
        if "mesh" in node:
            for prim in gltf["meshes"][node["mesh"]]["primitives"]:
                acc = gltf["accessors"][prim["attributes"]["POSITION"]]
                for k in range(3):
                    lo[k] = min(lo[k], acc["min"][k] + at[k])
                    hi[k] = max(hi[k], acc["max"][k] + at[k])
        for child in node.get("children", []):
            visit(child, at)

    for root in gltf["scenes"][gltf.get("scene", 0)]["nodes"]:
        visit(root, [0.0, 0.0, 0.0])
    return lo, hi


def check_skin(name, gltf, binary, problems):
    nodes = gltf.get("nodes", [])
    for skin in gltf.get("skins", []):
        if len(skin["joints"]) > MAX_JOINTS:
            problems.append(f"{name}: {len(skin['joints'])} joints, more than {MAX_JOINTS}")
    for mesh in gltf.get("meshes", []):
        for prim in mesh["primitives"]:
            attrs = prim["attributes"]
            if "JOINTS_1" in attrs or "WEIGHTS_1" in attrs:
                problems.append(f"{name}: more than 4 weights a vertex (a second joint set)")
            if "WEIGHTS_0" in attrs:
                for w in accessor_values(gltf, binary, attrs["WEIGHTS_0"]):
                    if min(w) < 0 or abs(sum(w) - 1.0) > 0.005:
                        problems.append(f"{name}: vertex weights {w} do not sum to one")
                        break
    return [nodes[j].get("name", "?") for skin in gltf.get("skins", []) for j in skin["joints"]]


def clip_durations(gltf, binary):
    clips = {}
    for anim in gltf.get("animations", []):
        end = 0.0
        for sampler in anim["samplers"]:
            acc = gltf["accessors"][sampler["input"]]
            end = max(end, acc["max"][0] if "max" in acc else max(accessor_values(gltf, binary, sampler["input"]))[0])
        clips[anim.get("name", "?")] = end
    return clips


def check_creature(name, gltf, joints, clips, tris, problems):
    wanted_clips, wanted_bones, (low, high) = CREATURES[name]
    for clip in sorted(wanted_clips - set(clips)):
        problems.append(f'{name}: no clip named "{clip}"')
    nodes = gltf["nodes"]
    parent_of = {c: nodes[i].get("name") for i, n in enumerate(nodes) for c in n.get("children", [])}
    by_name = {n.get("name"): i for i, n in enumerate(nodes)}
    for bone, parent in wanted_bones.items():
        if bone not in joints:
            problems.append(f'{name}: no joint named "{bone}"')
        elif parent_of.get(by_name[bone]) != parent:
            problems.append(f'{name}: joint "{bone}" is not under "{parent}"')
    if not low <= tris <= high:
        problems.append(f"{name}: {tris} triangles, outside {low}..{high}")


def check_images(name, gltf, model_path, problems):
    for image in gltf.get("images", []):
        if "uri" not in image:
            continue
        path = (model_path.parent / image["uri"]).resolve()
        if not path.exists():
            problems.append(f"{name}: image {image['uri']} is missing")
            continue
        w, h = png_size(path)
        if w != h or not power_of_two(w):
            problems.append(f"{name}: image {image['uri']} is {w}x{h}, not a power-of-two square")


def _minus(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def check_single_sided(name, gltf, binary, problems):
    """Single-sided primitives draw only the faces turned toward the eye: a triangle wound against its
    normals would vanish from the front, and an edge of one triangle alone opens a hole to look through."""
    materials = gltf.get("materials", [])
    for mesh in gltf.get("meshes", []):
        for prim in mesh["primitives"]:
            material = prim.get("material")
            if material is None or materials[material].get("doubleSided", False) or "indices" not in prim:
                continue
            positions = accessor_values(gltf, binary, prim["attributes"]["POSITION"])
            normals = accessor_values(gltf, binary, prim["attributes"]["NORMAL"])
            indices = [i[0] for i in accessor_values(gltf, binary, prim["indices"])]
            # Vertices split by the exporter (for normals or texture seams) are one corner here.
            corner = [tuple(round(c, 4) for c in p) for p in positions]
            inward, edges = 0, {}
            for t in range(0, len(indices), 3):
                a, b, c = indices[t:t + 3]
                facing = _cross(_minus(positions[b], positions[a]), _minus(positions[c], positions[a]))
                shading = tuple(normals[a][k] + normals[b][k] + normals[c][k] for k in range(3))
                if _dot(facing, facing) > 1e-14 and _dot(facing, shading) < 0:
                    inward += 1
                for u, v in ((a, b), (b, c), (c, a)):
                    edge = tuple(sorted((corner[u], corner[v])))
                    edges[edge] = edges.get(edge, 0) + 1
            open_edges = sum(1 for uses in edges.values() if uses == 1)
            label = f"{name}: single-sided material {materials[material].get('name', material)}"
            if inward:
                problems.append(f"{label} has {inward} triangles wound against their normals")
            if open_edges:
                problems.append(f"{label} has {open_edges} open edges")


def check_model(path, problems):
    name = path.stem
    try:
        gltf, binary = glb.read(path)
    except (glb.GlbError, ValueError) as error:
        problems.append(str(error))
        return
    tris = triangles(gltf)
    joints = check_skin(name, gltf, binary, problems)
    clips = clip_durations(gltf, binary)
    if name in CREATURES:
        check_creature(name, gltf, joints, clips, tris, problems)
    elif tris > PROP_TRIANGLES:
        problems.append(f"{name}: {tris} triangles, more than {PROP_TRIANGLES}")
    check_images(name, gltf, path, problems)
    check_single_sided(name, gltf, binary, problems)
    node_names = [n.get("name", "?") for n in gltf.get("nodes", []) if n.get("name") not in joints]
    clip_text = ", ".join(f'"{c}" {d:.2f}s' for c, d in clips.items()) or "-"
    lo, hi = extent(gltf)
    size = " x ".join(f"{h - l:.2f}" for l, h in zip(lo, hi))
    floor = "" if abs(lo[1]) < 0.01 else f" (lowest y {lo[1]:.2f})"
    print(f"{path.name:24} {tris:5} tris  {path.stat().st_size // 1024:5} KB  {size}{floor}  "
          f"nodes {', '.join(node_names)}")
    if joints:
        print(f"{'':24} {len(joints)} joints: {', '.join(joints)}")
        print(f"{'':24} clips: {clip_text}")


def check_pngs(folder, problems, exact=None):
    for path in sorted(folder.glob("*.png")):
        w, h = png_size(path)
        if exact and (w, h) != exact:
            problems.append(f"{path.relative_to(CONTENT)}: {w}x{h}, expected {exact[0]}x{exact[1]}")
        elif w != h or not power_of_two(w):
            problems.append(f"{path.relative_to(CONTENT)}: {w}x{h}, not a power-of-two square")
        print(f"{str(path.relative_to(CONTENT)):24} {w}x{h}  {path.stat().st_size // 1024} KB")


def folder_bytes(folder):
    return sum(p.stat().st_size for p in folder.glob("*") if p.is_file())


def main():
    problems = []
    for path in sorted((CONTENT / "models").glob("*.glb")):
        check_model(path, problems)
    check_pngs(CONTENT / "textures", problems)
    check_pngs(CONTENT / "icons", problems, exact=(256, 256))
    total = sum(folder_bytes(CONTENT / f) for f in ("models", "textures", "icons"))
    print(f"total size of models, textures and icons: {total / 1e6:.1f} MB")
    for problem in problems:
        print("problem:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
