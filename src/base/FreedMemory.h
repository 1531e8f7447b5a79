#pragma once

namespace morvane {

// Hands the pages the C library's heap holds free back to the system: it keeps them otherwise,
// so a program at rest would stay as large as it was at its busiest.
void GiveBackFreedMemory();

} // namespace morvane
