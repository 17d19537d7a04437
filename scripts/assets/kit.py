"""Shared Blender helpers for the asset scripts: an empty scene, materials, a mesh builder, glb export.

Coordinates are Blender's (z up); a model faces -y, which the exporter turns into glTF's +z front.
One unit is one metre in the file; the player stands 3 units tall.
"""

import math
from pathlib import Path

import bmesh
import bpy
from mathutils import Euler, Matrix, Vector

import glb

ROOT = Path(__file__).resolve().parents[2]
MODELS = ROOT / "content" / "models"
TEXTURES = ROOT / "content" / "textures"

# Units of model surface covered by one repeat of each texture.
TILE = {"wood": 1.5, "floorboards": 4.0, "plaster": 4.0, "wallpaper": 4.0, "stone": 3.0, "brick": 3.0,
        "rust": 1.0, "metal": 1.0, "fabric": 1.5, "paper": 1.0, "flesh": 1.0}


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = 30
    scene.unit_settings.system = "METRIC"


def material(name, texture=None, colour=(0.8, 0.8, 0.8), roughness=0.8, metallic=0.0, emission=None):
    """A Principled material; a texture feeds the base colour, otherwise the flat colour is used. A texture
    with a NAME_normal.png beside it (make_textures.py paints them) also bends the normals."""
    found = bpy.data.materials.get(name)
    if found:
        return found
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nodes = mat.node_tree.nodes
    bsdf = nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*colour, 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    if texture:
        image = bpy.data.images.load(str(TEXTURES / f"{texture}.png"), check_existing=True)
        image.name = texture
        node = nodes.new("ShaderNodeTexImage")
        node.image = image
        mat.node_tree.links.new(node.outputs["Color"], bsdf.inputs["Base Color"])
        relief = TEXTURES / f"{texture}_normal.png"
        if relief.exists():
            normals = bpy.data.images.load(str(relief), check_existing=True)
            normals.name = f"{texture}_normal"
            normals.colorspace_settings.name = "Non-Color"
            texel = nodes.new("ShaderNodeTexImage")
            texel.image = normals
            bend = nodes.new("ShaderNodeNormalMap")
            mat.node_tree.links.new(texel.outputs["Color"], bend.inputs["Color"])
            mat.node_tree.links.new(bend.outputs["Normal"], bsdf.inputs["Normal"])
    if emission:
        bsdf.inputs["Emission"].default_value = (*emission, 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    mat["tile"] = TILE.get(texture, 1.0)
    return mat


def _matrix(at=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1)):
    return (Matrix.Translation(Vector(at)) @ Euler(rot, "XYZ").to_matrix().to_4x4()
            @ Matrix.Diagonal((*scale, 1.0)))


