/*
 * Converts text between Windows-1252 bytes and UTF-16 unit by unit through one shared table,
 * indexed when decoding and searched when encoding, so any bytes decoded and encoded again come
 * back unchanged.
 */
#include "base/Cp1252.h"

#include <array>

namespace morvane {

namespace {
// 0x80..0x9F; 0 marks the five bytes the code page leaves undefined (read as C1 controls).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString FromCp1252(QByteArrayView bytes) {
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the range test below
        // without this cast.
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
            d[i] = QChar(kHigh[b - 0x80]);
        else
            d[i] = QChar(static_cast<char16_t>(b));
    }
    return out;
}

QByteArray ToCp1252(QStringView text) {
    QByteArray out;
    out.resize(text.size());
    char *d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<char>(c);
        } else if (c >= 0x80 && c < 0xA0) {
            // An undefined byte read back keeps its value.
            if (kHigh[c - 0x80] == 0) b = static_cast<char>(c);
        } else {
            // U+2122 is found at k = 25 and gives 0x99. The zero entries cannot match, as c is
            // above 0xFF here.
            for (int k = 0; k < 32; ++k) {
                if (kHigh[k] == c) {
                    b = static_cast<char>(0x80 + k);
                    break;
                }
            }
        }
        d[i] = b;
    }
    return out;
}

} // namespace morvane
