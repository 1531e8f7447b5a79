#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace morvane {

// Sound choices of the five sound rows.
enum SoundChoice { kNoSound = 0, kDefaultSound = 1, kSoundFile = 2 };

// The working value of every setting, named after the settings-dialog control that edits it.
// Every other part reads these at the moment it needs them; the settings dialog edits them live.
//
// Setting a value to a new state runs what the control's click or change handler runs and emits
// its signal; setting it to the state it already has runs nothing. The enabled states that the
// handlers compute are values too, so the dialog only has to render them.
class TSettings : public QObject {
    Q_OBJECT
  public:
    explicit TSettings(QObject *parent = nullptr);

    // Sound rows are numbered 1 to 5: unit end, login, fee, time online, disconnect.
    static constexpr int kSoundRows = 5;

    // --- "General" page ---
    bool ChkImmerVorne() const { return ChkImmerVorne_; }
    void SetChkImmerVorne(bool on);
    bool ChkMinimiert() const { return ChkMinimiert_; }
    void SetChkMinimiert(bool on);
    bool ChkJump() const { return ChkJump_; }
    void SetChkJump(bool on);
    bool ChkWindowDisplay() const { return ChkWindowDisplay_; }
    void SetChkWindowDisplay(bool on);
    // The long format; RadTitleShort is its opposite.
    bool RadTitleLong() const { return RadTitleLong_; }
    bool RadTitleShort() const { return !RadTitleLong_; }
    void SetRadTitleLong(bool on);
    bool RadTitleLongEnabled() const { return RadTitleEnabled_; }
    bool RadTitleShortEnabled() const { return RadTitleEnabled_; }
    bool ChkRequestName() const { return ChkRequestName_; }
    void SetChkRequestName(bool on);
    bool ChkAusblenden() const { return ChkAusblenden_; }
    void SetChkAusblenden(bool on);
    // The main window shows a session's data volume in place of its units.
    bool ChkVolumeDisplay() const { return ChkVolumeDisplay_; }
    void SetChkVolumeDisplay(bool on);
    // "Analogue"; RadISDN is its opposite.
    bool RadAnalog() const { return RadAnalog_; }
    bool RadISDN() const { return !RadAnalog_; }
    void SetRadAnalog(bool on);
    const QString &EdtAnalyzer() const { return EdtAnalyzer_; }
    void SetEdtAnalyzer(const QString &path);

    // The holiday calendar (Konfiguration/Feiertage): empty for none, a region code, or
    // "Datei" for the program folder's own file (settings/HolidayChoice.h).
    const QString &CbxFeiertage() const { return CbxFeiertage_; }
    void SetCbxFeiertage(const QString &value);

    // The language of the windows (Konfiguration/Sprache): empty for the desktop's, "en" or "de"
    // (settings/LanguageChoice.h). Read once at start-up, so a change shows from the next start.
    const QString &CbxSprache() const { return CbxSprache_; }
    void SetCbxSprache(const QString &value);

    // The tariff for manual sessions: the list of tariffs and the one selected in it (empty when
    // none is).
    const QStringList &CbxTarifManItems() const { return CbxTarifManItems_; }
    const QString &CbxTarifMan() const { return CbxTarifMan_; }
    // Fills the list and selects the entry equal to name without regard to case, or nothing.
    void FillCbxTarifMan(const QStringList &tariffs, const QString &name);
    // Selects the entry equal to name, or nothing when it is not in the list.
    void SetCbxTarifMan(const QString &name);

    // --- "Sounds" page ---
    int UdWarnZeit() const { return UdWarnZeit_; }
    void SetUdWarnZeit(int seconds); // 0 to 100
    // The fee threshold as the edit shows it, e.g. "05.00".
    const QString &EdtSoundFee() const { return EdtSoundFee_; }
    void SetEdtSoundFee(const QString &text);
    int UdCtH() const { return UdCtH_; }
    int UdCtM() const { return UdCtM_; }
    int UdCtS() const { return UdCtS_; }
    void SetUdCtH(int hours);   // 0 to 1000
    void SetUdCtM(int minutes); // 0 to 59
    void SetUdCtS(int seconds); // 0 to 100
    // hours * 3600 + minutes * 60 + seconds.
    int SoundCtSeconds() const { return UdCtH_ * 3600 + UdCtM_ * 60 + UdCtS_; }
    // Splits a number of seconds into the three up-downs: 3725 shows as 1 h, 2 m, 5 s.
    void SetSoundCtTime(int seconds);

    // The selected position of a row's choice list: a SoundChoice, or -1 for no selection.
    int CbxSound(int row) const { return rows_[Row(row)].choice; }
    void SetCbxSound(int row, int choice);
    int CbxSound1() const { return CbxSound(1); }
    int CbxSound2() const { return CbxSound(2); }
    int CbxSound3() const { return CbxSound(3); }
    int CbxSound4() const { return CbxSound(4); }
    int CbxSound5() const { return CbxSound(5); }
    // A row's wave file (EdtSound, EdtSound2 ... EdtSound5).
    const QString &SoundFile(int row) const { return rows_[Row(row)].file; }
    void SetSoundFile(int row, const QString &path);
    const QString &EdtSound() const { return SoundFile(1); }
    const QString &EdtSound2() const { return SoundFile(2); }
    const QString &EdtSound3() const { return SoundFile(3); }
    const QString &EdtSound4() const { return SoundFile(4); }
    const QString &EdtSound5() const { return SoundFile(5); }
    // Whether a row's choice list and label are enabled (login and disconnect rows follow
    // monitoring), and whether its file edit with the browse and test buttons is.
    bool CbxSoundEnabled(int row) const { return rows_[Row(row)].choiceEnabled; }
    bool EdtSoundEnabled(int row) const { return rows_[Row(row)].fileEnabled; }

