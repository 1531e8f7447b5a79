#pragma once

#include "base/Shown.h"
#include "platform/ForegroundCaption.h"
#include "platform/RegionalFormats.h"
#include "platform/Sound.h"
#include "platform/VolumeText.h"
#include "session/MainWindowModel.h"

#include <QString>

#include <optional>

namespace morvane {

// The cost engine's figures of one tick, as the session monitor hands them over.
struct TDisplayFigures {
    double elapsedSeconds = 0; // time online
    int units = 0;
    double fees = 0;        // currency units
    double secondsLeft = 0; // until the next charge unit begins
    int cycleSeconds = 1;   // 1: charged by the second
    bool capped = false;    // the fees reached the tariff's maximum per connection
    // What the session's connection moved, received and sent; empty without counters.
    std::optional<quint64> volumeBytes;
};

// The settings the display reads, named after the controls that edit them.
struct TAlertSettings {
    int UdWarnZeit = 15;
    QString EdtSoundFee = QStringLiteral("05.00");
    int UdCtH = 1;
    int UdCtM = 0;
    int UdCtS = 0;
    bool RadTitleLong = false;
    bool ChkWindowDisplay = false;
    // The main window shows the data volume in place of the units.
    bool ChkVolumeDisplay = false;
    // Sound choices: 0 no sound, 1 the default sound, 2 the wave file beside it.
    int CbxSound1 = 1;
    int CbxSound2 = 1;
    int CbxSound3 = 0;
    int CbxSound4 = 0;
    int CbxSound5 = 0;
    QString EdtSound;
    QString EdtSound2;
    QString EdtSound3;
    QString EdtSound4;
    QString EdtSound5;
};

enum class TAlertEvent { UnitEnd, Login, Fee, TimeOnline, Disconnect };

// Added to the tooltip while the fees stand at the tariff's maximum per connection.
inline const QString kMaximumReached =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", " (maximum per connection reached)"));

// The running figures in the main window, the tray tooltip and the foreground caption, and the
// sounds that mark the events of a session.
class TDisplay {
  public:
    TDisplay(TMainWindowModel &model, const TFormatSettings &formats, ISoundPlayer &sound,
             ICaptionShell &shell);

    // Once per tick while a session is timed. feeAlertGiven belongs to the session and is set
    // here when the fee sound is given.
    void UpdateDisplay(const TDisplayFigures &figures, const TAlertSettings &settings,
                       bool &feeAlertGiven);
    void PlayAlertSound(TAlertEvent event, const TAlertSettings &settings);
    void ShowInForegroundCaption(const QString &text);
    void RestoreForegroundCaption();
    // A new session begins: its time sound is still to come, and its sounds may follow.
    void SessionStarted(const TAlertSettings &settings);

    WindowHandle captionWindow() const { return captionWindow_; }

    // Whole seconds of a duration; the milliseconds are rounded first so that 3599.9999999
    // counts as the hour it stands for.
    static qint64 WholeSeconds(double seconds);

  private:
    TMainWindowModel &model_;
    TFormatSettings formats_;
    ISoundPlayer &sound_;
    ICaptionShell &shell_;
    WindowHandle captionWindow_ = 0;
    // The figures that captionWindow_ carries now.
    QString captionText_;
    // The window that had the focus at the last tick; captionWindow_ is where that led.
    WindowHandle focusedWindow_ = 0;
    // Second of the time online at which the time sound last played: two ticks can fall into
    // one second, the sound is meant once.
    qint64 timeSoundSecond_ = -1;
    std::optional<int> keptUnits_;
    QString keptUnitsText_;
    std::optional<double> keptFees_;
    QString keptFeesText_;
    std::optional<quint64> keptVolume_;
    QString keptVolumeText_;
    TShortVolume keptShortVolume_;
    // The fee threshold and the text it was read from: read again only when the text changes.
    std::optional<QString> thresholdText_;
    std::optional<double> threshold_;
};

} // namespace morvane
