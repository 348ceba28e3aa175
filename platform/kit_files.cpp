// Data files: read whole into memory on open, then read by byte or by line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <new>

#include "platform/kit_internal.h"

using kit::S;

namespace {

kit::OpenFile* FileFor(int handle) {
    auto& files = S().files;
    auto found = files.find(handle);
    return found == files.end() ? nullptr : &found->second;
}

}  // namespace

namespace kit {

// Opened without blocking, so a pipe with no writer is refused at once
// rather than waiting for one.
std::FILE* OpenRegularFile(const char* path) {
    if (!path) return nullptr;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    std::FILE* file = nullptr;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) {
        file = fdopen(fd, "rb");
    }
    if (!file) close(fd);
    return file;
}

// Refused by its size before a byte is read: a sparse file of gigabytes
// would otherwise be read up to the limit first. The limit still holds for
// a file that grows while it is read.
bool ReadWholeFile(const char* path, size_t limit, std::vector<unsigned char>* data) {
    std::FILE* f = OpenRegularFile(path);
    if (!f) return false;
    struct stat info;
    bool ok = fstat(fileno(f), &info) == 0 && static_cast<uintmax_t>(info.st_size) <= limit;
    try {
        if (ok) data->reserve(static_cast<size_t>(info.st_size));
        unsigned char chunk[65536];
        while (ok) {
            const size_t n = std::fread(chunk, 1, sizeof chunk, f);
            if (n > limit - data->size()) {
                ok = false;
                break;
            }
            data->insert(data->end(), chunk, chunk + n);
            if (n < sizeof chunk) {
                ok = std::ferror(f) == 0;
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    std::fclose(f);
    return ok;
}

}  // namespace kit

std::FILE* OpenDataFile(const char* path) {
    return kit::OpenRegularFile(path);
}

int FileRead_open(const char* path, int /*async*/) {
    kit::State& s = S();
    if (!path) return 0;
    kit::OpenFile file;
    if (!kit::ReadWholeFile(path, FILE_READ_LIMIT, &file.data)) {
        s.log.failedLoads.push_back(path);
        return 0;
    }
    if (s.nextFile <= 0) s.nextFile = 1;
    while (s.files.count(s.nextFile)) ++s.nextFile;
    int handle = s.nextFile++;
    s.files.emplace(handle, std::move(file));
    return handle;
}

int FileRead_getc(int file) {
    kit::OpenFile* f = FileFor(file);
    if (!f || f->pos >= f->data.size()) return -1;
    return f->data[f->pos++];
}

int FileRead_gets(char* buffer, int size, int file) {
    kit::OpenFile* f = FileFor(file);
    if (!f || !buffer || size <= 0) return -1;
    const std::vector<unsigned char>& d = f->data;
    if (f->pos >= d.size()) {
        buffer[0] = '\0';
        return -1;
    }
    int stored = 0;
    while (f->pos < d.size()) {
        unsigned char c = d[f->pos];
        if (c == '\r' && f->pos + 1 < d.size() && d[f->pos + 1] == '\n') {
            f->pos += 2;
            break;
        }
        if (stored >= size - 1) break;   // the rest of a long line waits
        buffer[stored++] = static_cast<char>(c);
        ++f->pos;
    }
    buffer[stored] = '\0';
    return stored;
}

int FileRead_eof(int file) {
    kit::OpenFile* f = FileFor(file);
    if (!f) return -1;
    return f->pos >= f->data.size() ? 1 : 0;
}

int FileRead_close(int file) {
    return S().files.erase(file) ? 0 : -1;
}
