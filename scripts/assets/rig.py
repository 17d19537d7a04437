"""Armatures for the creature models: bones, skin weights and clips keyed through IK, then baked.

A clip is written as a function of the frame that places IK targets (hands, feet) in the world and
turns or shifts body bones; it is baked to plain bone keys so the exported file needs no constraints.
"""

import bpy
from mathutils import Quaternion, Vector

MAX_WEIGHTS = 4


class Rig:
    def __init__(self, name, bones):
        """`bones`: (name, head, tail, parent or None), parents listed before children."""
        self.bone_table = {b[0]: b for b in bones}
        data = bpy.data.armatures.new(name)
        self.obj = bpy.data.objects.new(name, data)
        bpy.context.scene.collection.objects.link(self.obj)
        self._edit()
        for bone_name, head, tail, parent in bones:
            eb = data.edit_bones.new(bone_name)
            eb.head, eb.tail = Vector(head), Vector(tail)
            eb.roll = 0.0
            if parent:
                eb.parent = data.edit_bones[parent]
                eb.use_connect = False
        bpy.ops.object.mode_set(mode="OBJECT")
        self.ik = []

    def _edit(self):
        bpy.context.view_layer.objects.active = self.obj
        self.obj.select_set(True)
        bpy.ops.object.mode_set(mode="EDIT")

    # Skinning -------------------------------------------------------------------------------------

    def skin(self, mesh_obj, part_bones):
        """Weights each vertex by closeness to the bones its part may follow (inverse fourth power).

        `part_bones[i]` lists the bones of part i; the mesh's integer "part" attribute says each
        vertex's part. Only the four strongest weights are kept (less those under 1% of the strongest),
        normalised to one.
        """
        mesh = mesh_obj.data
        parts = [item.value for item in mesh.attributes["part"].data]
        segments = {n: (Vector(h), Vector(t)) for n, (_, h, t, _) in self.bone_table.items()}
        groups = {n: mesh_obj.vertex_groups.new(name=n) for n in self.bone_table}
        for v in mesh.vertices:
            scored = []
            for bone in part_bones[parts[v.index]]:
                head, tail = segments[bone]
                axis = tail - head
                t = max(0.0, min(1.0, (v.co - head).dot(axis) / axis.length_squared))
                d = (v.co - (head + axis * t)).length
                scored.append((1.0 / (d + 0.02) ** 4, bone))
            scored.sort(reverse=True)
            scored = scored[:MAX_WEIGHTS]
            strongest = scored[0][0]
            scored = [(w, bone) for w, bone in scored if w > 0.01 * strongest]  # no near-zero influences
            total = sum(w for w, _ in scored)
            for w, bone in scored:
                groups[bone].add([v.index], w / total, "REPLACE")
        mesh.attributes.remove(mesh.attributes["part"])
        mesh_obj.parent = self.obj
        mod = mesh_obj.modifiers.new("armature", "ARMATURE")
        mod.object = self.obj

    # Clips ----------------------------------------------------------------------------------------

    def add_ik(self, bone, target, chain):
        """An IK chain ending at `bone`, pulled by a free control bone `target` made at the bone's tail."""
        self._edit()
        eb = self.obj.data.edit_bones.new(target)
        tail = self.obj.data.edit_bones[bone].tail.copy()
        eb.head, eb.tail = tail, tail + Vector((0, 0, 0.2))
        eb.use_deform = False
        bpy.ops.object.mode_set(mode="OBJECT")
        con = self.obj.pose.bones[bone].constraints.new("IK")
        con.target = self.obj
        con.subtarget = target
        con.chain_count = chain
        self.ik.append(target)

    def tail(self, bone):
        """The bone's rest tail in armature space (where an IK target sits at rest)."""
        return tuple(self.bone_table[bone][2])

    def key_clip(self, name, frames, pose_at):
        """Keys `pose_at(frame, pose)` on every frame 0..frames and bakes it to deform-bone keys."""
        pose = Pose(self)
        self.obj.animation_data_create()
        self.obj.animation_data.action = bpy.data.actions.new(name + " controls")
        for frame in range(frames + 1):
            pose.clear()
            pose_at(frame, pose)
            pose.key(frame)
        bpy.context.view_layer.objects.active = self.obj
        bpy.ops.object.mode_set(mode="POSE")
        for b in self.obj.data.bones:
            b.select = b.use_deform
        bpy.ops.nla.bake(frame_start=0, frame_end=frames, step=1, only_selected=True, visual_keying=True,
                         clear_constraints=False, clear_parents=False, use_current_action=False,
                         bake_types={"POSE"})
        bpy.ops.object.mode_set(mode="OBJECT")
        baked = self.obj.animation_data.action
        baked.name = name
        baked.use_fake_user = True
        controls = bpy.data.actions[name + " controls"]
        bpy.data.actions.remove(controls)
        return baked

    def finish(self, clips):
        """Drops the IK controls and lays each baked clip on its own NLA track for the exporter."""
        for pb in self.obj.pose.bones:
            for con in list(pb.constraints):
                pb.constraints.remove(con)
        self._edit()
        for target in self.ik:
            self.obj.data.edit_bones.remove(self.obj.data.edit_bones[target])
        bpy.ops.object.mode_set(mode="OBJECT")
        ad = self.obj.animation_data
        ad.action = None
        for action in clips:
            track = ad.nla_tracks.new()
            track.name = action.name
            track.strips.new(action.name, 0, action)
            track.mute = True
        for pb in self.obj.pose.bones:
            pb.matrix_basis.identity()


class Pose:
    """One frame's pose: target positions and bone turns in armature space, keyed onto pose bones."""

    def __init__(self, rig):
        self.rig = rig
        self.targets, self.turns, self.shifts = {}, {}, {}

    def clear(self):
        self.targets.clear()
        self.turns.clear()
        self.shifts.clear()

    def target(self, name, position):
        self.targets[name] = Vector(position)

    def turn(self, bone, axis, angle):
        """Turns a bone round an armature-space axis through its head (relative to its parent)."""
        q = Quaternion(Vector(axis), angle)
        self.turns[bone] = q @ self.turns.get(bone, Quaternion())

    def shift(self, bone, offset):
        self.shifts[bone] = Vector(offset)

    def key(self, frame):
        obj = self.rig.obj
        for pb in obj.pose.bones:
            pb.rotation_mode = "QUATERNION"
            rest = pb.bone.matrix_local.to_3x3()
            inv = rest.inverted()
            q = self.turns.get(pb.name, Quaternion())
            axis, angle = q.to_axis_angle()
            pb.rotation_quaternion = Quaternion(inv @ axis, angle) if angle else Quaternion()
            offset = self.shifts.get(pb.name, Vector())
            if pb.name in self.targets:
                offset = self.targets[pb.name] - pb.bone.head_local
            pb.location = inv @ offset
            pb.keyframe_insert("rotation_quaternion", frame=frame)
            pb.keyframe_insert("location", frame=frame)


def part_layer(builder):
    """Adds the per-vertex "part" integer layer to a MeshBuilder's bmesh (see Rig.skin)."""
    return builder.bm.verts.layers.int.new("part")


def mark_part(builder, layer, faces, part):
    for face in faces:
        for v in face.verts:
            v[layer] = part

