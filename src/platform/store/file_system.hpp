// The file-system calls the file stores make, behind one small seam: the real ones by default, and
// in tests ones that fail, stop short or end the process at any chosen call. Each has the meaning
// and the errno reporting of the POSIX call of the same name. Must not depend on game code.
#pragma once

#include <cstddef>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace esc {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, std::size_t size);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fstat(int fd, struct stat* status);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    // A rename that fails with EEXIST instead of replacing what is at `to`.
    virtual int renameNoReplace(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
};

// The process's real file system.
FileSystem& realFileSystem();

}  // namespace esc
