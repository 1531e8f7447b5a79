#include "log/LineScan.h"

#include "log/QuickNumbers.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace morvane::linescan {

namespace {

// Bit i of each mask stands for byte i of a 64-byte block.
struct TBlockMasks {
    quint64 comma;
    quint64 quote;
    quint64 cr;
    quint64 lf;
    quint64 control; // codes 0 to 32: blanks, tabs, NUL, CR, LF
};

struct TChunkScratch;
struct TBlockCarry;

// The masks of eight blocks, a block a lane. Written a group ahead of their reading: a load of
// a whole register that eight smaller stores just wrote waits for all of them to reach the cache.
struct TGroupMasks {
    alignas(64) quint64 comma[8];
    alignas(64) quint64 quote[8];
    alignas(64) quint64 cr[8];
    alignas(64) quint64 lf[8];
    alignas(64) quint64 control[8];
};

constexpr int kChunkBlocks = 128; // 8 KiB of the log looked at a time
constexpr int kChunkBytes = kChunkBlocks * 64;

// The processor's part, in the form every x86-64 (or any processor) has.
struct TPortable {
    static constexpr bool kGroups = false;
    static TBlockMasks Classify(const char *p) {
        TBlockMasks m{0, 0, 0, 0, 0};
#if defined(__SSE2__)
        const __m128i comma = _mm_set1_epi8(',');
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i blank = _mm_set1_epi8(' ');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        const auto bits = [](__m128i v) {
            return quint64(static_cast<unsigned>(_mm_movemask_epi8(v)));
        };
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k * 16));
            m.comma |= bits(_mm_cmpeq_epi8(v, comma)) << (k * 16);
            m.quote |= bits(_mm_cmpeq_epi8(v, quote)) << (k * 16);
            m.cr |= bits(_mm_cmpeq_epi8(v, cr)) << (k * 16);
            m.lf |= bits(_mm_cmpeq_epi8(v, lf)) << (k * 16);
            // Unsigned v <= 32: the smaller of the two is v.
            m.control |= bits(_mm_cmpeq_epi8(_mm_min_epu8(v, blank), v)) << (k * 16);
        }
#else
        for (int i = 0; i < 64; ++i) {
            const auto c = static_cast<unsigned char>(p[i]);
            const quint64 bit = quint64(1) << i;
            if (c == ',') m.comma |= bit;
            if (c == '"') m.quote |= bit;
            if (c == '\r') m.cr |= bit;
            if (c == '\n') m.lf |= bit;
            if (c <= 32) m.control |= bit;
        }
#endif
        return m;
    }

    static quint64 PrefixXor(quint64 x) { return linescan::PrefixXor(x); }

    // How many bits below bit i (0 to 63) are set.
    static int BitsBelow(quint64 bits, int i) {
        return __builtin_popcountll(bits & ((quint64(1) << i) - 1));
    }

    // Writes the positions of the bits set, plus offset; up to 31 entries past them are written
    // and mean nothing. Returns how many bits are set.
    static int Flatten(quint64 bits, int offset, qint16 *out) {
        const int n = __builtin_popcountll(bits);
        while (bits != 0) {
            // Eight at a time without a branch each.
            for (int j = 0; j < 8; ++j) {
                out[j] = static_cast<qint16>(offset + __builtin_ctzll(bits | (quint64(1) << 63)));
                bits &= bits - 1;
            }
            out += 8;
        }
        return n;
    }
};

#if defined(__x86_64__)
#define MORVANE_WIDE                                                                               \
    "avx2,avx512f,avx512bw,avx512vbmi,avx512vbmi2,pclmul,vpclmulqdq,popcnt,bmi,bmi2"

