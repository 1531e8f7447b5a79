#pragma once

#include <QString>

#include <functional>

namespace morvane {

class IClock;
class IDialogs;
class TTariffCatalogue;
struct TFormatSettings;

// What the tariff editor and the overview need from the program, filled by whoever wires the
// windows: the catalogue, the dialogs and formats, and the settings they read and write.
struct TTariffWindowContext {
    const TTariffCatalogue *catalogue = nullptr;
    IDialogs *dialogs = nullptr;
    const IClock *clock = nullptr;
    const TFormatSettings *formats = nullptr;
    // The settings file; the editor keeps its size there while keepWindowSize() holds (the log
    // is available).
    QString settingsFile;
    std::function<bool()> keepWindowSize;
    // The overview's remembered view (DarstArt), read at creation and written when it closes.
    std::function<int()> chartView;
    std::function<void(int)> setChartView;
    // The tariff for manual connections, and whether the connection type is "ISDN".
    std::function<QString()> manualTariff;
    std::function<bool()> isdn;
    // The holiday calendar setting (Konfiguration/Feiertage).
    std::function<QString()> holidays;
};

} // namespace morvane
