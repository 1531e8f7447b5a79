/*
 * Converts a tariff between its INI document and TTariffFile. Reading takes the rows first,
 * because the unit steps are looked up by the keys of the rows that were kept. Writing replaces
 * the sections of rows and steps but sets single values elsewhere. CityPlus, 10Plus, Mindestbetrag
 * and Hoechstbetrag are read but not written, so they survive a save only if the document passed
 * in already holds them.
 */
#include "tariffs/TariffIni.h"

namespace morvane {

namespace {
const QString kRows = QStringLiteral("Tarife");
const QString kGeneral = QStringLiteral("Allgemein");
const QString kSteps = QStringLiteral("Stufen");
} // namespace

TTariffFile TariffFromDocument(const TProfileDocument &document) {
    TTariffFile tariff;
    QStringList seen;
    for (const TProfileEntry &entry : document.SectionLines(kRows)) {
        // The key is noted before the value is tested, so an empty first entry also hides a later
        // one: "0=" followed by "0=Day;..." gives no row.
        if (seen.contains(entry.key, Qt::CaseInsensitive)) continue;
        seen << entry.key;
        if (entry.value.isEmpty()) continue;
        tariff.rows.append({entry.key, entry.value});
    }
    tariff.freeMinutes = document.ReadInteger(kGeneral, QStringLiteral("Freiminuten"), 0);
    // An empty value counts as missing, as it does for a row.
    tariff.oneOffCost = document.ReadString(kGeneral, QStringLiteral("Einmalig"), QString());
    if (tariff.oneOffCost.isEmpty()) tariff.oneOffCost = QStringLiteral("0");
    tariff.remarks = document.ReadString(kGeneral, QStringLiteral("Bemerkung"), QString());
    tariff.cityPlus = document.ReadBool(kGeneral, QStringLiteral("CityPlus"), false);
    tariff.tenPlus = document.ReadBool(kGeneral, QStringLiteral("10Plus"), false);
    // Steps whose key matches no kept row are not taken over, and the next write into the document
    // drops them with the old section.
    for (const TTariffLine &row : tariff.rows) {
        const QString steps = document.ReadString(kSteps, row.key, QString());
        if (!steps.isEmpty()) tariff.steps.append({row.key, steps});
    }
    tariff.minimumCharge = document.ReadString(kGeneral, QStringLiteral("Mindestbetrag"), {});
    tariff.maximumCharge = document.ReadString(kGeneral, QStringLiteral("Hoechstbetrag"), {});
    tariff.volume = VolumeTariffFromDocument(document);
    tariff.budget = BudgetFromDocument(document);
    return tariff;
}

void WriteTariffToDocument(TProfileDocument &document, const TTariffFile &tariff) {
    // Without erasing first, a tariff cut from five rows to three would keep its old keys 3 and 4.
    // Rows read under keys 2 and 7 come back as 0 and 1.
    document.EraseSection(kRows);
    for (qsizetype i = 0; i < tariff.rows.size(); ++i)
        document.WriteString(kRows, QString::number(i), tariff.rows[i].value);
    document.WriteInteger(kGeneral, QStringLiteral("Freiminuten"), tariff.freeMinutes);
    document.WriteString(kGeneral, QStringLiteral("Einmalig"), tariff.oneOffCost);
    document.WriteString(kGeneral, QStringLiteral("Bemerkung"), tariff.remarks);
    // The steps follow the rows' new keys; a file without steps gets no section.
    if (document.HasSection(kSteps)) document.EraseSection(kSteps);
    // Step keys are written as given, so the caller must already have set them to the rows' new
    // positions: steps of the first row belong under "0", whatever key it was read with.
    for (const TTariffLine &steps : tariff.steps)
        document.WriteString(kSteps, steps.key, steps.value);
    WriteVolumeTariffToDocument(document, tariff.volume);
    if (tariff.budget) WriteBudgetToDocument(document, *tariff.budget);
}

} // namespace morvane