// The same with 64-byte registers, carry-less multiplication and compressing stores.
struct TWide {
    static constexpr bool kGroups = true;
    // Eight blocks at a time: defined below, with the rest of the first stage.
    __attribute__((target(MORVANE_WIDE))) static void ClassifyGroup(const char *group,
                                                                    TGroupMasks &m);
    __attribute__((target(MORVANE_WIDE))) static bool Group(const TGroupMasks &m, const char *group,
                                                            int offset, TChunkScratch &w,
                                                            TBlockCarry &carry, int &separatorCount,
                                                            int &lines);
    __attribute__((target(MORVANE_WIDE))) static TBlockMasks Classify(const char *p) {
        const __m512i v = _mm512_loadu_si512(p);
        return TBlockMasks{_mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(',')),
                           _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('"')),
                           _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\r')),
                           _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\n')),
                           _mm512_cmple_epu8_mask(v, _mm512_set1_epi8(' '))};
    }

    __attribute__((target(MORVANE_WIDE))) static quint64 PrefixXor(quint64 x) {
        // Multiplying by all ones without carries: bit i is the parity of bits 0 to i.
        const __m128i all = _mm_set1_epi8(static_cast<char>(0xFF));
        return static_cast<quint64>(_mm_cvtsi128_si64(
            _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<qint64>(x)), all, 0)));
    }

    __attribute__((target(MORVANE_WIDE))) static int BitsBelow(quint64 bits, int i) {
        return static_cast<int>(_mm_popcnt_u64(_bzhi_u64(bits, static_cast<unsigned>(i))));
    }

    __attribute__((target(MORVANE_WIDE))) static int Flatten(quint64 bits, int offset,
                                                             qint16 *out) {
        // The positions as bytes in one compress, then widened to 16 bits 32 at a time: a
        // block of the log rarely holds more than 32 separators.
        alignas(64) static constexpr char kPositions[64] = {
            0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
            22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
            44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
        // Byte 2i of a widened half takes byte i of the packed positions, byte 2i + 1 is zero.
        alignas(64) static constexpr char kSpread[64] = {
            0,  0, 1,  0, 2,  0, 3,  0, 4,  0, 5,  0, 6,  0, 7,  0, 8,  0, 9,  0, 10, 0,
            11, 0, 12, 0, 13, 0, 14, 0, 15, 0, 16, 0, 17, 0, 18, 0, 19, 0, 20, 0, 21, 0,
            22, 0, 23, 0, 24, 0, 25, 0, 26, 0, 27, 0, 28, 0, 29, 0, 30, 0, 31, 0};
        constexpr __mmask64 kLowBytes = 0x5555555555555555ull;
        const __m512i packed = _mm512_maskz_compress_epi8(bits, _mm512_load_si512(kPositions));
        const __m512i spread = _mm512_load_si512(kSpread);
        const __m512i base = _mm512_set1_epi16(static_cast<short>(offset));
        _mm512_storeu_si512(
            out, _mm512_add_epi16(_mm512_maskz_permutexvar_epi8(kLowBytes, spread, packed), base));
        const int n = static_cast<int>(_mm_popcnt_u64(bits));
        if (n > 32) [[unlikely]] {
            const __m512i high = _mm512_add_epi8(spread, _mm512_set1_epi8(32));
            _mm512_storeu_si512(
                out + 32,
                _mm512_add_epi16(_mm512_maskz_permutexvar_epi8(kLowBytes, high, packed), base));
        }
        return n;
    }
};
#endif

// Which bytes lie inside quotes when a line end comes inside them: quotes never reach past the
// end of their line. Rare (an unterminated quote), so one bit at a time.
quint64 InsideWithLineEnds(quint64 quote, quint64 eol, quint64 carry) {
    quint64 inside = 0;
    quint64 state = carry & 1;
    for (int i = 0; i < 64; ++i) {
        state ^= (quote >> i) & 1;
        inside |= state << i;
        if ((eol >> i) & 1) state = 0;
    }
    return inside;
}

// A line's figures as TRecordFigures has them, in a form that stays in registers.
struct TLineFigures {
    int duration;
    int units;
    qint64 feeCents;
    bool hasUnits;

    TRecordFigures Record() const {
        TRecordFigures f;
        f.duration = duration;
        if (hasUnits) f.units = units;
        f.feeCents = feeCents;
        return f;
    }
};

// A field between two separators (or a line end), without its quotes.
inline QByteArrayView Unquoted(const char *b, const char *e) {
    if (e > b && *b == '"') {
        ++b;
        --e;
    }
    return QByteArrayView(b, e - b);
}

// One line's fields 4, 7 and 8 from where its first nine separators are.
struct TLineFields {
    const char *start;
    const char *end;
    const char *origin;       // what the separators' offsets count from
    const qint16 *separators; // the line's separators, in order
    int found;                // how many, nine at most

    const char *At(int k) const { return origin + separators[k]; }

    QByteArrayView Value(int field) const {
        // A field exists when a separator opens it; the last one ends at the line's end, and a
        // comma at the very end opens none.
        if (field > found) return {};
        const char *b = field == 0 ? start : At(field - 1) + 1;
        const char *e = field < found ? At(field) : end;
        if (b >= end) return {};
        return Unquoted(b, e);
    }

    [[gnu::always_inline]] TLineFigures Figures() const {
        TLineFigures f{0, 0, 0, false};
        if (found == 9) {
            // Every record the program writes: each of the three fields between two separators.
            quicknumbers::QuickInt(Unquoted(At(3) + 1, At(4)), f.duration);
            f.hasUnits = quicknumbers::QuickInt(Unquoted(At(6) + 1, At(7)), f.units);
            f.feeCents = quicknumbers::QuickFee(Unquoted(At(7) + 1, At(8)));
        } else {
            quicknumbers::QuickInt(Value(4), f.duration);
            if (found >= 7) f.hasUnits = quicknumbers::QuickInt(Value(7), f.units);
            f.feeCents = found >= 8 ? quicknumbers::QuickFee(Value(8)) : 0;
        }
        return f;
    }
};

// The same from the field-by-field reader.
TLineFigures SlowFigures(const char *start, const char *end) {
    const TRecordFigures f = TLogFile::FiguresOfLine(QByteArrayView(start, end - start));
    return TLineFigures{f.duration, f.units.value_or(0), f.feeCents, f.units.has_value()};
}

