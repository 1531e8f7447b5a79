#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {

// The first CR or LF at or after p, or e. Inline: the log's readers call it once a line.
inline const char *FindLineEnd(const char *p, const char *e) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; e - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    while (p < e && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

} // namespace morvane