    // --- "Connection settings" page ---
    bool ChkAutomatik() const { return ChkAutomatik_; }
    void SetChkAutomatik(bool on);
    // Cleared when the dial-up service cannot list its connections; the stored value is then not
    // read.
    bool ChkAutomatikEnabled() const { return ChkAutomatikEnabled_; }
    void SetChkAutomatikEnabled(bool enabled);
    bool ChkAutoMaxMin() const { return ChkAutoMaxMin_; }
    void SetChkAutoMaxMin(bool on);
    bool ChkBeenden() const { return ChkBeenden_; }
    void SetChkBeenden(bool on);
    bool ChkRedial() const { return ChkRedial_; }
    void SetChkRedial(bool on);
    int UdRedial() const { return UdRedial_; }
    void SetUdRedial(int seconds); // 0 to 3600
    bool ChkShowError() const { return ChkShowError_; }
    void SetChkShowError(bool on);
    // Enabled states of the monitoring rule: the page's other controls, the redial interval and
    // the "Show error messages" box.
    bool MonitoringControlsEnabled() const { return MonitoringControlsEnabled_; }
    bool UdRedialEnabled() const { return UdRedialEnabled_; }
    bool ChkShowErrorEnabled() const { return ChkShowErrorEnabled_; }

    // --- Click and change handling, also run by loading in any case ---
    void ChkWindowDisplayClick();
    void ChkAutomatikClick();
    void ChkRedialClick();
    void CbxSoundChange(int row);

    // --- Values that no dialog control holds ---
    int Ver = -1;             // version of the settings file as read at start-up
    int freeMinutesUsed = 0;  // free minutes already used
    QString freeMinutesMonth; // the month those minutes belong to, "yyyy-MM"
    int includedKBUsed = 0;   // kilobytes of the included data volume already used
    QString includedKBMonth;  // the month they belong to; empty until a tariff included volume
    QDate startDate;          // the day the program was started
    int DarstArt = 0;         // display kind last chosen in the tariff overview

    // Whether a fee threshold text fills the edit's mask: digits (two, or as many as the mask
    // has), the separator, two digits.
    static bool FeeComplete(const QString &text, QChar decimalSeparator, int wholeDigits = 2);
    // The whole digits the edit's mask needs to show a threshold text: two, or more for an
    // amount of 100 or more that a settings file holds.
    static int FeeWholeDigits(const QString &text, QChar decimalSeparator);

  Q_SIGNALS:
    void ChkImmerVorneChanged(bool on);
    void ChkMinimiertChanged(bool on);
    void ChkJumpChanged(bool on);
    void ChkWindowDisplayChanged(bool on);
    void RadTitleLongChanged(bool on);
    void ChkRequestNameChanged(bool on);
    // The main window switches between its two layouts.
    void ChkAusblendenChanged(bool on);
    void ChkVolumeDisplayChanged(bool on);
    void RadAnalogChanged(bool on);
    void EdtAnalyzerChanged(const QString &path);
    void CbxTarifManChanged(const QString &name);
    void CbxFeiertageChanged(const QString &value);
    void CbxSpracheChanged(const QString &value);
    void UdWarnZeitChanged(int seconds);
    void EdtSoundFeeChanged(const QString &text);
    void SoundCtTimeChanged(int seconds);
    void CbxSoundChanged(int row, int choice);
    void SoundFileChanged(int row, const QString &path);
    // Monitoring on or off; the "Connect" menu item follows it.
    void ChkAutomatikChanged(bool on);
    void ChkAutoMaxMinChanged(bool on);
    void ChkBeendenChanged(bool on);
    void ChkRedialChanged(bool on);
    void UdRedialChanged(int seconds);
    void ChkShowErrorChanged(bool on);
    // Any enabled state changed.
    void EnabledStatesChanged();
    // The monitoring rule ran (a click on ChkAutomatik, or loading): the connection page puts its
    // program details in line.
    void MonitoringRuleRan();

  private:
    struct SoundRow {
        int choice = kNoSound;
        QString file;
        bool choiceEnabled = true;
        bool fileEnabled = false;
    };
    static int Row(int row);
    void SetEnabled(bool &state, bool value);

    bool ChkImmerVorne_ = true;
    bool ChkMinimiert_ = false;
    bool ChkJump_ = false;
    bool ChkWindowDisplay_ = true;
    bool RadTitleLong_ = false;
    bool RadTitleEnabled_ = true;
    bool ChkRequestName_ = false;
    bool ChkAusblenden_ = false;
    bool ChkVolumeDisplay_ = false;
    bool RadAnalog_ = true;
    QString EdtAnalyzer_;
    QStringList CbxTarifManItems_;
    QString CbxTarifMan_;
    QString CbxFeiertage_;
    QString CbxSprache_;

    int UdWarnZeit_ = 15;
    QString EdtSoundFee_ = QStringLiteral("05.00");
    int UdCtH_ = 1;
    int UdCtM_ = 0;
    int UdCtS_ = 0;
    std::array<SoundRow, kSoundRows> rows_{};

    bool ChkAutomatik_ = true;
    bool ChkAutomatikEnabled_ = true;
    bool ChkAutoMaxMin_ = false;
    bool ChkBeenden_ = false;
    bool ChkRedial_ = false;
    int UdRedial_ = 30;
    bool ChkShowError_ = true;
    bool MonitoringControlsEnabled_ = true;
    bool UdRedialEnabled_ = false;
    bool ChkShowErrorEnabled_ = true;
};

} // namespace morvane