// What the first stage finds in a chunk, for the second to read line by line. Offsets count
// from the chunk's start.
struct TChunkScratch {
    // The separators: first those of the current line carried over from earlier chunks (nine at
    // most, the rest are never read), then this chunk's, with room for Flatten's extra writes.
    qint16 separators[9 + kChunkBytes + 32];
    // For each line end: where it is, how many separators come before it, and whether its line
    // holds anything the quick reading cannot take.
    qint16 endAt[kChunkBytes];
    qint16 endSeparators[kChunkBytes];
    bool endBad[kChunkBytes]; // the second stage adds the lines it cannot read quickly
    // What the second stage reads: where each line starts, and its figures; when it indexes,
    // the lines the quick reading could not take, for the field-by-field reader.
    const char *starts[kChunkBytes];
    TLineFigures figures[kChunkBytes];
    const char *carefulEnds[kChunkBytes];
};

// What the second stage adds up as it indexes: each row's start goes straight into the index
// and its figures into the sums, with nothing kept per line on the way.
struct TIndexSink {
    TRowStarts *index;
    const char *base;
    qint64 seconds = 0;
    qint64 units = 0;
    qint64 feeCents = 0;
    int rows = 0;    // rows of the chunk put into the index
    int careful = 0; // lines of the chunk left for the field-by-field reader
};

// What carries from one block to the next.
struct TBlockCarry {
    quint64 inside = 0; // all ones when the last block ended inside quotes
    // Bit 0: the last block ended in a separator, a line end or a closing quote, any of which
    // an opening quote may follow.
    quint64 before = 1;
    quint64 cr = 0;   // bit 0: the last block ended in a CR
    bool bad = false; // the line that runs on holds something the quick reading cannot take
};

// Bit 0 for what may follow a closing quote: a separator, a line end or another quote.
struct TFollowers {
    quint8 classOf[256] = {};
    constexpr TFollowers() {
        for (const char c : {',', '\r', '\n', '"'})
            classOf[static_cast<unsigned char>(c)] = 1;
    }
};
constexpr TFollowers kFollowers;

// Marks the lines of a block that hold something the quick reading cannot take: rare, so
// apart from the loop that writes the line ends.
[[gnu::noinline]] void MarkBadLines(quint64 lineEnds, quint64 bad, bool *endBad,
                                    TBlockCarry &carry) {
    for (quint64 s = lineEnds; s != 0; s &= s - 1) {
        const quint64 upTo = (quint64(2) << __builtin_ctzll(s)) - 1; // bits 0 to the end
        *endBad++ = carry.bad || (bad & upTo) != 0;
        bad &= ~upTo;
        carry.bad = false;
    }
    carry.bad = carry.bad || bad != 0;
}

// What the first stage keeps of a block: its separators, and where its lines end with how many
// separators come before each and whether the line is one the quick reading cannot take.
template <typename Isa>
[[gnu::always_inline]] inline void PutBlock(quint64 commas, quint64 lineEnds, quint64 bad,
                                            int offset, TChunkScratch &w, TBlockCarry &carry,
                                            int &separatorCount, int &lines) {
    const int before = separatorCount;
    separatorCount += Isa::Flatten(commas, offset, w.separators + separatorCount);
    const int first = lines;
    for (quint64 s = lineEnds; s != 0; s &= s - 1) {
        const int i = __builtin_ctzll(s);
        w.endAt[lines] = static_cast<qint16>(offset + i);
        w.endSeparators[lines] = static_cast<qint16>(before + Isa::BitsBelow(commas, i));
        w.endBad[lines] = false;
        ++lines;
    }
    if ((bad | static_cast<quint64>(carry.bad)) != 0) [[unlikely]]
        MarkBadLines(lineEnds, bad, w.endBad + first, carry);
}

// One block of the first stage. Final: the block holds the chunk's last `rest` bytes (1 to 64)
// and nothing follows them.
template <typename Isa, bool Final>
[[gnu::always_inline]] inline void ScanBlock(const char *block, int offset, qint64 rest,
                                             TChunkScratch &w, TBlockCarry &carry,
                                             int &separatorCount, int &lines) {
    const quint64 valid = Final && rest < 64 ? (quint64(1) << rest) - 1 : ~quint64(0);
    const TBlockMasks m = Isa::Classify(block);
    const quint64 quote = m.quote & valid;
    const quint64 cr = m.cr & valid;
    const quint64 lf = m.lf & valid;
    const quint64 eol = cr | lf;

    quint64 inside = Isa::PrefixXor(quote) ^ carry.inside;
    quint64 lost = 0; // line ends inside quotes
    // Without a line end inside quotes, running on over the line ends changes nothing.
    if ((eol & inside) != 0) [[unlikely]] {
        inside = InsideWithLineEnds(quote, eol, carry.inside);
        lost = eol & inside;
    }
    const quint64 commas = m.comma & valid & ~inside;
    const quint64 ends = commas | eol;
    const quint64 opens = quote & inside;
    const quint64 closes = quote ^ opens;
    // What follows a quote in the block's last byte: the next block's first, or the end. From
    // a table rather than comparisons: which byte comes next is as good as random, and a branch
    // on it would be mistaken half the time.
    const quint64 next = Final ? quint64(1) << (rest - 1)
                               : quint64(kFollowers.classOf[static_cast<unsigned char>(block[64])])
                                     << 63;
    // An opening quote starts a field or follows a closing one (a doubled quote inside a
    // field); a closing quote ends its field or comes before an opening one.
    const quint64 mayOpen = ((ends | closes) << 1) | carry.before;
    const quint64 mayClose = ((ends | opens) >> 1) | next;
    // Blanks and control characters but the line ends, outside quotes.
    const quint64 blanks = ((m.control & valid) ^ eol) & ~inside;
    quint64 bad = blanks | (opens & ~mayOpen) | (closes & ~mayClose) | lost;
    // The LF of a CR LF ends no line of its own.
    const quint64 lineEnds = eol & ~(lf & ((cr << 1) | carry.cr));
    carry.inside = 0 - ((inside & ~eol) >> 63);
    carry.before = (ends | closes) >> 63;
    carry.cr = cr >> 63;
    PutBlock<Isa>(commas, lineEnds, bad, offset, w, carry, separatorCount, lines);
}

