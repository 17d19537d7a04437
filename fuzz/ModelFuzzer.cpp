// glTF model files (.glb and .gltf bytes), read as a renderer's model field reads them. Any input must end
// in a model or its problem, without a crash, a hang or a sanitizer report. Side files resolve in the
// validator's sample folder, so the seeds that name theirs still find them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/ModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = NIGHTWAKE_SOURCE_DIR "/tests/fixtures/conformance/gltf-validator/cases";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)engine::ParseGltf(bytes, folder, folder);
    return 0;
}
