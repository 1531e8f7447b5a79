/*
 * Holds the state behind the tariff overview: the sorted names, the selected entry, the day and
 * the view. Create fills the list and has to run before the other steps can find a tariff. Every
 * change of selection, day or view ends in LoadTariff, which reads the tariff's file again and
 * refills input_. Chart then computes from input_ for whatever size is asked, so a repaint does
 * not read the file.
 */
#include "tariffs/TariffOverview.h"

#include "base/Dialogs.h"
#include "base/Shown.h"
#include "platform/Clock.h"
#include "tariffs/Global.h"
#include "tariffs/TariffEditor.h"

#include <QTime>

#include <algorithm>

namespace morvane {

TTariffOverview::TTariffOverview(const TTariffCatalogue &catalogue, IDialogs &dialogs,
                                 const IClock &clock, const TFormatSettings &formats)
    : catalogue_(catalogue), dialogs_(dialogs), clock_(clock), formats_(formats) {}

// An index of -1 gives an empty name, which LoadTariff takes as no tariff.
QString TTariffOverview::SelectedName() const {
    return selected_ >= 0 && selected_ < names_.size() ? names_[selected_] : QString();
}

void TTariffOverview::Create(const Settings &settings, const QString &holidays) {
    view_ = std::clamp(settings.view, 0, 2);
    input_.isdn = settings.isdn;
    names_ = catalogue_.ListTariffs();
    // The stable sort keeps names that differ only in case in the catalogue's order.
    std::stable_sort(names_.begin(), names_.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    selected_ = -1;
    if (!names_.isEmpty()) {
        selected_ = 0;
        for (qsizetype i = 0; i < names_.size(); ++i) {
            if (names_[i].compare(settings.manualTariff, Qt::CaseInsensitive) == 0) {
                selected_ = int(i);
                break;
            }
        }
    }
    // A calendar that cannot be read leaves holidays out here; the session start reports it.
    const auto read = catalogue_.ReadHolidays(holidays);
    const THolidayCalendar calendar = read ? read.value() : THolidayCalendar{};
    // The calendar overload is used, so a holiday on a Wednesday also opens with day 1.
    if (DayClassOf(clock_.Now(), calendar) == int(DayClass::weekendHolidays)) day_ = 1;
    LoadTariff();
}

void TTariffOverview::Open(const QString &name) {
    // Of Dup and dup, each is its own tariff; otherwise the name matches without regard to case.
    int found = int(names_.indexOf(name));
    // Runs only when no exact match was found: with Dup and dup listed in that order, "dup"
    // selects the second and "DUP" the first.
    for (qsizetype i = 0; found < 0 && i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) found = int(i);
    }
    if (found < 0 && !names_.isEmpty()) found = 0;
    selected_ = found;
    LoadTariff();
}

// With no selection or a failed read the tariff keeps its defaults, so the previous tariff's rows
// and remark are cleared, not left on display. The isdn flag in input_ is not touched; it comes
// from Create.
void TTariffOverview::LoadTariff() {
    const QString name = SelectedName();
    TTariffFile tariff;
    if (!name.isEmpty()) {
        auto read = catalogue_.ReadTariffFile(name);
        if (read)
            tariff = std::move(read).value();
        else
            dialogs_.Error(Shown(kIniReadError) + QLatin1Char('\n') + read.error());
    }
    input_.rows = tariff.rows;
    input_.steps = tariff.steps;
    input_.cityPlus = tariff.cityPlus;
    input_.tenPlus = tariff.tenPlus;
    input_.dayClass = day_;
    input_.view = static_cast<ChartView>(view_);
    remarks_ = tariff.remarks;

    // This chart is computed only to learn whether a row is bad, and is then dropped.
    const TChart chart = Chart(480, 194);
    if (!chart.badRow) return;
    const QString report = name + QLatin1Char('\n') + *chart.badRow;
    // The key joins tariff and row, so changing day or view does not repeat a message, while the
    // same row text in another tariff is still reported.
    if (reported_.contains(report)) return;
    reported_.insert(report);
    dialogs_.Error(
        QCoreApplication::translate("Morvane", "Tariff %1: the row \"%2\" cannot be drawn.")
            .arg(name, *chart.badRow));
}

TChart TTariffOverview::Chart(int width, int height) const {
    return ComputeChart(input_, width, height, formats_);
}

TClockMarker TTariffOverview::ClockMarker(int width) const {
    const QTime now = TimeOf(clock_.Now());
    return ClockMarkerAt(now.hour(), now.minute(), width);
}

void TTariffOverview::CbxNamesChange(int index) {
    selected_ = (index >= 0 && index < names_.size()) ? index : -1;
    LoadTariff();
}

void TTariffOverview::SetRadTarif(int index) {
    day_ = std::clamp(index, 0, 1);
    LoadTariff();
}

void TTariffOverview::SetRadDarstellung(int index) {
    view_ = std::clamp(index, 0, 2);
    LoadTariff();
}

void TTariffOverview::UdProvClick(bool up) {
    if (up) {
        if (selected_ <= 0) return;
        --selected_;
    } else {
        // With nothing selected, down moves from -1 to entry 0. In an empty list the test is -1 >=
        // -1, so nothing happens.
        if (selected_ >= int(names_.size()) - 1) return;
        ++selected_;
    }
    LoadTariff();
}

void TTariffOverview::BtnEditorClick() {
    if (!showEditor) return;
    // The name is taken before the call because the index may point at another tariff once the
    // list is read again.
    const QString before = SelectedName();
    const QString last = showEditor(before);
    // The list is read again, so that a tariff renamed or removed there does not linger; the
    // tariff the editor showed last is shown, else the one shown before.
    names_ = catalogue_.ListTariffs();
    std::stable_sort(names_.begin(), names_.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    selected_ = -1;
    // The inner loop stops once an entry is selected, so the name from before counts only if the
    // editor's last one is empty or not listed.
    for (const QString &wanted : {last, before}) {
        for (qsizetype i = 0; i < names_.size() && selected_ < 0; ++i) {
            if (!wanted.isEmpty() && names_[i].compare(wanted, Qt::CaseInsensitive) == 0)
                selected_ = int(i);
        }
    }
    // Neither name is left, for instance after a deletion, so the first entry is shown; an empty
    // list stays at -1.
    if (selected_ < 0 && !names_.isEmpty()) selected_ = 0;
    LoadTariff();
}

} // namespace morvane
