#include "session/Display.h"

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

const QString kGap = QStringLiteral("    ");

// A dialog's owner may itself be owned; a loop of owners must not hang the tick.
constexpr int kMaxOwnerDepth = 32;

} // namespace

TDisplay::TDisplay(TMainWindowModel &model, const TFormatSettings &formats, ISoundPlayer &sound,
                   ICaptionShell &shell)
    : model_(model), formats_(formats), sound_(sound), shell_(shell) {}

qint64 TDisplay::WholeSeconds(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    return std::llround(std::fabs(seconds) * 1000.0) / 1000;
}

void TDisplay::SessionStarted(const TAlertSettings &settings) {
    timeSoundSecond_ = -1;
    keptVolume_.reset();
    model_.LblVolume.clear();
    model_.LblVolumeUnit.clear();
    for (const int choice : {settings.CbxSound1, settings.CbxSound2, settings.CbxSound3,
                             settings.CbxSound4, settings.CbxSound5}) {
        if (choice != 0) {
            sound_.Prepare();
            return;
        }
    }
}

void TDisplay::UpdateDisplay(const TDisplayFigures &figures, const TAlertSettings &settings,
                             bool &feeAlertGiven) {
    const bool byUnits = figures.cycleSeconds != 1;
    const qint64 online = WholeSeconds(std::max(0.0, figures.elapsedSeconds));
    const qint64 left = WholeSeconds(figures.secondsLeft);

    model_.LblZeit = formats_.DurationText(online);
    if (byUnits) {
        model_.LblCountDown = formats_.CountDownText(left);
        // Units and fees change once a unit, not every tick: their texts are kept.
        if (keptUnits_ != figures.units) {
            keptUnits_ = figures.units;
            keptUnitsText_ = QString::number(figures.units);
        }
        model_.LblEinheiten = keptUnitsText_;
    }
    if (keptFees_ != figures.fees) {
        keptFees_ = figures.fees;
        keptFeesText_ = formats_.FormatFixed(figures.fees, 2);
    }
    model_.LblBetrag = keptFeesText_;
    // The volume changes with every packet, its text with a tenth of a megabyte or so.
    if (figures.volumeBytes && keptVolume_ != figures.volumeBytes) {
        keptVolume_ = figures.volumeBytes;
        keptVolumeText_ = VolumeText(*figures.volumeBytes, formats_.decimalSeparator);
        keptShortVolume_ = ShortVolumeText(*figures.volumeBytes, formats_.decimalSeparator);
    }
    model_.LblVolume = figures.volumeBytes ? keptShortVolume_.figure : QString();
    model_.LblVolumeUnit = figures.volumeBytes ? keptShortVolume_.unit : QString();
    model_.volumeInPlaceOfUnits = settings.ChkVolumeDisplay;

    if (thresholdText_ != settings.EdtSoundFee) {
        thresholdText_ = settings.EdtSoundFee;
        threshold_ = formats_.ParseFeeThreshold(settings.EdtSoundFee);
    }
    if (!feeAlertGiven && threshold_ &&
        (figures.fees + 0.009) * 10000.0 >= std::round(*threshold_ * 10000.0)) {
        feeAlertGiven = true;
        PlayAlertSound(TAlertEvent::Fee, settings);
    }

    if (online < timeSoundSecond_) timeSoundSecond_ = -1; // a new session
    const qint64 soundAt = qint64(settings.UdCtH) * 3600 + settings.UdCtM * 60 + settings.UdCtS;
    if (online == soundAt && timeSoundSecond_ != online) {
        timeSoundSecond_ = online;
        PlayAlertSound(TAlertEvent::TimeOnline, settings);
    }

    if (byUnits) {
        const qint64 minutes = left / 60 % 60;
        const qint64 seconds = left % 60;
        if (minutes != 0 || settings.UdWarnZeit < seconds) {
            model_.LblCountDownRed = false;
        } else if (!model_.LblCountDownRed) {
            model_.LblCountDownRed = true;
            model_.Commit();
            PlayAlertSound(TAlertEvent::UnitEnd, settings);
        }
    }

    const QString sep = QStringLiteral(" / ");
    if (settings.RadTitleLong && byUnits) {
        model_.trayToolTip = model_.LblEinheiten + QStringLiteral(" TE / ") + model_.LblBetrag +
                             sep + model_.LblZeit + sep + model_.LblCountDown;
    } else {
        model_.trayToolTip = model_.LblBetrag + sep + model_.LblZeit;
    }
    if (figures.volumeBytes) model_.trayToolTip += sep + keptVolumeText_;

    // The caption keeps the figures alone; the tooltip tells why the fees stand still.
    const QString captionFigures = model_.trayToolTip;
    if (figures.capped) model_.trayToolTip += Shown(kMaximumReached);

    if (settings.ChkWindowDisplay) {
        ShowInForegroundCaption(captionFigures);
    } else if (captionWindow_ != 0 && focusedWindow_ != 0) {
        // Switched off during the session: the caption keeps its last figures, but the window
        // need not be watched any more. Its owner is looked up again if the option comes back.
        shell_.Release(captionWindow_);
        focusedWindow_ = 0;
        captionText_.clear();
    }
}

