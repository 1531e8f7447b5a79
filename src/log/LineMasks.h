#pragma once

#include "log/LineScan.h"

#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

// The character masks of one log line of at most 128 bytes, and the fields they give when the
// program wrote the line. Inline: the viewer and the report take them once a line.
namespace morvane::linemasks {

using u128 = unsigned __int128;

inline u128 PrefixXor128(u128 x) {
    const quint64 lo = linescan::PrefixXor(static_cast<quint64>(x));
    // The upper half starts inside quotes when the lower half holds an odd number of them.
    const quint64 hi = linescan::PrefixXor(static_cast<quint64>(x >> 64)) ^ (0 - (lo >> 63));
    return (u128(hi) << 64) | lo;
}

// Commas, quotes and codes 0 to 32 of a line, as two words of bits each (the bits past its end
// are the caller's to clear).
struct TWords {
    quint64 comma[2];
    quint64 quote[2];
    quint64 control[2];
};

// The classes of the len (at most 128) bytes at p; 128 bytes readable.
inline void Classify(const char *p, qsizetype len, TWords &m) {
    quint64 *c = m.comma;
    quint64 *q = m.quote;
    quint64 *k0 = m.control;
    c[0] = c[1] = q[0] = q[1] = k0[0] = k0[1] = 0;
#if defined(__SSE2__)
    const __m128i vComma = _mm_set1_epi8(',');
    const __m128i vQuote = _mm_set1_epi8('"');
    const __m128i vBlank = _mm_set1_epi8(' ');
    for (int k = 0; k < 8 && k * 16 < len; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k * 16));
        const int shift = (k & 3) * 16;
        c[k >> 2] |= quint64(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vComma))))
                     << shift;
        q[k >> 2] |= quint64(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vQuote))))
                     << shift;
        // Unsigned v <= 32: the minimum of the two is v.
        k0[k >> 2] |= quint64(static_cast<unsigned>(
                          _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, vBlank), v))))
                      << shift;
    }
#else
    for (qsizetype i = 0; i < len; ++i) {
        const auto ch = static_cast<unsigned char>(p[i]);
        if (ch == ',') c[i >> 6] |= quint64(1) << (i & 63);
        if (ch == '"') q[i >> 6] |= quint64(1) << (i & 63);
        if (ch <= 32) k0[i >> 6] |= quint64(1) << (i & 63);
    }
#endif
}

#if defined(__x86_64__)
// The same in two 64-byte steps, on processors that have them.
__attribute__((target("avx512bw"))) inline void Classify512(const char *p, qsizetype len,
                                                            TWords &m) {
    quint64 *c = m.comma;
    quint64 *q = m.quote;
    quint64 *k0 = m.control;
    c[0] = c[1] = q[0] = q[1] = k0[0] = k0[1] = 0;
    const __m512i vComma = _mm512_set1_epi8(',');
    const __m512i vQuote = _mm512_set1_epi8('"');
    const __m512i vBlank = _mm512_set1_epi8(' ');
    for (int k = 0; k < 2 && k * 64 < len; ++k) {
        const __m512i v = _mm512_loadu_si512(p + k * 64);
        c[k] = _mm512_cmpeq_epi8_mask(v, vComma);
        q[k] = _mm512_cmpeq_epi8_mask(v, vQuote);
        k0[k] = _mm512_cmple_epu8_mask(v, vBlank);
    }
}
#endif

using Classifier = void (*)(const char *, qsizetype, TWords &);

inline Classifier BestClassifier() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512bw")) return Classify512;
#endif
    return Classify;
}

struct TMasks {
    u128 comma = 0;
    u128 quote = 0;
    u128 control = 0;
};

// The words of a line's len bytes, joined. Joined from the words as they were stored, which the
// processor passes on from its store buffer; read back as wider words they would wait for the
// stores to land.
inline TMasks Kept(const TWords &w, qsizetype len) {
    const u128 keep = len >= 128 ? ~u128(0) : (u128(1) << len) - 1;
    return {((u128(w.comma[1]) << 64) | w.comma[0]) & keep,
            ((u128(w.quote[1]) << 64) | w.quote[0]) & keep,
            ((u128(w.control[1]) << 64) | w.control[0]) & keep};
}

// The field separators of a line (len > 0) as the program writes it: no blank or control
// character outside quotes, quotes around whole fields only. Then the separators are the commas
// outside quotes, and the fields are what the field-by-field reader gives. False for any other
// line, which that reader then takes.
inline bool PlainSeparators(const TMasks &m, qsizetype len, u128 &separators) {
    const u128 inside = PrefixXor128(m.quote);
    // An unterminated quote, or a blank or control character outside quotes (which splits or
    // ends a field).
    if ((inside >> 127) != 0 || (m.control & ~inside & ~m.quote) != 0) return false;
    const u128 opens = m.quote & inside;
    const u128 closes = m.quote & ~inside;
    // A close right before an open is a doubled quote inside a field.
    const u128 pairClose = closes & (opens >> 1);
    const u128 pairOpen = opens & (closes << 1);
    separators = m.comma & ~inside;
    const u128 fieldStarts = (separators << 1) | 1;
    const u128 fieldEnds = (separators >> 1) | (u128(1) << (len - 1));
    if ((opens & ~pairOpen & ~fieldStarts) != 0) return false;
    if ((closes & ~pairClose & ~fieldEnds) != 0) return false;
    return true;
}

// The first N separators into bounds, in N steps without a branch: each takes the lowest one
// left (a step past the last leaves the count as it is). The number found.
template <int N> inline int FirstSeparators(u128 separators, qsizetype (&bounds)[N]) {
    static_assert(N <= 16, "unrolled in full up to 16");
    int found = 0;
    quint64 lo = static_cast<quint64>(separators);
    quint64 hi = static_cast<quint64>(separators >> 64);
#pragma GCC unroll 16
    for (int k = 0; k < N; ++k) {
        const bool inLo = lo != 0;
        const quint64 word = inLo ? lo : hi;
        bounds[k] = __builtin_ctzll(word | (quint64(1) << 63)) + (inLo ? 0 : 64);
        found += word != 0;
        lo = inLo ? lo & (lo - 1) : lo;
        hi = inLo ? hi : hi & (hi - 1);
    }
    return found;
}

} // namespace morvane::linemasks
