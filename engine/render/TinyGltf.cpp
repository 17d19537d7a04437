// The one translation unit that compiles tinygltf's implementation. Its writer (never called here) uses
// std::ofstream even when its file system is left out, so <fstream> comes first.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include "engine/render/TinyGltf.h"
