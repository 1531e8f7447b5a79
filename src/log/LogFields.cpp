/*
 * Copies what ForEachField finds into a caller's array, and turns a raw field into its own value
 * bytes.
 */
#include "log/LogFields.h"

namespace morvane::logfields {

QByteArray RawField::Value() const {
    if (!hasDoubledQuotes) return QByteArray(begin, end - begin);
    QByteArray out;
    out.reserve(end - begin);
    for (const char *p = begin; p < end; ++p) {
        out.append(*p);
        // Skips the second quote of a pair: a""b gives a"b.
        if (*p == '"' && p + 1 < end && p[1] == '"') ++p;
    }
    return out;
}

int Split(QByteArrayView line, RawField *out, int maxFields) {
    if (maxFields <= 0) return 0;
    return ForEachField(line, [&](int i, const RawField &f) {
        out[i] = f;
        return i + 1 < maxFields;
    });
}

} // namespace morvane::logfields
