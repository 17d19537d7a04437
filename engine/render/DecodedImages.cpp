/*
 * Turns an encoded picture into RGBA, or hands back a decoded copy that is still alive. The hash
 * of the bytes picks candidates from one process-wide multimap and a comparison of the full bytes
 * confirms a match; otherwise stb_image decodes and the result is added. The map holds weak
 * pointers, so it is the callers' pointers that keep an image alive.
 */
#include "engine/render/DecodedImages.h"

#include <stb_image.h>

#include <functional>
#include <limits>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace engine {
namespace {

// Far beyond any texture the game ships; refuses sizes that would make us allocate without bound.
constexpr int kMaxImageSide = 8192;

// A decoded picture with the bytes it came from, which tell apart two pictures of the same hash.
struct Entry {
    std::string encoded;
    ModelImage image;
};

struct Cache {
    std::mutex mutex;
    std::unordered_multimap<std::size_t, std::weak_ptr<const Entry>> entries;

    std::shared_ptr<const Entry> Find(std::size_t key, std::string_view encoded) {
        const auto [first, last] = entries.equal_range(key);
        for (auto it = first; it != last; ++it) {
            // lock() gives null once the last holder has let go; a live entry with the same hash
            // but other bytes is passed over.
            if (std::shared_ptr<const Entry> entry = it->second.lock(); entry && entry->encoded == encoded)
                return entry;
        }
        return nullptr;
    }
    void Add(std::size_t key, const std::shared_ptr<const Entry>& entry) {
        // Expired entries of all keys go here, so the map does not keep growing with pictures
        // nobody holds.
        std::erase_if(entries, [](const auto& each) { return each.second.expired(); });
        entries.emplace(key, entry);
    }
};

Cache& Shared() {
    static Cache cache;
    return cache;
}

}  // namespace

Result<std::shared_ptr<const ModelImage>> DecodeSharedImage(const unsigned char* bytes, std::size_t size) {
    const std::string_view encoded(reinterpret_cast<const char*>(bytes), size);
    const std::size_t key = std::hash<std::string_view>{}(encoded);
    Cache& cache = Shared();
    // Held through the decode as well, so two threads asking for the same new picture cannot both
    // decode it.
    const std::lock_guard lock(cache.mutex);
    if (std::shared_ptr<const Entry> entry = cache.Find(key, encoded))
        return std::shared_ptr<const ModelImage>(entry, &entry->image);

    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return Problem{"cannot be decoded"};
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels))
        return Problem{"cannot be decoded"};
    if (width > kMaxImageSide || height > kMaxImageSide)
        return Problem{"is larger than " + std::to_string(kMaxImageSide) + " texels a side"};
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    if (!pixels) return Problem{"cannot be decoded"};
    auto entry = std::make_shared<Entry>();
    entry->encoded.assign(encoded);
    entry->image.width = width;
    entry->image.height = height;
    entry->image.rgba.assign(pixels,
                             pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    cache.Add(key, entry);
    // The aliasing pointer shares ownership of the whole Entry, so the encoded bytes stay
    // available for later comparisons.
    return std::shared_ptr<const ModelImage>(entry, &entry->image);
}

}  // namespace engine
