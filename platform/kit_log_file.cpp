// The one file the game writes: its timing log, made in the working folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/kit.h"

// A link there would have its target overwritten, and a pipe would hold the
// game until something read it, so neither is followed nor waited on: the
// file must be a regular one that no other name shares (a hard link is the
// same file under two names), and is emptied only once it is known to be.
std::FILE* CreateLogFile(const char* path) {
    if (!path) return nullptr;
    const int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat info;
    std::FILE* file = nullptr;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
        ftruncate(fd, 0) == 0) {
        file = fdopen(fd, "w");
    }
    if (!file) close(fd);
    return file;
}
