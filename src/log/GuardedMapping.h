#pragma once

#include <QtGlobal>

namespace morvane {

// A file mapped read-only and privately, safe against another program cutting the file short
// while it is mapped. Reading a page the file no longer has raises SIGBUS, which would end the
// whole program, the session meter with it; here such a page and every page after it read as
// zeros instead, and CutShort() tells that it happened. One page beyond the size reads as zeros
// too, so that readers may look a little past the end.
class TGuardedMapping {
  public:
    TGuardedMapping() = default;
    ~TGuardedMapping();
    TGuardedMapping(const TGuardedMapping &) = delete;
    TGuardedMapping &operator=(const TGuardedMapping &) = delete;

    // Maps the first size bytes of the open file fd (size > 0); false when it cannot.
    bool Map(int fd, qint64 size);
    void Unmap();
    const char *Data() const { return data_; }
    // A part of the file that was mapped has been read after the file lost it.
    bool CutShort() const;

  private:
    char *data_ = nullptr;
    size_t length_ = 0;
    int slot_ = -1;
};

} // namespace morvane
