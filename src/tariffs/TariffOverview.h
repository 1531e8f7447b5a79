#pragma once

#include "tariffs/TariffChart.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace morvane {

class IClock;
class IDialogs;
class TTariffCatalogue;
struct TFormatSettings;

// The logic of the tariff overview (TFrmTarif): the list of tariffs, the shown tariff's rows and
// flags, the day and view chosen. The window draws Chart() and renders the members named after
// its controls.
class TTariffOverview {
  public:
    // What the overview reads from the program's settings.
    struct Settings {
        int view = 1;         // DarstArt, the view remembered from the last time
        QString manualTariff; // the tariff for manual connections
        bool isdn = false;    // connection type "ISDN" rather than "Analogue"
    };

    TTariffOverview(const TTariffCatalogue &catalogue, IDialogs &dialogs, const IClock &clock,
                    const TFormatSettings &formats);

    // Opens the editor on a tariff name (its overview button disabled) and gives the name of
    // the tariff it showed last; unset: the overview's editor button is disabled.
    std::function<QString(const QString &)> showEditor;

    // Creation: the remembered view, the list with the tariff for manual connections selected
    // (else the first), the tariff loaded, and the weekend's day class on Saturdays, Sundays and
    // the calendar's holidays.
    // holidays is the calendar setting (Konfiguration/Feiertage): a holiday is a weekend day too.
    void Create(const Settings &settings, const QString &holidays = {});
    // An opener's choice: the entry equal to name, else the first; then the tariff is loaded.
    void Open(const QString &name);

    const QStringList &CbxNames() const { return names_; }
    int CbxNamesIndex() const { return selected_; }
    QString SelectedName() const;
    int RadTarif() const { return day_; }
    int RadDarstellung() const { return view_; }
    const QString &LblBemerk() const { return remarks_; }
    const TChartInput &ChartInput() const { return input_; }
    // The chart for a paint box of that size.
    TChart Chart(int width, int height) const;
    // The time line of the last painting.
    TClockMarker ClockMarker(int width) const;

    void CbxNamesChange(int index);
    void SetRadTarif(int index);
    void SetRadDarstellung(int index);
    // The up-down: up selects the entry before, down the entry after.
    void UdProvClick(bool up);
    void BtnEditorClick();

    // The tariff-loading step: rows, flags and remark of the selected entry. A row that cannot
    // be drawn is reported here, once for the tariff, never on a repaint.
    void LoadTariff();

  private:
    const TTariffCatalogue &catalogue_;
    IDialogs &dialogs_;
    const IClock &clock_;
    const TFormatSettings &formats_;

    QStringList names_;
    int selected_ = -1;
    int day_ = 0;
    int view_ = 1;
    QString remarks_;
    TChartInput input_;
    QSet<QString> reported_; // tariff and row of each bad row reported while the window is open
};

} // namespace morvane
