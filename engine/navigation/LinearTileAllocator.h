#pragma once
// Scratch memory for rebuilding one tile: one block reserved up front, handed out in order and reset
// before each tile, so cutting obstacles allocates nothing.

#include <DetourTileCacheBuilder.h>

#include <cstddef>
#include <vector>

namespace engine {

class LinearTileAllocator final : public dtTileCacheAlloc {
public:
    explicit LinearTileAllocator(std::size_t capacity) : buffer_(capacity) {}

    void reset() override { top_ = 0; }
    void* alloc(const size_t size) override {
        const std::size_t aligned = (size + 15) & ~std::size_t{15};
        if (top_ + aligned > buffer_.size()) return nullptr;
        void* block = buffer_.data() + top_;
        top_ += aligned;
        return block;
    }
    void free(void*) override {}

private:
    std::vector<unsigned char> buffer_;  // operator new aligns it for any type
    std::size_t top_ = 0;
};

}  // namespace engine
