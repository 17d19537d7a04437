/*
 * Reads a regular file of limited size into a string. It opens the file once, checks kind and size
 * on that descriptor, then reads in chunks up to the end while holding to the limit again.
 * Failures to open, check or read come back as a Problem without the file's name.
 */
#include "engine/base/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Closes the descriptor on every way out.
class Descriptor {
public:
    // Takes over the descriptor; a negative one, from a failed open, is accepted and not closed.
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISSOCK(mode)) return "is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    return "is a special file";
}

// Limits that are whole MiB read shorter: 16u << 20 gives "16 MiB", 1000 gives "1000 bytes".
std::string SizeText(std::size_t bytes) {
    return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

}  // namespace

Result<std::string> ReadWholeFile(const std::filesystem::path& file, std::string_view what,
                                  std::size_t maxBytes) {
    const std::string kind(what);
    const std::string& name = file.native();
    // open() stops at the first NUL, so such a name would silently open a different path.
    if (name.find('\0') != std::string::npos)
        return Problem{"cannot open the " + kind + ": its name holds a NUL byte"};
    // Opened without blocking, then checked, so that a FIFO or a device never holds the program.
    const Descriptor fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return Problem{"cannot open the " + kind};
    struct stat opened {};
    // Asks the descriptor, not the path, so the file checked is the file read even if the path is
    // replaced meanwhile.
    if (::fstat(fd.get(), &opened) != 0)
        return Problem{"cannot read the " + kind + ": " + std::strerror(errno)};
    if (!S_ISREG(opened.st_mode)) {
        // front() requires `what` to be non-empty.
        const bool vowel = std::string_view("aeiou").find(kind.front()) != std::string_view::npos;
        return Problem{KindOf(opened.st_mode) + (vowel ? ", not an " : ", not a ") + kind};
    }
    const Problem tooLarge{"the " + kind + " is larger than " + SizeText(maxBytes)};
    if (static_cast<std::uintmax_t>(opened.st_size) > maxBytes) return tooLarge;

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(opened.st_size));
    // Read to the end rather than trusting the size: the file may grow meanwhile.
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the read before any data came; try again.
            if (errno == EINTR) continue;
            return Problem{"cannot read the " + kind + ": " + std::strerror(errno)};
        }
        // Tested before appending, so the string never exceeds the limit; exactly maxBytes is
        // still accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) return tooLarge;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace engine
