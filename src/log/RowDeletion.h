#pragma once

#include "log/RowRanges.h"

#include <sys/types.h>

#include <functional>

namespace morvane {

class TViewedLog;

// The system calls the deletion writes through; tests put a failing one in.
struct TRewriteIo {
    std::function<ssize_t(int fd, const void *data, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(const char *from, const char *to)> rename;
    std::function<int(const char *from, const char *to)> link;
    static TRewriteIo System();
};

enum class TDeleteOutcome {
    Deleted,
    // The backup could not be made, or the log is no longer the file that was loaded: the log is
    // unchanged.
    BackupFailed,
    // The new log could not be written in full: the log is unchanged.
    WriteFailed,
};

// Rewrites the loaded log without the marked rows. The kept lines go, with their own line ends,
// into a temporary file beside the log, followed unchanged by whatever the log gained after it
// was loaded (a session that ended meanwhile); a marked lone head goes with the tail that completed
// it since. The file is synced and then renamed over the log.
// The log stays in place, whole, until that rename, and its ".OLD" backup until the new log is
// complete.
TDeleteOutcome DeleteMarkedRows(const TViewedLog &log, const TRowRanges &marked,
                                const TRewriteIo &io = TRewriteIo::System());

} // namespace morvane
