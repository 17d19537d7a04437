# The `peer` workload of `nightwake bench`, for Godot 3 (Bullet physics), so that the two engines can be
# timed side by side on the same machine:
#   godot3-server --fixed-fps 50 -s scripts/bench/peer.gd [-- --frames 3000 --props N]
# The level is drawn from the same seeded generator (xorshift32) in the same order as
# app/bench/PeerLevel.cpp: a 100 x 115 floor, 50 walls of 1 x 3 x 10, 200 unit boxes of mass 1
# dropped from 5 to 15 units, one capsule character (radius 0.4, height 1.8) walking at 4 units a second
# under gravity 9.8 with its heading turning at 0.3 rad/s, 10 rays of 30 units a frame in a fan of
# +-45 degrees from chest height and a path across the level every 50 frames. Prints one JSON line with
# the same figures: median, mean, p95, p99 and max frame time (the first 250 frames left out), load time
# and peak resident memory.
extends SceneTree

const SEED = 20240601
const PLACE_X = 45.0
const PLACE_Z = 52.5
const SPEED = 4.0
const GRAVITY = 9.8
const TURN_RATE = 0.3
const RAYS = 10
const RAY_LENGTH = 30.0
const FAN_HALF_ANGLE = 0.7853982
const CHEST_HEIGHT = 0.4
const PATH_EVERY = 50
const WARM_UP = 250
const NAV_CELL = 2.0
const AGENT_RADIUS = 0.4
const PATH_FROM = Vector3(-40.0, 0.0, -48.0)
const PATH_TO = Vector3(40.0, 0.0, 48.0)

var state = SEED
var frames = 3000
var props = 0
var walker
var navigation
var wall_footprints = []
var heading = 0.0
var fall_speed = 0.0
var frame = 0
var ray_hits = 0
var paths_found = 0
var iteration_start = -1
var times = []
var load_ms = 0.0


func between(low, high):
	state = state ^ ((state << 13) & 0xFFFFFFFF)
	state = state ^ (state >> 17)
	state = state ^ ((state << 5) & 0xFFFFFFFF)
	return low + (high - low) * float(state >> 8) / 16777216.0


func add_box(body, position, size, turned):
	var shape = CollisionShape.new()
	shape.shape = BoxShape.new()
	shape.shape.extents = size * 0.5
	body.add_child(shape)
	body.translation = position
	if turned:
		body.rotation = Vector3(0.0, PI / 2.0, 0.0)
	return body


func add_dynamic_box(parent):
	var x = between(-PLACE_X, PLACE_X)
	var z = between(-PLACE_Z, PLACE_Z)
	var y = between(5.0, 15.0)
	var body = RigidBody.new()
	body.mass = 1.0
	parent.add_child(add_box(body, Vector3(x, y, z), Vector3(1, 1, 1), false))


func build_level():
	navigation = Navigation.new()
	root.add_child(navigation)
	var statics = Spatial.new()
	add_box_to(statics, Vector3(0, -0.5, 0), Vector3(100, 1, 115), false)
	for i in range(50):
		var x = between(-PLACE_X, PLACE_X)
		var z = between(-PLACE_Z, PLACE_Z)
		var turned = between(0.0, 1.0) < 0.5
		add_box_to(statics, Vector3(x, 1.5, z), Vector3(1, 3, 10), turned)
		var size = Vector2(10, 1) if turned else Vector2(1, 10)
		wall_footprints.append(Rect2(Vector2(x, z) - size * 0.5, size))
	navigation.add_child(statics)
	for i in range(200):
		add_dynamic_box(root)
	for i in range(props):
		var x = between(-PLACE_X, PLACE_X)
		var z = between(-PLACE_Z, PLACE_Z)
		root.add_child(add_box(StaticBody.new(), Vector3(x, 0.5, z), Vector3(1, 1, 1), false))
	for i in range(props):
		add_dynamic_box(root)

	walker = KinematicBody.new()
	var capsule = CollisionShape.new()
	capsule.shape = CapsuleShape.new()
	capsule.shape.radius = 0.4
	capsule.shape.height = 1.8 - 2.0 * 0.4  # Godot counts the cylinder between the caps
	capsule.rotation = Vector3(PI / 2.0, 0.0, 0.0)  # the capsule lies along z until turned upright
	walker.add_child(capsule)
	walker.translation = Vector3(0, 0.95, 0)
	root.add_child(walker)

	navigation.add_child(walkable_mesh())


