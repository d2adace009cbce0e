/*
 * Moves the calling thread into a mount namespace of its own and mounts a tmpfs there on a folder
 * named after the process. If any step fails, `mounted` stays false and `why` keeps the system's
 * reason.
 */
#include "support/base/small_disk.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace Vorn::Testing {

SmallDisk::SmallDisk(std::size_t bytes)
    : folder(std::filesystem::temp_directory_path() / ("vorn-disk-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    const std::string size = "size=" + std::to_string(bytes);
    // Private, so that the mount does not spread to the namespace the test came from.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("vorn-disk", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) {
        why = std::string("a small file system cannot be mounted here (it takes the right to mount, as root has): ") +
              std::strerror(errno);
        return;
    }
    mounted = true;
}

SmallDisk::~SmallDisk() {
    // The detaching unmount succeeds even while a file on the disk is still open. With the mount
    // gone, remove_all finds just the folder beneath it.
    if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void SmallDisk::Fill() {
    std::ofstream filler(Path("filler"), std::ios::binary);
    const std::string block(4096, 'x');
    // The flush pushes each block out of the stream's buffer, so a full disk fails the stream and
    // ends the loop.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
}

void SmallDisk::Free() { std::filesystem::remove(Path("filler")); }

bool SmallDisk::MakeReadOnly() {
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace Vorn::Testing
