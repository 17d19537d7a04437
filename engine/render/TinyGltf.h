#pragma once
// tinygltf as the engine uses it: no file system of its own (side files come through our reader, which
// keeps them inside the model's folder), no image writer, and images decoded by our callback.

#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>
