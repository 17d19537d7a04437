#pragma once
// The whole state of a running scene as JSON, for headless runs and tests:
//   {"scene": build index or file, "frames": N, "time": s, "sceneTime": s,
//    "objects": [{"path", "name", "tag", "activeSelf", "activeInHierarchy", "position" (world),
//                 "rotation" (world, [x, y, z, w]), "euler" (world, degrees),
//                 "components": {"Type": {"enabled": b, field: value, ...}, ...}}, ...],
//    "store": {key: {"type": "int" | "float", "value": v}, ...},
//    "log": [line, ...], "statics": {"Type.name": value, ...}}
// Objects come in creation order, fields in registration order (an event field lists the operations the
// scene file bound to it, "Object#Type.Operation"), store keys sorted. A second component
// of the same type on one object is keyed "Type[1]", a third "Type[2]". Nothing in it depends on
// addresses or the wall clock: the same run gives the same bytes.

#include <cstdint>
#include <string>
#include <string>

#include "engine/registry/ValueCodec.h"

namespace engine {

class Scene;
class TypeRegistry;

Json DumpState(const Scene& scene, const TypeRegistry& registry, const Json& sceneLabel,
               std::uint64_t frames);

// `dump` as indented text, with lists of plain values (positions, colours) kept on one line.
std::string DumpText(const Json& dump);

}  // namespace engine
