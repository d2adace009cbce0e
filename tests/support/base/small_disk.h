#pragma once
/// A tmpfs of a given size, mounted in a mount namespace that the calling thread (and the threads it starts later)
/// alone sees, so that nothing of it outlives the test or shows elsewhere: a full or a read-only disk for a test. It
/// needs the right to mount, which a root CI machine has; where it is missing, Mounted() says false and Why() why, and
/// the tests that need it fail.

#include <cstddef>
#include <filesystem>
#include <string>

namespace Vorn::Testing {

class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted; }
    const std::string& Why() const { return why; }
    std::filesystem::path Path(const std::string& name = {}) const { return name.empty() ? folder : folder / name; }

    /// Writes a file until the disk takes no more.
    void Fill();
    /// Removes what Fill wrote.
    void Free();
    /// Answers false, with errno set, where it cannot.
    bool MakeReadOnly();

private:
    std::filesystem::path folder;
    bool mounted = false;
    std::string why;
};

}  // namespace Vorn::Testing
