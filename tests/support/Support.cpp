// Most fakes are header-only; this file gives the library a translation unit.
#include "support/FakeClock.h"
#include "support/FakeServices.h"
#include "support/MemoryDialupService.h"
#include "support/ScriptedDialogs.h"
