#pragma once
// Images decoded once for every model that carries the same picture: the models of a level share a few
// textures (wood, rust, fabric and their normal maps), and decoding each copy again would cost the load
// its time and the GPU its memory. An image stays shared while a model holds it.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/Result.h"
#include "engine/render/Model.h"

namespace engine {

// The image encoded in `bytes` (PNG, JPEG, or any format stb_image reads) as 8-bit RGBA, shared with
// every model that holds the same bytes; or why it cannot be decoded.
Result<std::shared_ptr<const ModelImage>> DecodeSharedImage(const unsigned char* bytes, std::size_t size);

}  // namespace engine