#if defined(__x86_64__)
// Bit 63 of the lane before as bit 0 of each lane, `first` in the first lane.
__attribute__((target(MORVANE_WIDE))) inline __m512i FromLaneBefore(__m512i x, quint64 first) {
    return _mm512_alignr_epi64(_mm512_srli_epi64(x, 63),
                               _mm512_set1_epi64(static_cast<qint64>(first)), 7);
}

// GCC 12's AVX-512 intrinsics start their results from a deliberately undefined value, which its
// flow analysis then takes for an uninitialised one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
__attribute__((target(MORVANE_WIDE))) void TWide::ClassifyGroup(const char *group, TGroupMasks &m) {
    for (int b = 0; b < 8; ++b) {
        const TBlockMasks k = TWide::Classify(group + b * 64);
        m.comma[b] = k.comma;
        m.quote[b] = k.quote;
        m.cr[b] = k.cr;
        m.lf[b] = k.lf;
        m.control[b] = k.control;
    }
}

// Eight blocks of the first stage at once, none the last: their masks side by side in the lanes
// of registers, so that each step of ScanBlock takes one instruction for all eight, and what
// carries from block to block moves across the lanes. False, having kept nothing, when a line end
// lies inside quotes in one of them: ScanBlock then reads them one at a time.
__attribute__((target(MORVANE_WIDE))) bool TWide::Group(const TGroupMasks &m, const char *group,
                                                        int offset, TChunkScratch &w,
                                                        TBlockCarry &carry, int &separatorCount,
                                                        int &lines) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i c = _mm512_load_si512(m.comma);
    const __m512i q = _mm512_load_si512(m.quote);
    const __m512i r = _mm512_load_si512(m.cr);
    const __m512i l = _mm512_load_si512(m.lf);
    const __m512i eol = _mm512_or_si512(r, l);
    // Each lane's quotes multiplied by all ones without carries, the even lanes and the odd.
    const __m512i ones = _mm512_set1_epi64(-1);
    const __m512i prefix = _mm512_unpacklo_epi64(_mm512_clmulepi64_epi128(q, ones, 0x00),
                                                 _mm512_clmulepi64_epi128(q, ones, 0x01));
    // Whether a lane starts inside quotes: the parity of the quotes of the lanes before it and of
    // what came before the group, added up across the lanes in three steps.
    __m512i odd = _mm512_alignr_epi64(_mm512_srli_epi64(prefix, 63),
                                      _mm512_set1_epi64(static_cast<qint64>(carry.inside & 1)), 7);
    odd = _mm512_xor_si512(odd, _mm512_alignr_epi64(odd, zero, 7));
    odd = _mm512_xor_si512(odd, _mm512_alignr_epi64(odd, zero, 6));
    odd = _mm512_xor_si512(odd, _mm512_alignr_epi64(odd, zero, 4));
    const __m512i inside = _mm512_xor_si512(prefix, _mm512_sub_epi64(zero, odd));
    if (_mm512_test_epi64_mask(eol, inside) != 0) return false;

    const __m512i commas = _mm512_andnot_si512(inside, c);
    const __m512i ends = _mm512_or_si512(commas, eol);
    const __m512i opens = _mm512_and_si512(q, inside);
    const __m512i closes = _mm512_xor_si512(q, opens);
    const __m512i boundary = _mm512_or_si512(ends, closes);
    const __m512i mayOpen =
        _mm512_or_si512(_mm512_slli_epi64(boundary, 1), FromLaneBefore(boundary, carry.before));
    const __m512i starts =
        _mm512_and_si512(_mm512_or_si512(_mm512_or_si512(c, q), eol), _mm512_set1_epi64(1));
    // Bit 0 of the lane after, the byte after the group in the last lane.
    const __m512i following = _mm512_alignr_epi64(
        _mm512_set1_epi64(kFollowers.classOf[static_cast<unsigned char>(group[512])]), starts, 1);
    const __m512i mayClose = _mm512_or_si512(_mm512_srli_epi64(_mm512_or_si512(ends, opens), 1),
                                             _mm512_slli_epi64(following, 63));
    const __m512i blanks =
        _mm512_andnot_si512(inside, _mm512_xor_si512(_mm512_load_si512(m.control), eol));
    const __m512i bad =
        _mm512_or_si512(blanks, _mm512_or_si512(_mm512_andnot_si512(mayOpen, opens),
                                                _mm512_andnot_si512(mayClose, closes)));
    const __m512i lineEnds = _mm512_andnot_si512(
        _mm512_and_si512(l, _mm512_or_si512(_mm512_slli_epi64(r, 1), FromLaneBefore(r, carry.cr))),
        eol);

    alignas(64) quint64 commasOf[8], lineEndsOf[8], badOf[8], insideOf[8], boundaryOf[8];
    _mm512_store_si512(commasOf, commas);
    _mm512_store_si512(lineEndsOf, lineEnds);
    _mm512_store_si512(badOf, bad);
    _mm512_store_si512(insideOf, inside);
    _mm512_store_si512(boundaryOf, boundary);
    carry.inside = 0 - (insideOf[7] >> 63);
    carry.before = boundaryOf[7] >> 63;
    carry.cr = m.cr[7] >> 63;
    for (int b = 0; b < 8; ++b)
        PutBlock<TWide>(commasOf[b], lineEndsOf[b], badOf[b], offset + b * 64, w, carry,
                        separatorCount, lines);
    return true;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

