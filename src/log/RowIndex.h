#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <new>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace morvane {

// Where each row of a log starts, in four bytes a row: the low half of each start, and the rows
// at which the high half grows, which a log below 4 GiB has none of. Half the memory of whole
// starts is half the pages the kernel must clear when a log opens, the larger part of an open
// after the reading itself. The starts live in a mapping of their own, grown in place by the
// kernel and given back to it when the index goes, not in the C library's heap, which keeps what
// it once had. Small pages: in a virtual machine that hands free memory back to its host, a
// large page cleared anew costs several times the small pages it holds.
class TRowIndex {
  public:
    TRowIndex() = default;
    ~TRowIndex() { Release(); }
    TRowIndex(TRowIndex &&other) noexcept { *this = std::move(other); }
    TRowIndex &operator=(TRowIndex &&other) noexcept {
        if (this != &other) {
            Release();
            low_ = std::exchange(other.low_, nullptr);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
            high_ = std::exchange(other.high_, 0);
            rises_ = std::move(other.rises_);
            other.rises_.clear();
        }
        return *this;
    }
    TRowIndex(const TRowIndex &) = delete;
    TRowIndex &operator=(const TRowIndex &) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    qint64 operator[](size_t i) const { return qint64(HighOf(i)) << 32 | low_[i]; }
    qint64 back() const { return (*this)[size_ - 1]; }

    void reserve(size_t n) {
        if (n <= capacity_) return;
        const size_t bytes = n * sizeof(quint32);
        void *p =
            low_ == nullptr
                ? ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                : ::mremap(low_, capacity_ * sizeof(quint32), bytes, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) throw std::bad_alloc();
        low_ = static_cast<quint32 *>(p);
        capacity_ = n;
    }

    void push_back(qint64 start) {
        if (size_ == capacity_) reserve(std::max<size_t>(4096, capacity_ * 2));
        Put(size_, start);
        ++size_;
    }

    // Room for n more starts at the end, to be written with Put and taken with Commit.
    void Room(size_t n) {
        if (capacity_ - size_ < n) reserve(std::max(size_ + n, capacity_ * 2));
    }
    [[gnu::always_inline]] void Put(size_t i, qint64 start) {
        low_[i] = static_cast<quint32>(start);
        const auto high = static_cast<quint32>(static_cast<quint64>(start) >> 32);
        if (high != high_) [[unlikely]]
            Rise(i, high);
    }
    void Commit(size_t n) { size_ += n; }

  private:
    struct TRise {
        size_t row;
        quint32 high;
    };

    quint32 HighOf(size_t i) const {
        if (rises_.empty()) [[likely]]
            return 0;
        const auto after = std::upper_bound(rises_.begin(), rises_.end(), i,
                                            [](size_t row, const TRise &r) { return row < r.row; });
        return after == rises_.begin() ? 0 : std::prev(after)->high;
    }
    [[gnu::noinline]] void Rise(size_t row, quint32 high) {
        rises_.push_back({row, high});
        high_ = high;
    }
    void Release() {
        if (low_ != nullptr) ::munmap(low_, capacity_ * sizeof(quint32));
        low_ = nullptr;
        size_ = capacity_ = 0;
    }

    quint32 *low_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    quint32 high_ = 0;         // the high half of the last start put
    std::vector<TRise> rises_; // in order of rows
};

} // namespace morvane