class MeshBuilder:
    """Collects simple solids into one mesh, each part with its material, then makes an object of it."""

    def __init__(self):
        self.bm = bmesh.new()
        self.materials = []

    def _tag(self, verts, mat):
        if mat not in self.materials:
            self.materials.append(mat)
        index = self.materials.index(mat)
        faces = {f for v in verts for f in v.link_faces}
        for face in faces:
            face.material_index = index
        return faces

    def box(self, size, mat, at=(0, 0, 0), rot=(0, 0, 0)):
        """An axis box of the given full size centred at `at` (rotated by Euler `rot`)."""
        result = bmesh.ops.create_cube(self.bm, size=1.0, matrix=_matrix(at, rot, size))
        return self._tag(result["verts"], mat)

    def cylinder(self, radius, depth, mat, at=(0, 0, 0), rot=(0, 0, 0), segments=12, radius_top=None):
        """A capped cylinder (or cone frustum) along its local z, centred at `at`."""
        result = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                                       radius1=radius, radius2=radius if radius_top is None else radius_top,
                                       depth=depth, matrix=_matrix(at, rot))
        return self._tag(result["verts"], mat)

    def sphere(self, radius, mat, at=(0, 0, 0), scale=(1, 1, 1), rot=(0, 0, 0), segments=12, rings=8):
        result = bmesh.ops.create_uvsphere(self.bm, u_segments=segments, v_segments=rings, radius=radius,
                                           matrix=_matrix(at, rot, scale))
        return self._tag(result["verts"], mat)

    def lathe(self, profile, mat, at=(0, 0, 0), segments=16, rot=(0, 0, 0)):
        """Spins a (radius, height) profile, bottom to top, round the local z axis; closed at both ends."""
        m = _matrix(at, rot)
        rings = []
        for r, z in profile:
            rings.append([self.bm.verts.new(m @ Vector((r * math.cos(2 * math.pi * j / segments),
                                                        r * math.sin(2 * math.pi * j / segments), z)))
                          for j in range(segments)])
        for lower, upper in zip(rings, rings[1:]):
            for j in range(segments):
                k = (j + 1) % segments
                self.bm.faces.new((lower[j], lower[k], upper[k], upper[j]))
        self.bm.faces.new(list(reversed(rings[0])))
        self.bm.faces.new(rings[-1])
        verts = [v for ring in rings for v in ring]
        bmesh.ops.remove_doubles(self.bm, verts=verts, dist=1e-5)
        return self._tag([v for v in verts if v.is_valid], mat)

    def plate(self, outline, thickness, mat):
        """A flat slab: the outline polygon (in order round its edge) given `thickness` along its normal."""
        pts = [Vector(p) for p in outline]
        normal = Vector((0, 0, 0))
        for a, b in zip(pts, pts[1:] + pts[:1]):  # Newell's method: robust for any simple polygon
            normal += Vector(((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)))
        offset = normal.normalized() * (thickness / 2)
        front = [self.bm.verts.new(p + offset) for p in pts]
        back = [self.bm.verts.new(p - offset) for p in pts]
        caps = [self.bm.faces.new(front), self.bm.faces.new(list(reversed(back)))]
        # Split the (possibly concave) caps here, so the bevel and the exporter see plain triangles.
        bmesh.ops.triangulate(self.bm, faces=caps, quad_method="FIXED", ngon_method="EAR_CLIP")
        n = len(pts)
        for i in range(n):
            j = (i + 1) % n
            self.bm.faces.new((back[i], back[j], front[j], front[i]))
        return self._tag(front + back, mat)

    def tube(self, points, radius, mat, segments=8, closed=False, squash=(1, 1, 1)):
        """A tube along a polyline; `radius` is one number or one per point; open ends are capped.

        `squash` scales the rings' offsets per axis, flattening the cross-section (a ribcage, a jaw).
        """
        squash = Matrix.Diagonal(Vector(squash))
        pts = [Vector(p) for p in points]
        radii = radius if isinstance(radius, (list, tuple)) else [radius] * len(pts)
        n = len(pts)
        tangents = []
        for i in range(n):
            a = pts[i - 1] if (closed or i > 0) else pts[i]
            b = pts[(i + 1) % n] if (closed or i < n - 1) else pts[i]
            tangents.append((b - a).normalized())
        # Parallel transport keeps the rings from twisting along the path.
        normal = tangents[0].orthogonal().normalized()
        rings = []
        for i in range(n):
            if i > 0:
                normal = (normal - tangents[i] * normal.dot(tangents[i])).normalized()
            side = tangents[i].cross(normal)
            offsets = [radii[i] * (math.cos(2 * math.pi * j / segments) * normal
                                   + math.sin(2 * math.pi * j / segments) * side) for j in range(segments)]
            rings.append([self.bm.verts.new(pts[i] + squash @ o) for o in offsets])
        pairs = list(zip(rings, rings[1:])) + ([(rings[-1], rings[0])] if closed else [])
        for lower, upper in pairs:
            for j in range(segments):
                k = (j + 1) % segments
                self.bm.faces.new((lower[j], lower[k], upper[k], upper[j]))
        if not closed:
            self.bm.faces.new(list(reversed(rings[0])))
            self.bm.faces.new(rings[-1])
        return self._tag([v for ring in rings for v in ring], mat)

    def make(self, name, bevel=0.0, smooth_angle=35.0, parent=None, location=(0, 0, 0)):
        """Turns the collected parts into an object with box-projected UVs and angle-based smoothing."""
        bmesh.ops.recalc_face_normals(self.bm, faces=self.bm.faces)
        uv = self.bm.loops.layers.uv.new("UVMap")
        for face in self.bm.faces:
            tile = self.materials[face.material_index].get("tile", 1.0)
            axis = max(range(3), key=lambda i: abs(face.normal[i]))
            u_axis, v_axis = [(1, 2), (0, 2), (0, 1)][axis]
            for loop in face.loops:
                loop[uv].uv = (loop.vert.co[u_axis] / tile, loop.vert.co[v_axis] / tile)
        mesh = bpy.data.meshes.new(name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        for mat in self.materials:
            mesh.materials.append(mat)
        for poly in mesh.polygons:
            poly.use_smooth = True
        mesh.use_auto_smooth = True
        mesh.auto_smooth_angle = math.radians(smooth_angle)
        obj = bpy.data.objects.new(name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        obj.location = location
        obj.parent = parent
        if bevel > 0:
            mod = obj.modifiers.new("bevel", "BEVEL")
            mod.width = bevel
            mod.segments = 1
            mod.limit_method = "ANGLE"
            mod.angle_limit = math.radians(50)
        return obj


def export(name, animations=False, unanimated=(), double_sided=False):
    """Writes content/models/<name>.glb from the scene; images point at content/textures/. Nodes named in
    `unanimated` keep no animation channels (the exporter samples every bone of every clip). Materials are
    single-sided (the game culls their back faces) unless `double_sided`."""
    MODELS.mkdir(parents=True, exist_ok=True)
    for mat in bpy.data.materials:
        mat.use_backface_culling = not double_sided
    path = MODELS / f"{name}.glb"
    bpy.ops.export_scene.gltf(
        filepath=str(path), export_format="GLB", export_apply=True, export_yup=True,
        export_texcoords=True, export_normals=True, export_colors=False, export_materials="EXPORT",
        export_cameras=False, export_lights=False, export_extras=False,
        export_animations=animations, export_skins=animations, export_all_influences=False,
        export_nla_strips=True, export_force_sampling=True, export_def_bones=True,
        export_optimize_animation_size=False, export_reset_pose_bones=True, export_morph=False)
    glb.tidy_export(path, "../textures/", unanimated)
    return path