// The first stage, for one chunk: the separators (commas outside quotes) and line ends of its
// blocks, and which lines break the rules of the program's own writing: no blanks or control
// characters outside quotes, quotes only around whole fields, doubled inside them. Returns the
// number of line ends.
template <typename Isa>
inline int FindEnds(const char *chunk, int blocks, const char *to, TChunkScratch &w,
                    int &separatorTotal, TBlockCarry &carried) {
    // Kept in registers for the loop, not behind the references.
    TBlockCarry carry = carried;
    int separatorCount = separatorTotal;
    int lines = 0;
    // Every block but the file's last has a byte after it.
    const int full = chunk + qint64(blocks) * 64 < to ? blocks : blocks - 1;
    int k = 0;
    if constexpr (Isa::kGroups) {
        const int groups = full / 8;
        TGroupMasks masks[2];
        if (groups > 0) Isa::ClassifyGroup(chunk, masks[0]);
        for (int g = 0; g < groups; ++g, k += 8) {
            if (g + 1 < groups) Isa::ClassifyGroup(chunk + (k + 8) * 64, masks[(g + 1) & 1]);
            if (Isa::Group(masks[g & 1], chunk + k * 64, k * 64, w, carry, separatorCount, lines))
                [[likely]]
                continue;
            for (int b = k; b < k + 8; ++b)
                ScanBlock<Isa, false>(chunk + b * 64, b * 64, 64, w, carry, separatorCount, lines);
        }
    }
    for (; k < full; ++k)
        ScanBlock<Isa, false>(chunk + k * 64, k * 64, 64, w, carry, separatorCount, lines);
    if (full < blocks)
        ScanBlock<Isa, true>(chunk + full * 64, full * 64, to - (chunk + full * 64), w, carry,
                             separatorCount, lines);
    carried = carry;
    separatorTotal = separatorCount;
    return lines;
}

using FindEndsFn = int (*)(const char *, int, const char *, TChunkScratch &, int &, TBlockCarry &);

__attribute__((flatten)) int FindEndsPortable(const char *chunk, int blocks, const char *to,
                                              TChunkScratch &w, int &separatorCount,
                                              TBlockCarry &carry) {
    return FindEnds<TPortable>(chunk, blocks, to, w, separatorCount, carry);
}

#if defined(__x86_64__)
__attribute__((target(MORVANE_WIDE), flatten)) int FindEndsWide(const char *chunk, int blocks,
                                                                const char *to, TChunkScratch &w,
                                                                int &separatorCount,
                                                                TBlockCarry &carry) {
    return FindEnds<TWide>(chunk, blocks, to, w, separatorCount, carry);
}
#endif

