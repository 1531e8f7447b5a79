// The simulated service's state file: any bytes are a state or "not a state file"; a state that
// reads writes the same file again.
#include "FuzzCheck.h"
#include "dialup/SimDialupStore.h"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray json(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Result<TSimState> state = TSimState::FromJson(json);
    if (!state) return 0;
    const QByteArray written = state.value().ToJson();
    const Result<TSimState> again = TSimState::FromJson(written);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.value().ToJson() == written);
    for (const TSimConnection &c : state.value().connections) {
        (void)c.StatusAt(0);
        (void)c.StateText(c.readyAtMs);
    }
    return 0;
}
