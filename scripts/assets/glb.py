"""Reads and writes binary glTF (.glb) files with the standard library only.

Used inside Blender (to point exported images at the shared texture files) and by the asset checker.
"""

import json
import struct

MAGIC = 0x46546C67  # "glTF"
JSON_CHUNK = 0x4E4F534A
BIN_CHUNK = 0x004E4942


class GlbError(Exception):
    pass


def read(path):
    """Returns (gltf dict, binary chunk bytes); raises GlbError naming the file on a malformed container."""
    data = open(path, "rb").read()
    if len(data) < 20:
        raise GlbError(f"{path}: too short for a glb header")
    magic, version, length = struct.unpack_from("<III", data, 0)
    if magic != MAGIC or version != 2:
        raise GlbError(f"{path}: not a glTF 2.0 binary file")
    if length != len(data):
        raise GlbError(f"{path}: header says {length} bytes, file has {len(data)}")
    gltf, binary, offset = None, b"", 12
    while offset + 8 <= len(data):
        chunk_length, chunk_type = struct.unpack_from("<II", data, offset)
        body = data[offset + 8: offset + 8 + chunk_length]
        if len(body) != chunk_length:
            raise GlbError(f"{path}: chunk at byte {offset} runs past the end")
        if chunk_type == JSON_CHUNK:
            gltf = json.loads(body.decode("utf-8"))
        elif chunk_type == BIN_CHUNK:
            binary = body
        offset += 8 + chunk_length
    if gltf is None:
        raise GlbError(f"{path}: no JSON chunk")
    return gltf, binary


def _padded(data, pad_byte):
    return data + pad_byte * (-len(data) % 4)


def write(path, gltf, binary):
    text = _padded(json.dumps(gltf, separators=(",", ":"), sort_keys=True).encode("utf-8"), b" ")
    chunks = struct.pack("<II", len(text), JSON_CHUNK) + text
    if binary:
        binary = _padded(binary, b"\0")
        chunks += struct.pack("<II", len(binary), BIN_CHUNK) + binary
    with open(path, "wb") as out:
        out.write(struct.pack("<III", MAGIC, 2, 12 + len(chunks)) + chunks)


def _buffer_view_users(gltf):
    """Every dict that holds a "bufferView" index, so views can be renumbered after some are dropped."""
    for accessor in gltf.get("accessors", []):
        yield accessor
        sparse = accessor.get("sparse")
        if sparse:
            yield sparse["indices"]
            yield sparse["values"]
    yield from gltf.get("images", [])


COMPONENT_FORMAT = {5120: "b", 5121: "B", 5122: "h", 5123: "H", 5125: "I", 5126: "f"}
TYPE_WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


def _packed_span(gltf, index):
    """(start, element format, element size, count) of a tightly packed accessor, or None."""
    acc = gltf["accessors"][index]
    view = gltf["bufferViews"][acc["bufferView"]]
    fmt = "<" + COMPONENT_FORMAT[acc["componentType"]] * TYPE_WIDTH[acc["type"]]
    size = struct.calcsize(fmt)
    if view.get("byteStride", size) != size:
        return None
    return view.get("byteOffset", 0) + acc.get("byteOffset", 0), fmt, size, acc["count"]


def sort_vertices(gltf, binary):
    """Orders each indexed primitive's vertices by their attribute values; returns the new binary.

    The exporter (and the bevel modifier before it) may emit the same vertices in another order from
    run to run; a fixed order, with the indices renumbered to match, keeps repeated exports identical.
    """
    out = bytearray(binary)
    uses = {}
    for mesh in gltf.get("meshes", []):
        for prim in mesh["primitives"]:
            for index in prim["attributes"].values():
                uses[index] = uses.get(index, 0) + 1
    for mesh in gltf.get("meshes", []):
        for prim in mesh["primitives"]:
            attrs = [prim["attributes"][name] for name in sorted(prim["attributes"])]
            spans = [_packed_span(gltf, a) for a in attrs]
            if "indices" not in prim or None in spans or any(uses[a] > 1 for a in attrs):
                continue
            count = spans[0][3]
            values = [[struct.unpack_from(fmt, binary, start + i * size) for i in range(count)]
                      for start, fmt, size, _ in spans]
            order = sorted(range(count), key=lambda v: tuple(column[v] for column in values))
            new_of_old = {old: new for new, old in enumerate(order)}
            for (start, fmt, size, _), column in zip(spans, values):
                for new, old in enumerate(order):
                    struct.pack_into(fmt, out, start + new * size, *column[old])
            start, fmt, size, n = _packed_span(gltf, prim["indices"])
            indices = [struct.unpack_from(fmt, binary, start + i * size)[0] for i in range(n)]
            struct.pack_into(f"<{n}{fmt[1]}", out, start, *[new_of_old[i] for i in indices])
    return bytes(out)