void TDisplay::PlayAlertSound(TAlertEvent event, const TAlertSettings &settings) {
    int choice = 0;
    QString file;
    switch (event) {
    case TAlertEvent::UnitEnd:
        choice = settings.CbxSound1;
        file = settings.EdtSound;
        break;
    case TAlertEvent::Login:
        choice = settings.CbxSound2;
        file = settings.EdtSound2;
        break;
    case TAlertEvent::Fee:
        choice = settings.CbxSound3;
        file = settings.EdtSound3;
        break;
    case TAlertEvent::TimeOnline:
        choice = settings.CbxSound4;
        file = settings.EdtSound4;
        break;
    case TAlertEvent::Disconnect:
        choice = settings.CbxSound5;
        file = settings.EdtSound5;
        break;
    }
    if (choice == 1) {
        sound_.Beep();
    } else if (choice == 2) {
        ISoundPlayer *sound = &sound_;
        if (file.trimmed().isEmpty() || !sound_.PlayWave(file, [sound] { sound->Beep(); }))
            sound_.Beep();
    }
}

void TDisplay::ShowInForegroundCaption(const QString &text) {
    const WindowHandle focused = shell_.ForegroundWindow();
    WindowHandle w = focused;
    if (focused != 0 && focused == focusedWindow_) {
        // The same window as the tick before: its owner is the same too.
        w = captionWindow_;
    } else {
        for (int depth = 0; w != 0 && depth < kMaxOwnerDepth; ++depth) {
            const WindowHandle owner = shell_.Owner(w);
            if (owner == 0 || owner == w) break;
            w = owner;
        }
        if (w != 0 && shell_.IsOwnWindow(w)) w = 0;
    }
    if (w != captionWindow_) RestoreForegroundCaption();
    focusedWindow_ = focused;
    captionWindow_ = w;
    if (w == 0) return;
    // The same figures in the same window: nothing to read or write (two ticks in one second,
    // or figures that stand still).
    if (text == captionText_) return;

    const std::optional<QString> caption = shell_.Caption(w);
    if (!caption) return;
    const qsizetype gap = caption->indexOf(kGap);
    const QString rest = gap >= 0 ? caption->mid(gap + kGap.size()) : *caption;
    const QString written = text + kGap + rest;
    if (written == *caption || shell_.SetCaption(w, written)) captionText_ = text;
}

void TDisplay::RestoreForegroundCaption() {
    const WindowHandle w = captionWindow_;
    // Restored once only: a second restore would cut a caption this program never wrote.
    captionWindow_ = 0;
    captionText_.clear();
    focusedWindow_ = 0;
    if (w == 0) return;
    const std::optional<QString> caption = shell_.Caption(w);
    if (caption) {
        const qsizetype gap = caption->indexOf(kGap);
        if (gap >= 0) shell_.SetCaption(w, caption->mid(gap + kGap.size()));
    }
    shell_.Release(w);
}

} // namespace morvane
