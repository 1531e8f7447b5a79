// The command line: any arguments (split at NUL bytes) parse into options or errors.
#include "FuzzCheck.h"
#include "mainform/CommandLine.h"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringList args;
    for (const QByteArray &a : bytes.split('\0'))
        args << QString::fromLocal8Bit(a);
    const TCommandLine cl = ParseCommandLine(args);
    FUZZ_CHECK(cl.errors.size() <= args.size());
    (void)UsageText(args.value(0));
    return 0;
}