# Godot 3.2 bakes navigation meshes in the editor only, so the walkable mesh is made here at load: the
# floor in cells of NAV_CELL units, without the cells that a wall (grown by the agent's radius) covers.
func walkable_mesh():
	var columns = int(100.0 / NAV_CELL)
	var rows = int(115.0 / NAV_CELL)
	var vertices = PoolVector3Array()
	for row in range(rows + 1):
		for column in range(columns + 1):
			vertices.append(Vector3(-50.0 + column * NAV_CELL, 0.0, -57.5 + row * NAV_CELL))
	var mesh = NavigationMesh.new()
	mesh.set_vertices(vertices)
	for row in range(rows):
		for column in range(columns):
			var cell = Rect2(-50.0 + column * NAV_CELL, -57.5 + row * NAV_CELL, NAV_CELL, NAV_CELL)
			if not blocked(cell):
				var first = row * (columns + 1) + column
				var polygon = PoolIntArray([first, first + columns + 1, first + columns + 2, first + 1])
				mesh.add_polygon(polygon)
	var instance = NavigationMeshInstance.new()
	instance.navmesh = mesh
	return instance


func blocked(cell):
	for wall in wall_footprints:
		if wall.grow(AGENT_RADIUS).intersects(cell):
			return true
	return false


func add_box_to(parent, position, size, turned):
	parent.add_child(add_box(StaticBody.new(), position, size, turned))


func read_arguments():
	var arguments = OS.get_cmdline_args()
	for i in range(arguments.size() - 1):
		if arguments[i] == "--frames":
			frames = int(arguments[i + 1])
		elif arguments[i] == "--props":
			props = int(arguments[i + 1])


func _init():
	read_arguments()
	Engine.iterations_per_second = 50
	var start = OS.get_ticks_usec()
	build_level()
	load_ms = (OS.get_ticks_usec() - start) / 1000.0


func _iteration(delta):
	iteration_start = OS.get_ticks_usec()
	var space = walker.get_world().direct_space_state
	heading += TURN_RATE * delta
	fall_speed += GRAVITY * delta
	var forward = Vector3(sin(heading), 0.0, cos(heading))
	# move_and_collide takes a displacement, as the other engine's character Move does.
	walker.move_and_slide(forward * SPEED + Vector3(0.0, -fall_speed, 0.0), Vector3.UP)
	if walker.is_on_floor():
		fall_speed = 0.0
	var chest = walker.translation + Vector3(0.0, CHEST_HEIGHT, 0.0)
	for i in range(RAYS):
		var angle = heading - FAN_HALF_ANGLE + 2.0 * FAN_HALF_ANGLE * i / (RAYS - 1)
		var direction = Vector3(sin(angle), 0.0, cos(angle))
		var hit = space.intersect_ray(chest, chest + direction * RAY_LENGTH, [walker])
		if not hit.empty():
			ray_hits += 1
	if frame % PATH_EVERY == 0:
		var path = navigation.get_simple_path(PATH_FROM, PATH_TO)
		if path.size() > 0 and path[path.size() - 1].distance_to(PATH_TO) < 1.0:
			paths_found += 1
	frame += 1
	return false


# A server build sleeps at the end of every frame (it draws nothing), so a frame's time is taken from
# the start of its physics iteration (this script's work, then Bullet's step) to the idle callback that
# follows it.
func _idle(_delta):
	if iteration_start < 0 or times.size() >= frames:
		return false
	times.append((OS.get_ticks_usec() - iteration_start) / 1000.0)
	iteration_start = -1
	if times.size() == frames:
		report()
		quit()
	return false


func peak_rss_mib():
	var status = File.new()
	if status.open("/proc/self/status", File.READ) != OK:
		return 0.0
	var text = status.get_as_text()
	status.close()
	for line in text.split("\n"):
		if line.begins_with("VmHWM:"):
			return float(line.split(":")[1].strip_edges().split(" ")[0]) / 1024.0
	return 0.0


func percentile(sorted, percent):
	var rank = int(ceil(percent / 100.0 * sorted.size()))
	return sorted[clamp(rank, 1, sorted.size()) - 1]


func report():
	var counted = times.slice(WARM_UP, times.size() - 1)
	counted.sort()
	var n = counted.size()
	var total = 0.0
	for t in counted:
		total += t
	var median = counted[n / 2] if n % 2 == 1 else (counted[n / 2 - 1] + counted[n / 2]) / 2.0
	var result = {
		"workload": "peer" if props == 0 else "scale %d" % props,
		"engine": "godot %s" % Engine.get_version_info().string,
		"frames": times.size(),
		"counted_frames": n,
		"median_ms": median,
		"mean_ms": total / n,
		"p95_ms": percentile(counted, 95.0),
		"p99_ms": percentile(counted, 99.0),
		"max_ms": counted[n - 1],
		"load_ms": load_ms,
		"peak_rss_mib": peak_rss_mib(),
		"detail": "ray hits %d, paths found %d" % [ray_hits, paths_found],
	}
	print(JSON.print(result))
