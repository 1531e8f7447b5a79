#include "log/GuardedMapping.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace morvane {

namespace {

// The mappings the SIGBUS handler may mend. The handler reads them without a lock, so each is
// a pair of atomics; a slot is taken with a compare-and-swap on its owner flag.
struct TSlot {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> cut{false};
};
constexpr size_t kSlots = 32;
std::array<TSlot, kSlots> gSlots;
struct sigaction gPrevious {};
std::once_flag gInstalled;

void OnBusError(int signal, siginfo_t *info, void *context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (info->si_code > 0) {
        for (TSlot &slot : gSlots) {
            const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
            const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
            if (begin == 0 || address < begin || address >= end) continue;
            // The file was cut short: from this page on, the mapping reads as zeros. What lies
            // past a cut lies past every later page too, so one call mends them all.
            const std::uintptr_t page =
                address & ~(static_cast<std::uintptr_t>(::getpagesize()) - 1);
            void *zeros = ::mmap(reinterpret_cast<void *>(page), end - page, PROT_READ,
                                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
            if (zeros == MAP_FAILED) break;
            slot.cut.store(true, std::memory_order_release);
            return; // the read runs again, on zeros
        }
    }
    // Not one of ours: as if this handler were not there.
    if ((gPrevious.sa_flags & SA_SIGINFO) != 0 && gPrevious.sa_sigaction != nullptr) {
        gPrevious.sa_sigaction(signal, info, context);
        return;
    }
    if (gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN) {
        gPrevious.sa_handler(signal);
        return;
    }
    ::sigaction(SIGBUS, &gPrevious, nullptr);
    // A fault runs again and meets the earlier action; a signal sent is sent once more.
    if (info->si_code <= 0) ::raise(signal);
}

void Install() {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &gPrevious);
}

} // namespace

TGuardedMapping::~TGuardedMapping() { Unmap(); }

bool TGuardedMapping::Map(int fd, qint64 size) {
    Unmap();
    if (size <= 0) return false;
    std::call_once(gInstalled, Install);
    // One page more than the file: the part past the end reads as zeros while it lies in the
    // file's last page, and the page beyond is mapped from nothing (an anonymous page) over the
    // mapping's own last page, which lies wholly past the end of the file. The kernel places
    // the mapping itself: at an address it chooses, the file's large pages map whole, several
    // times quicker than at one of ours.
    const auto page = static_cast<qint64>(::getpagesize());
    const qint64 rounded = (size + page - 1) / page * page;
    const auto length = static_cast<size_t>(rounded + page);
    void *file = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    if (file == MAP_FAILED) return false;
    char *const data = static_cast<char *>(file);
    void *beyond = ::mmap(data + rounded, static_cast<size_t>(page), PROT_READ,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (beyond == MAP_FAILED) {
        ::munmap(file, length);
        return false;
    }
    for (size_t i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!gSlots[i].taken.compare_exchange_strong(expected, true)) continue;
        gSlots[i].cut.store(false);
        gSlots[i].end.store(reinterpret_cast<std::uintptr_t>(data + rounded),
                            std::memory_order_release);
        gSlots[i].begin.store(reinterpret_cast<std::uintptr_t>(data), std::memory_order_release);
        slot_ = static_cast<int>(i);
        break;
    }
    if (slot_ < 0) {
        // No guard to be had: a mapping that could end the program is not kept.
        ::munmap(file, length);
        return false;
    }
    data_ = data;
    length_ = length;
    return true;
}

void TGuardedMapping::Unmap() {
    if (slot_ >= 0) {
        TSlot &slot = gSlots[static_cast<size_t>(slot_)];
        slot.begin.store(0, std::memory_order_release);
        slot.end.store(0, std::memory_order_release);
        slot.taken.store(false, std::memory_order_release);
        slot_ = -1;
    }
    if (data_ != nullptr) ::munmap(data_, length_);
    data_ = nullptr;
    length_ = 0;
}

bool TGuardedMapping::CutShort() const {
    return slot_ >= 0 && gSlots[static_cast<size_t>(slot_)].cut.load(std::memory_order_acquire);
}

} // namespace morvane