#if defined(__x86_64__)
// The three fields of a record read at once: the duration, the units, the fee's whole part and
// its hundredths, each up to eight digits and right-aligned in a lane of its own, then turned
// into numbers by multiplying and adding neighbouring digits. Anything else is read one field
// at a time.
// The lanes hold the four numbers; false when the line is no such record.
__attribute__((target(MORVANE_WIDE))) inline bool RecordLanes(const TLineFields &l,
                                                              __m256i &numbers) {
    if (l.found != 9) return false;
    // The program writes the duration and the units bare and the fee in quotes. A quote where a
    // digit should be reads as no digit below, and a fee without quotes is taken as no record:
    // either line is read one field at a time.
    const QByteArrayView duration(l.At(3) + 1, l.At(4));
    const QByteArrayView units(l.At(6) + 1, l.At(7));
    if (l.At(7)[1] != '"') return false;
    const QByteArrayView fee(l.At(7) + 2, l.At(8) - 1);
    const auto nd = static_cast<quint64>(duration.size());
    const auto nu = static_cast<quint64>(units.size());
    const auto nf = static_cast<quint64>(fee.size());
    // 1 to 8 digits each; a fee of 1 to 7 digits, a separator that is no digit, two digits.
    if (nd - 1 > 7 || nu - 1 > 7 || nf - 4 > 6 ||
        static_cast<unsigned>(static_cast<unsigned char>(fee[nf - 3]) - '0') <= 9)
        return false;
    const auto word = [](const char *p) {
        qint64 v;
        std::memcpy(&v, p, 8);
        return v;
    };
    const __m256i shift =
        _mm256_set_epi64x(6 * 8, static_cast<qint64>(11 - nf) * 8, static_cast<qint64>(8 - nu) * 8,
                          static_cast<qint64>(8 - nd) * 8);
    const __m256i raw = _mm256_set_epi64x(word(fee.data() + nf - 2), word(fee.data()),
                                          word(units.data()), word(duration.data()));
    // Shifted up to the lane's end; what comes in from below reads as leading zeros.
    const __m256i zeros = _mm256_andnot_si256(_mm256_sllv_epi64(_mm256_set1_epi64x(-1), shift),
                                              _mm256_set1_epi8('0'));
    const __m256i digits = _mm256_sub_epi8(_mm256_or_si256(_mm256_sllv_epi64(raw, shift), zeros),
                                           _mm256_set1_epi8('0'));
    const __m256i nine = _mm256_set1_epi8(9);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(digits, nine), nine)) != -1)
        return false;
    const __m256i pairs = _mm256_maddubs_epi16(digits, _mm256_set1_epi16(0x010A));
    const __m256i fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));
    numbers = _mm256_add_epi64(_mm256_mul_epu32(fours, _mm256_set1_epi64x(10000)),
                               _mm256_srli_epi64(fours, 32));
    return true;
}

__attribute__((target(MORVANE_WIDE))) TLineFigures FiguresWide(const TLineFields &l) {
    __m256i numbers;
    if (!RecordLanes(l, numbers)) return l.Figures();
    alignas(32) quint64 n[4];
    _mm256_store_si256(reinterpret_cast<__m256i *>(n), numbers);
    return TLineFigures{static_cast<int>(n[0]), static_cast<int>(n[1]),
                        static_cast<qint64>(n[2] * 100 + n[3]), true};
}
#endif

TLineFigures FiguresPortable(const TLineFields &l) { return l.Figures(); }

// The second stage for the lines of a chunk: where each starts, and the figures of those the
// first stage found quick to read; the others are marked for the field-by-field reader.
template <TLineFigures (*Read)(const TLineFields &)>
inline void ReadLines(const char *chunk, int lines, const char *to, TChunkScratch &w,
                      const char *&start, int &separatorsBefore) {
    const char *lineStart = start;
    int lineSeparators = separatorsBefore;
    for (int j = 0; j < lines; ++j) {
        const char *const end = chunk + w.endAt[j];
        const int lineEnd = w.endSeparators[j];
        w.starts[j] = lineStart;
        const bool quick = !w.endBad[j] && end > lineStart;
        w.endBad[j] = !quick;
        if (quick)
            w.figures[j] = Read(TLineFields{lineStart, end, chunk, w.separators + lineSeparators,
                                            std::min(lineEnd - lineSeparators, 9)});
        lineSeparators = lineEnd;
        lineStart = end + 1;
        if (*end == '\r' && lineStart < to && *lineStart == '\n') ++lineStart;
    }
    start = lineStart;
    separatorsBefore = lineSeparators;
}

// The sums of the lines' figures as the index is made, one line at a time.
struct TPortableSums {
    qint64 seconds = 0;
    qint64 units = 0;
    qint64 fees = 0;

    [[gnu::always_inline]] void Add(const TLineFigures &f) {
        // Without a branch: whether a row has units is as good as random.
        seconds += f.duration;
        units += f.hasUnits ? f.units : 0;
        fees += f.hasUnits ? f.feeCents : 0;
    }
    [[gnu::always_inline]] void Add(const TLineFields &l) { Add(l.Figures()); }
    void Into(TIndexSink &sink) const {
        sink.seconds += seconds;
        sink.units += units;
        sink.feeCents += fees;
    }
};

#if defined(__x86_64__)
// The same with a record's four numbers added in their lanes, never taken out one by one.
struct TWideSums : TPortableSums {
    __m256i lanes;

