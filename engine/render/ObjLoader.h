#pragma once
// Simple Wavefront OBJ models: positions, normals, texture coordinates and polygon faces (fanned into
// triangles). Materials, groups and smoothing directives are read past.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// The mesh of `file`, loaded once and shared; nullptr with `problem` naming the file and the line when the
// file is missing or malformed.
std::shared_ptr<const Mesh> LoadObjModel(const std::filesystem::path& file, std::string& problem);

}  // namespace engine
