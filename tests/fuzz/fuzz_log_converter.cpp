// The converter of logs of the older layout: any text converts, and converting twice changes
// nothing more than converting once.
#include "FuzzCheck.h"
#include "log/LogConverter.h"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray once = ConvertOldLogText(text);
    FUZZ_CHECK(ConvertOldLogText(once) == once);
    return 0;
}
