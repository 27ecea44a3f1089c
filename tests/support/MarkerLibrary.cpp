// A loadable library that does nothing but leave a mark: when it is loaded, the file that
// LW_MARKER_FILE names is written. A test hands it to whatever could load a library (an ODBC
// driver's extension key, say) and then looks for the file. Its SQLite extension entry point
// answers success, so a SQLite connection that loads it goes on as if nothing happened.
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {
__attribute__((constructor)) void leaveMark() {
    const char *path = std::getenv("LW_MARKER_FILE");
    if (!path || !*path) return;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    const ssize_t written = ::write(fd, "loaded\n", 7);
    (void)written; // the file exists all the same
    ::close(fd);
}
} // namespace

extern "C" int sqlite3_extension_init(void *, char **, const void *) {
    return 0;
}
