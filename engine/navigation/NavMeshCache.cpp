/*
 * Keeps built navmeshes on disk as binary files and reads them back. Save gathers the whole file
 * in memory through Writer: magic, version, the scalar fields, both blob lists and last a checksum
 * of everything before it. Load checks size, checksum and magic before Reader takes the fields out
 * in that same order. The field lists in Load and Save therefore have to change together, along
 * with kVersion. A failure ends in a log line and an empty or false result.
 */
#include "engine/navigation/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/FileRead.h"
#include "engine/navigation/Fnv1aHash.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/DebugLog.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'N', 'W', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kVersion = 1;

// Collects the file in memory first, so that the checksum can be taken over all of it before
// anything reaches the disk.
class Writer {
public:
    template <class T>
    void Put(const T& value) {
        // Copies the value's bytes as they lie in memory, in the machine's own byte order, so T
        // has to be a plain type without pointers.
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        bytes_.insert(bytes_.end(), bytes, bytes + sizeof(T));
    }
    // The count comes first, then each blob behind its own size: blobs of 3 and 5 bytes take 4 +
    // (4 + 3) + (4 + 5) = 20 bytes.
    void PutBlobs(const std::vector<std::vector<unsigned char>>& blobs) {
        Put(static_cast<std::uint32_t>(blobs.size()));
        for (const auto& blob : blobs) {
            Put(static_cast<std::uint32_t>(blob.size()));
            bytes_.insert(bytes_.end(), blob.begin(), blob.end());
        }
    }
    std::vector<unsigned char>& bytes() { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

// Reads what Writer wrote; every read past the end fails and stays failed.
class Reader {
public:
    // Only borrows the buffer, which has to outlive the reader.
    Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    template <class T>
    bool Get(T& value) {
        // at_ never passes size_, so this subtraction cannot wrap. A failed read leaves at_ and
        // the value alone; a smaller read after it may still copy bytes but returns false, because
        // ok_ is never set back.
        if (size_ - at_ < sizeof(T)) return ok_ = false;
        std::memcpy(&value, data_ + at_, sizeof(T));
        at_ += sizeof(T);
        return ok_;
    }
    bool GetBlobs(std::vector<std::vector<unsigned char>>& blobs) {
        std::uint32_t count = 0;
        if (!Get(count)) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t size = 0;
            // The size is checked against the bytes left before the blob is allocated, so a wrong
            // size fails here instead of asking for gigabytes.
            if (!Get(size) || size_ - at_ < size) return ok_ = false;
            blobs.emplace_back(data_ + at_, data_ + at_ + size);
            at_ += size;
        }
        return ok_;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == size_; }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    Fnv1aHash hash;
    hash.AddBytes(data, size);
    return hash.value();
}

}  // namespace

Result<std::filesystem::path> NavMeshCache::DefaultFolder() {
    Result<std::filesystem::path> data = DataFolder();
    if (!data) return data;
    return *data / "navcache";
}

std::filesystem::path NavMeshCache::FileFor(std::uint64_t geometryHash) const {
    char name[32];
    // Zero-padded to 16 hex digits: 0x2a becomes 000000000000002a.navmesh. With the terminator
    // that is 25 characters, which fits the buffer.
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(geometryHash));
    return folder_ / name;
}

std::optional<NavMeshData> NavMeshCache::Load(std::uint64_t geometryHash) const {
    const std::filesystem::path file = FileFor(geometryHash);
    std::error_code missing;
    // With an error code the check does not throw, and an error counts as no file. A missing file
    // is the normal first run, so it is not logged.
    if (!std::filesystem::exists(file, missing)) return std::nullopt;
    const Result<std::string> read = ReadWholeFile(file, "navmesh cache file", kMaxAssetFileBytes);
    if (!read) {
        DebugLog("navmesh: " + file.string() + ": " + read.problem() + "; building the navmesh again");
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes(read->begin(), read->end());
    auto damaged = [&file]() -> std::optional<NavMeshData> {
        DebugLog("navmesh: cache file " + file.string() + " is damaged; building the navmesh again");
        return std::nullopt;
    };
    // Needs at least 8 + 8 = 16 bytes; otherwise the subtraction below would wrap and the magic
    // comparison would read past the end.
    if (bytes.size() < sizeof kMagic + sizeof(std::uint64_t)) return damaged();
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body, sizeof stored);
    if (stored != Checksum(bytes.data(), body) || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return damaged();
    }

    Reader reader(bytes.data() + sizeof kMagic, body - sizeof kMagic);
    NavMeshData data;
    std::uint32_t version = 0;
    // The single results are ignored because a failure sticks in the reader; one test after the
    // last field covers them all.
    reader.Get(version);
    reader.Get(data.geometryHash);
    reader.Get(data.origin);
    reader.Get(data.cellSize);
    reader.Get(data.cellHeight);
    reader.Get(data.tileSize);
    reader.Get(data.tilesX);
    reader.Get(data.tilesZ);
    reader.Get(data.agentRadius);
    reader.Get(data.agentHeight);
    reader.Get(data.agentMaxClimb);
    reader.Get(data.maxEdgeError);
    reader.GetBlobs(data.layers);
    reader.GetBlobs(data.tiles);
    // Bytes left over mean a different layout, and the stored hash catches a file under the wrong
    // name. An old version also ends here, so raising kVersion makes old files count as unusable.
    if (!reader.ok() || !reader.atEnd() || version != kVersion || data.geometryHash != geometryHash)
        return damaged();
    return data;
}

bool NavMeshCache::Save(const NavMeshData& data) const {
    Writer writer;
    for (char c : kMagic) writer.Put(c);
    writer.Put(kVersion);
    writer.Put(data.geometryHash);
    writer.Put(data.origin);
    writer.Put(data.cellSize);
    writer.Put(data.cellHeight);
    writer.Put(data.tileSize);
    writer.Put(data.tilesX);
    writer.Put(data.tilesZ);
    writer.Put(data.agentRadius);
    writer.Put(data.agentHeight);
    writer.Put(data.agentMaxClimb);
    writer.Put(data.maxEdgeError);
    writer.PutBlobs(data.layers);
    writer.PutBlobs(data.tiles);
    // The checksum is computed before Put appends it, so it covers everything but itself, just as
    // Load compares it.
    writer.Put(Checksum(writer.bytes().data(), writer.bytes().size()));

    const std::filesystem::path file = FileFor(data.geometryHash);
    // A name of its own per writer: two games building the same navmesh at once must not write into
    // one partial file.
    std::filesystem::path partial = file;
    partial += ".partial-" + std::to_string(std::random_device{}());
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(writer.bytes().data()),
                  static_cast<std::streamsize>(writer.bytes().size()));
        // Closing flushes what is still buffered, so a full disk may show up only here; the stream
        // is tested afterwards for that reason.
        out.close();
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    // The rename replaces the file in one step: a reader sees the old file or the new, never half of one.
    if (!error) std::filesystem::rename(partial, file, error);
    if (error) {
        // This overwrites the first error, which is no longer needed: the branch is already taken
        // and returns false.
        std::filesystem::remove(partial, error);
        DebugLog("navmesh: cannot write the cache file " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
