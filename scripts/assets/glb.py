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


def externalise_images(path, uri_prefix):
    """Replaces embedded images with references to shared files (uri_prefix + image name + ".png").

    Models share the game's texture files instead of each carrying its own copies; the dropped image
    bytes are cut out of the binary chunk and the remaining views are packed again.
    """
    gltf, binary = read(path)
    images = gltf.get("images", [])
    if not images:
        return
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
