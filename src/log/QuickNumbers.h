#pragma once

#include "log/LogFields.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <cstring>
#include <optional>

namespace morvane::quicknumbers {

// 1 to 8 plain digits at p as a number, in a few operations on one word (8 bytes must be
// readable); false for anything else, which the caller then reads the usual way.
inline bool EightDigits(const char *p, qsizetype n, quint32 &out) {
    if (n < 1 || n > 8) return false;
    quint64 v;
    std::memcpy(&v, p, 8);
    // Little-endian: the first digit is the lowest byte. Shifted up, the digits become the low
    // end of an eight-digit number whose leading digits are zeros.
    const int shift = static_cast<int>(8 - n) * 8;
    v = (v << shift) | (0x3030303030303030ull & ((quint64(1) << shift) - 1));
    if ((v & 0xF0F0F0F0F0F0F0F0ull) != 0x3030303030303030ull ||
        ((v + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) != 0x3030303030303030ull)
        return false;
    v -= 0x3030303030303030ull;
    v = v * 10 + (v >> 8);
    v = ((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
         ((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
        32;
    out = static_cast<quint32>(v);
    return true;
}

// A field's number as logfields::ParseInt reads it, false when it has none; 8 bytes from
// t.data() must be readable. No std::optional on the way: building one in memory and reading it
// back whole stalls the processor on every call.
[[gnu::always_inline]] inline bool QuickInt(QByteArrayView t, int &out) {
    quint32 v = 0;
    if (EightDigits(t.data(), t.size(), v)) {
        out = static_cast<int>(v);
        return true;
    }
    const std::optional<int> slow = logfields::ParseInt(t);
    out = slow.value_or(0);
    return slow.has_value();
}

// The fee "12.34" as logfields::DigitsOnly reads it: digits, one separator, two digits quickly,
// anything else the usual way; 8 bytes from t.data() must be readable.
[[gnu::always_inline]] inline qint64 QuickFee(QByteArrayView t) {
    const qsizetype n = t.size();
    const char *p = t.data();
    quint32 whole = 0;
    if (n >= 4 && n <= 10 && EightDigits(p, n - 3, whole)) {
        const auto d1 = static_cast<unsigned>(static_cast<unsigned char>(p[n - 2]) - '0');
        const auto d2 = static_cast<unsigned>(static_cast<unsigned char>(p[n - 1]) - '0');
        const auto sep = static_cast<unsigned>(static_cast<unsigned char>(p[n - 3]) - '0');
        if (d1 <= 9 && d2 <= 9 && sep > 9) return qint64(whole) * 100 + d1 * 10 + d2;
    }
    return logfields::DigitsOnly(t);
}

} // namespace morvane::quicknumbers