    __attribute__((target(MORVANE_WIDE))) TWideSums() : lanes(_mm256_setzero_si256()) {}
    __attribute__((target(MORVANE_WIDE))) void Add(const TLineFields &l) {
        __m256i numbers;
        if (RecordLanes(l, numbers)) [[likely]]
            lanes = _mm256_add_epi64(lanes, numbers);
        else
            AddOther(l);
    }
    // Out of the loop, so that its registers stay the loop's.
    [[gnu::noinline, gnu::cold]] void AddOther(const TLineFields &l) {
        TPortableSums::Add(l.Figures());
    }
    __attribute__((target(MORVANE_WIDE))) void Into(TIndexSink &sink) const {
        alignas(32) quint64 n[4];
        _mm256_store_si256(reinterpret_cast<__m256i *>(n), lanes);
        sink.seconds += static_cast<qint64>(n[0]);
        sink.units += static_cast<qint64>(n[1]);
        sink.feeCents += static_cast<qint64>(n[2] * 100 + n[3]);
        TPortableSums::Into(sink);
    }
};
#endif

// The same, indexing: the lines from the skip-th on go into the index and the sums; those the
// quick reading cannot take are listed in w.starts and w.carefulEnds.
template <typename Sums>
inline void IndexChunkLines(const char *chunk, int lines, const char *to, TChunkScratch &w,
                            const char *&start, int &separatorsBefore, int skip, TIndexSink &sink) {
    const char *lineStart = start;
    int lineSeparators = separatorsBefore;
    // In registers for the loop, not behind the reference.
    TRowStarts &index = *sink.index;
    const size_t at = index.size();
    const char *const base = sink.base;
    Sums sums;
    int rows = 0;
    int careful = 0;
    for (int j = 0; j < lines; ++j) {
        const char *const end = chunk + w.endAt[j];
        const int lineEnd = w.endSeparators[j];
        if (j >= skip) [[likely]] {
            index.Put(at + static_cast<size_t>(rows++), lineStart - base);
            if (!w.endBad[j] && end > lineStart) [[likely]] {
                sums.Add(TLineFields{lineStart, end, chunk, w.separators + lineSeparators,
                                     std::min(lineEnd - lineSeparators, 9)});
            } else {
                w.starts[careful] = lineStart;
                w.carefulEnds[careful++] = end;
            }
        }
        lineSeparators = lineEnd;
        lineStart = end + 1;
        if (*end == '\r' && lineStart < to && *lineStart == '\n') ++lineStart;
    }
    start = lineStart;
    separatorsBefore = lineSeparators;
    sums.Into(sink);
    sink.rows = rows;
    sink.careful = careful;
}

using ReadLinesFn = void (*)(const char *, int, const char *, TChunkScratch &, const char *&,
                             int &);
using IndexLinesFn = void (*)(const char *, int, const char *, TChunkScratch &, const char *&,
                              int &, int, TIndexSink &);

__attribute__((flatten)) void IndexLinesPortable(const char *chunk, int lines, const char *to,
                                                 TChunkScratch &w, const char *&start,
                                                 int &separatorsBefore, int skip,
                                                 TIndexSink &sink) {
    IndexChunkLines<TPortableSums>(chunk, lines, to, w, start, separatorsBefore, skip, sink);
}

#if defined(__x86_64__)
__attribute__((target(MORVANE_WIDE), flatten)) void
IndexLinesWide(const char *chunk, int lines, const char *to, TChunkScratch &w, const char *&start,
               int &separatorsBefore, int skip, TIndexSink &sink) {
    IndexChunkLines<TWideSums>(chunk, lines, to, w, start, separatorsBefore, skip, sink);
}
#endif

__attribute__((flatten)) void ReadLinesPortable(const char *chunk, int lines, const char *to,
                                                TChunkScratch &w, const char *&start,
                                                int &separatorsBefore) {
    ReadLines<FiguresPortable>(chunk, lines, to, w, start, separatorsBefore);
}

#if defined(__x86_64__)
__attribute__((target(MORVANE_WIDE), flatten)) void ReadLinesWide(const char *chunk, int lines,
                                                                  const char *to, TChunkScratch &w,
                                                                  const char *&start,
                                                                  int &separatorsBefore) {
    ReadLines<FiguresWide>(chunk, lines, to, w, start, separatorsBefore);
}
#endif

// Both stages, for the processor at hand or for any.
struct TStages {
    FindEndsFn findEnds;
    ReadLinesFn readLines;
    IndexLinesFn indexLines;
};

TStages Stages(TClassifier classifier) {
#if defined(__x86_64__)
    static const bool wide =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
        __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("vpclmulqdq") &&
        __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("bmi2");
    if (classifier == TClassifier::Best && wide)
        return {FindEndsWide, ReadLinesWide, IndexLinesWide};
#endif
    (void)classifier;
    return {FindEndsPortable, ReadLinesPortable, IndexLinesPortable};
}

