/*
 * Holds the working values and keeps the enabled states that depend on them in line. A setter
 * limits its input where a range applies, stores it, and goes on to the handler and the signal
 * only if the value really changed. Handlers run before the value's own signal, so a listener
 * already finds the new enabled states. Because an unchanged value skips its handler, the handlers
 * can also be called directly, as loading does.
 */
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

// The result tells the setters whether to go on. This also ends loops between a control and its
// value: writing back the same value emits nothing.
template <typename T> bool Assign(T &field, const T &value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

// Rows 1 and 2 start with the default sound and the others with none, the same as the defaults
// used in loading.
TSettings::TSettings(QObject *parent) : QObject(parent) {
    rows_[0].choice = kDefaultSound;
    rows_[1].choice = kDefaultSound;
}

// Turns a row number into an array index. Numbers outside 1 to 5 land on the nearest row, so 0
// gives index 0 and 9 gives index 4.
int TSettings::Row(int row) { return std::clamp(row, 1, kSoundRows) - 1; }

// One signal serves all enabled states and does not say which one changed, so a listener has to
// read them all again.
void TSettings::SetEnabled(bool &state, bool value) {
    if (Assign(state, value)) Q_EMIT EnabledStatesChanged();
}

void TSettings::SetChkImmerVorne(bool on) {
    if (Assign(ChkImmerVorne_, on)) Q_EMIT ChkImmerVorneChanged(on);
}

void TSettings::SetChkMinimiert(bool on) {
    if (Assign(ChkMinimiert_, on)) Q_EMIT ChkMinimiertChanged(on);
}

void TSettings::SetChkJump(bool on) {
    if (Assign(ChkJump_, on)) Q_EMIT ChkJumpChanged(on);
}

void TSettings::SetChkWindowDisplay(bool on) {
    if (!Assign(ChkWindowDisplay_, on)) return;
    ChkWindowDisplayClick();
    Q_EMIT ChkWindowDisplayChanged(on);
}

void TSettings::ChkWindowDisplayClick() { SetEnabled(RadTitleEnabled_, ChkWindowDisplay_); }

void TSettings::SetRadTitleLong(bool on) {
    if (Assign(RadTitleLong_, on)) Q_EMIT RadTitleLongChanged(on);
}

void TSettings::SetChkRequestName(bool on) {
    if (Assign(ChkRequestName_, on)) Q_EMIT ChkRequestNameChanged(on);
}

void TSettings::SetChkAusblenden(bool on) {
    if (Assign(ChkAusblenden_, on)) Q_EMIT ChkAusblendenChanged(on);
}

void TSettings::SetChkVolumeDisplay(bool on) {
    if (Assign(ChkVolumeDisplay_, on)) Q_EMIT ChkVolumeDisplayChanged(on);
}

void TSettings::SetRadAnalog(bool on) {
    if (Assign(RadAnalog_, on)) Q_EMIT RadAnalogChanged(on);
}

void TSettings::SetEdtAnalyzer(const QString &path) {
    if (Assign(EdtAnalyzer_, path)) Q_EMIT EdtAnalyzerChanged(path);
}

void TSettings::SetCbxFeiertage(const QString &value) {
    if (Assign(CbxFeiertage_, value)) Q_EMIT CbxFeiertageChanged(value);
}

void TSettings::SetCbxSprache(const QString &value) {
    if (Assign(CbxSprache_, value)) Q_EMIT CbxSpracheChanged(value);
}

void TSettings::FillCbxTarifMan(const QStringList &tariffs, const QString &name) {
    CbxTarifManItems_ = tariffs;
    SetCbxTarifMan(name);
}

// Stores the list's own spelling, not the caller's. name may refer to CbxTarifMan_ itself, as it
// does when the dialog refills the list, so it must not be read after the Assign below.
void TSettings::SetCbxTarifMan(const QString &name) {
    QString selected;
    for (const QString &item : CbxTarifManItems_) {
        if (item.compare(name, Qt::CaseInsensitive) == 0) {
            selected = item;
            break;
        }
    }
    if (Assign(CbxTarifMan_, selected)) Q_EMIT CbxTarifManChanged(selected);
}

// The signal carries the limited value: 150 is stored and announced as 100.
void TSettings::SetUdWarnZeit(int seconds) {
    if (Assign(UdWarnZeit_, std::clamp(seconds, 0, 100))) Q_EMIT UdWarnZeitChanged(UdWarnZeit_);
}

void TSettings::SetEdtSoundFee(const QString &text) {
    if (Assign(EdtSoundFee_, text)) Q_EMIT EdtSoundFeeChanged(text);
}

void TSettings::SetUdCtH(int hours) {
    if (Assign(UdCtH_, std::clamp(hours, 0, 1000))) Q_EMIT SoundCtTimeChanged(SoundCtSeconds());
}

void TSettings::SetUdCtM(int minutes) {
    if (Assign(UdCtM_, std::clamp(minutes, 0, 59))) Q_EMIT SoundCtTimeChanged(SoundCtSeconds());
}

void TSettings::SetUdCtS(int seconds) {
    if (Assign(UdCtS_, std::clamp(seconds, 0, 100))) Q_EMIT SoundCtTimeChanged(SoundCtSeconds());
}

// Each part that changes emits its own signal with the total so far. Going from 1 h to 1800 s
// announces 0 first and 1800 after it. Hours above 1000 are cut while the rest stays: 3606000 s
// becomes 1000 h 40 m.
void TSettings::SetSoundCtTime(int seconds) {
    seconds = std::max(0, seconds);
    SetUdCtH(seconds / 3600);
    SetUdCtM(seconds % 3600 / 60);
    SetUdCtS(seconds % 60);
}

void TSettings::SetCbxSound(int row, int choice) {
    // A position outside the list selects nothing, as in a drop-down list.
    if (choice < kNoSound || choice > kSoundFile) choice = -1;
    if (!Assign(rows_[Row(row)].choice, choice)) return;
    CbxSoundChange(row);
    Q_EMIT CbxSoundChanged(std::clamp(row, 1, kSoundRows), choice);
}

// Looks at the choice alone. For rows 2 and 5 ChkAutomatikClick sets the same state, so whichever
// ran last decides.
void TSettings::CbxSoundChange(int row) {
    SoundRow &r = rows_[Row(row)];
    SetEnabled(r.fileEnabled, r.choice == kSoundFile);
}

void TSettings::SetSoundFile(int row, const QString &path) {
    if (Assign(rows_[Row(row)].file, path))
        Q_EMIT SoundFileChanged(std::clamp(row, 1, kSoundRows), path);
}

void TSettings::SetChkAutomatik(bool on) {
    if (!Assign(ChkAutomatik_, on)) return;
    ChkAutomatikClick();
    Q_EMIT ChkAutomatikChanged(on);
}

// Changes only whether the box can be used; the monitoring value itself stays as it is.
void TSettings::SetChkAutomatikEnabled(bool enabled) { SetEnabled(ChkAutomatikEnabled_, enabled); }

void TSettings::ChkAutomatikClick() {
    const bool on = ChkAutomatik_;
    SetEnabled(MonitoringControlsEnabled_, on);
    // The login and disconnect rows belong to monitoring, whatever their sound choice.
    for (int row : {2, 5}) {
        SetEnabled(rows_[Row(row)].choiceEnabled, on);
        SetEnabled(rows_[Row(row)].fileEnabled, on);
    }
    // The redial rule also depends on monitoring, so it has to run again here.
    ChkRedialClick();
    Q_EMIT MonitoringRuleRan();
}

void TSettings::SetChkAutoMaxMin(bool on) {
    if (Assign(ChkAutoMaxMin_, on)) Q_EMIT ChkAutoMaxMinChanged(on);
}

void TSettings::SetChkBeenden(bool on) {
    if (Assign(ChkBeenden_, on)) Q_EMIT ChkBeendenChanged(on);
}

void TSettings::SetChkRedial(bool on) {
    if (!Assign(ChkRedial_, on)) return;
    ChkRedialClick();
    Q_EMIT ChkRedialChanged(on);
}

// With monitoring off both controls are disabled. With it on exactly one is enabled: the interval
// while redialing is on, the error box while it is off.
void TSettings::ChkRedialClick() {
    SetEnabled(UdRedialEnabled_, ChkRedial_ && ChkAutomatik_);
    SetEnabled(ChkShowErrorEnabled_, !ChkRedial_ && ChkAutomatik_);
}

void TSettings::SetUdRedial(int seconds) {
    if (Assign(UdRedial_, std::clamp(seconds, 0, 3600))) Q_EMIT UdRedialChanged(UdRedial_);
}

void TSettings::SetChkShowError(bool on) {
    if (Assign(ChkShowError_, on)) Q_EMIT ChkShowErrorChanged(on);
}

bool TSettings::FeeComplete(const QString &text, QChar decimalSeparator, int wholeDigits) {
    // The length is tested first, which keeps the index in range. With two whole digits "05.00"
    // has the required 5 characters and its separator at index 2; "5.00" is too short.
    if (text.size() != wholeDigits + 3 || text[wholeDigits] != decimalSeparator) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == wholeDigits) continue;
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return false;
    }
    return true;
}

int TSettings::FeeWholeDigits(const QString &text, QChar decimalSeparator) {
    // Without a separator indexOf gives -1 and the result is 2; "125.00" gives 3.
    const qsizetype at = text.indexOf(decimalSeparator);
    return int(std::max<qsizetype>(2, at));
}

} // namespace morvane