def sort_triangles(gltf, binary):
    """Puts each triangle list's triangles in a fixed order (winding kept) and returns the new binary.

    Blender's exporter can list the same triangles in a different order from run to run; sorting them
    makes repeated exports byte for byte the same without changing what is drawn.
    """
    out = bytearray(binary)
    formats = {5121: "B", 5123: "H", 5125: "I"}
    for mesh in gltf.get("meshes", []):
        for prim in mesh["primitives"]:
            if prim.get("mode", 4) != 4 or "indices" not in prim:
                continue
            acc = gltf["accessors"][prim["indices"]]
            view = gltf["bufferViews"][acc["bufferView"]]
            fmt = formats[acc["componentType"]]
            if "byteStride" in view:
                continue
            start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
            count = acc["count"] - acc["count"] % 3
            values = struct.unpack_from(f"<{count}{fmt}", binary, start)
            tris = []
            for i in range(0, count, 3):
                a, b, c = values[i:i + 3]
                turn = min(range(3), key=lambda k: (a, b, c)[k])  # rotate so the smallest comes first
                tris.append(((a, b, c) * 2)[turn:turn + 3])
            tris.sort()
            struct.pack_into(f"<{count}{fmt}", out, start, *[v for t in tris for v in t])
    return bytes(out)


def round_normals(gltf, binary, step=2.0 ** -12):
    """Rounds normals to a fixed grid and returns the new binary.

    Blender's smoothing gives normals that differ in their last bits between runs; a 1/4096 grid is
    far finer than any shading difference and makes repeated exports the same.
    """
    out = bytearray(binary)
    for mesh in gltf.get("meshes", []):
        for prim in mesh["primitives"]:
            index = prim["attributes"].get("NORMAL")
            if index is None:
                continue
            acc = gltf["accessors"][index]
            view = gltf["bufferViews"][acc["bufferView"]]
            if acc["componentType"] != 5126 or view.get("byteStride", 12) != 12:
                continue
            start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
            count = acc["count"] * 3
            values = struct.unpack_from(f"<{count}f", binary, start)
            struct.pack_into(f"<{count}f", out, start, *[round(v / step) * step for v in values])
    return bytes(out)


def drop_channels(gltf, node_names):
    """Removes every animation channel, and its sampler, that targets a node named in `node_names`."""
    names = set(node_names)
    nodes = gltf.get("nodes", [])
    for animation in gltf.get("animations", []):
        kept = [c for c in animation["channels"] if nodes[c["target"]["node"]].get("name") not in names]
        used = sorted({c["sampler"] for c in kept})
        renumber = {old: new for new, old in enumerate(used)}
        animation["samplers"] = [animation["samplers"][i] for i in used]
        for channel in kept:
            channel["sampler"] = renumber[channel["sampler"]]
        animation["channels"] = kept


def tidy_export(path, uri_prefix, unanimated=()):
    """Rewrites an exported file: rounded normals, vertices and triangles in a fixed order, shared images.

    Embedded images become references (uri_prefix + image name + ".png"), so models share the game's
    texture files instead of each carrying its own copies; the dropped image bytes are cut out of the
    binary chunk and the remaining views are packed again.
    """
    gltf, binary = read(path)
    drop_channels(gltf, unanimated)
    binary = sort_triangles(gltf, sort_vertices(gltf, round_normals(gltf, binary)))
    images = gltf.get("images", [])
    dropped = set()
    for image in images:
        if "bufferView" in image:
            dropped.add(image.pop("bufferView"))
            image.pop("mimeType", None)
            image["uri"] = f"{uri_prefix}{image['name']}.png"
    views = gltf.get("bufferViews", [])
    remap, kept, packed = {}, [], bytearray()
    for index, view in enumerate(views):
        if index in dropped:
            continue
        start = view.get("byteOffset", 0)
        packed += b"\0" * (-len(packed) % 4)
        new_view = dict(view, byteOffset=len(packed))
        packed += binary[start:start + view["byteLength"]]
        remap[index] = len(kept)
        kept.append(new_view)
    for user in _buffer_view_users(gltf):
        if "bufferView" in user:
            user["bufferView"] = remap[user["bufferView"]]
    gltf["bufferViews"] = kept
    gltf["buffers"] = [{"byteLength": len(packed)}] if packed else []
    write(path, gltf, bytes(packed))
