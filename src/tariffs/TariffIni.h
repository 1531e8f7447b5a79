#pragma once

#include "platform/ProfileFile.h"
#include "tariffs/TariffFile.h"

namespace morvane {

// A tariff as the INI document of its file holds it: the key=value pairs of section Tarife in
// file order (the first of equal keys, empty values left out) and the Allgemein values with
// their defaults.
TTariffFile TariffFromDocument(const TProfileDocument &document);

// Section Tarife anew, one key per row from "0" upward, and Freiminuten, Einmalig and Bemerkung
// in Allgemein; everything else in the document stays as it was.
void WriteTariffToDocument(TProfileDocument &document, const TTariffFile &tariff);

} // namespace morvane