// The lines of the program's own writing hold no blanks outside quotes and quote only whole
// fields, doubling the quotes inside. For such a line the field separators are the commas outside
// quotes, found for a whole chunk at once; whatever breaks those rules sends its line to the
// field-by-field reader.
template <typename OnChunk, typename OnLast>
void ScanChunks(const char *from, const char *to, bool &header, TStages stages, OnChunk &&onChunk,
                OnLast &&onLast) {
    const auto scratch = std::make_unique_for_overwrite<TChunkScratch>();
    TChunkScratch &w = *scratch;
    TBlockCarry carry;
    int separatorCount = 0;
    int lineSeparators = 0; // where the current line's begin
    const char *lineStart = from;
    const char *chunk = from;
    for (; chunk < to; chunk += kChunkBytes) {
        if (chunk != from) {
            const int keep = std::min(separatorCount - lineSeparators, 9);
            for (int j = 0; j < keep; ++j) {
                int moved = w.separators[lineSeparators + j] - kChunkBytes;
                if (moved < std::numeric_limits<qint16>::min()) {
                    // A line of more than 32 KiB: the field-by-field reader takes it.
                    moved = std::numeric_limits<qint16>::min();
                    carry.bad = true;
                }
                w.separators[j] = static_cast<qint16>(moved);
            }
            separatorCount = keep;
            lineSeparators = 0;
        }
        const int blocks = static_cast<int>(std::min<qint64>(kChunkBlocks, (to - chunk + 63) / 64));
        const int lines = stages.findEnds(chunk, blocks, to, w, separatorCount, carry);
        onChunk(chunk, lines, w, lineStart, lineSeparators);
    }
    if (lineStart < to && !header) {
        const char *const last = chunk - kChunkBytes;
        const TLineFields fields{lineStart, to, last, w.separators + lineSeparators,
                                 std::min(separatorCount - lineSeparators, 9)};
        // A quote still open at the end of the file took the rest of the line.
        const bool quick = !carry.bad && carry.inside == 0;
        onLast(lineStart, to, quick ? fields.Figures() : SlowFigures(lineStart, to), quick);
    }
}

template <typename OnLine>
void Scan(const char *base, const char *from, const char *to, bool header, TStages stages,
          qint64 &headerEnd, OnLine &&onLine) {
    ScanChunks(
        from, to, header, stages,
        [&](const char *chunk, int lines, TChunkScratch &w, const char *&lineStart,
            int &lineSeparators) {
            stages.readLines(chunk, lines, to, w, lineStart, lineSeparators);
            int j = 0;
            if (header && lines > 0) {
                header = false;
                headerEnd = (lines > 1 ? w.starts[1] : lineStart) - base;
                j = 1;
            }
            for (; j < lines; ++j) {
                const char *const start = w.starts[j];
                const char *const end = chunk + w.endAt[j];
                const bool quick = !w.endBad[j];
                onLine(start, end, quick ? w.figures[j] : SlowFigures(start, end), quick);
            }
        },
        onLine);
}

} // namespace

void IndexLines(const char *base, const char *from, const char *to, bool header, TIndexPart &part) {
    const TStages stages = Stages(TClassifier::Best);
    const size_t before = part.starts.size();
    TIndexSink sink{&part.starts, base};
    TRowTotals totals;
    const auto add = [&](const TLineFigures &f) {
        totals.seconds += f.duration;
        totals.units += f.hasUnits ? f.units : 0;
        totals.feeCents += f.hasUnits ? f.feeCents : 0;
    };
    ScanChunks(
        from, to, header, stages,
        [&](const char *chunk, int lines, TChunkScratch &w, const char *&lineStart,
            int &lineSeparators) {
            int skip = 0;
            if (header && lines > 0) {
                header = false;
                skip = 1;
            }
            part.starts.Room(static_cast<size_t>(lines));
            stages.indexLines(chunk, lines, to, w, lineStart, lineSeparators, skip, sink);
            part.starts.Commit(static_cast<size_t>(sink.rows));
            // The header ends where the next line starts: the chunk's first row, or the next
            // chunk's.
            if (skip != 0)
                part.headerEnd = sink.rows > 0 ? part.starts[part.starts.size() - size_t(sink.rows)]
                                               : lineStart - base;
            part.carefulRows += sink.careful;
            for (int k = 0; k < sink.careful; ++k)
                add(SlowFigures(w.starts[k], w.carefulEnds[k]));
        },
        [&](const char *start, const char *, const TLineFigures &f, bool quick) {
            part.starts.push_back(start - base);
            part.carefulRows += quick ? 0 : 1;
            add(f);
        });
    totals.seconds += sink.seconds;
    totals.units += sink.units;
    totals.feeCents += sink.feeCents;
    totals.entries = static_cast<qint64>(part.starts.size() - before);
    part.totals.Add(totals);
    // The last row's figures once more, rather than keeping every row's on the way.
    if (part.starts.size() > before) {
        qint64 unused = -1;
        Scan(base, base + part.starts.back(), to, false, stages, unused,
             [&part](const char *, const char *, const TLineFigures &f, bool) {
                 part.last = f.Record();
             });
    }
}

void ForEachLine(
    const char *data, qsizetype size, TClassifier classifier,
    const std::function<void(qsizetype, qsizetype, const TRecordFigures &, bool)> &each) {
    qint64 headerEnd = -1;
    Scan(data, data, data + size, false, Stages(classifier), headerEnd,
         [&](const char *start, const char *end, const TLineFigures &f, bool quick) {
             each(start - data, end - start, f.Record(), quick);
         });
}

} // namespace morvane::linescan
