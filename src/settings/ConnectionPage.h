#pragma once

#include "settings/ConnectionSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace morvane {

class ISecretStore;
class TSettings;

// The "Connection settings" page: shows the selected connection's ConnectionSettings and writes
// every edit into it, so the rest of the program sees it at once. The window renders these values
// after Changed() and forwards the user's actions.
//
// The three text edits (user name, password, parameters) are written when they lose the focus.
// What is typed is held as pending until then, and every action that could leave the edit
// without a focus change (another connection, adding or removing a program, closing the dialog
// with Enter) writes it first, so nothing typed is dropped.
class TConnectionPage : public QObject {
    Q_OBJECT
  public:
    // Starting time and window mode of a program, as its fields hold them.
    enum StartPhase { kWhenDialing = 0, kAfterLogin = 1 };
    enum WindowMode { kNormalWindow = 0, kMinimized = 1, kMaximized = 2 };

    // secrets may be null: then no stored password is shown.
    TConnectionPage(TConnectionList &connections, TSettings &settings, ISecretStore *secrets,
                    QObject *parent = nullptr);

    // At every showing of the dialog: the tariff list copied from the manual tariff's list, the
    // log choices ("(Default)" and the logs beside the program), then the first connection.
    void Showing(const QStringList &tariffs, const QStringList &logChoices);

    bool HasConnections() const { return !connections_.isEmpty(); }
    QStringList CbxConnectionsItems() const;
    int CbxConnections() const { return selected_; }
    const QStringList &CbxTarifItems() const { return tariffItems_; }
    const QStringList &CbxLogdateiItems() const { return logItems_; }

    // What the controls show for the selected connection.
    const QString &EdtUserId() const { return userId_; }
    const QString &EdtPassword() const { return password_; }
    int CbxTarif() const { return tariff_; }       // position in the list, -1 for none
    int UdVorlaufZeit() const { return vorlauf_; } // 0 to 100
    int CbxLogdatei() const { return log_; }       // position in the list, -1 for none
    QStringList LbxPrograms() const;
    int LbxProgramsIndex() const { return program_; } // -1 when none is selected
    bool RadConnected() const { return phase_ == kAfterLogin; }
    bool RadDial() const { return phase_ == kWhenDialing; }
    int WindowModeShown() const { return windowMode_; }
    bool ChkCloseApps() const { return closeApps_; }
    // The flag is offered for programs only: a document's program is the desktop's to end.
    bool ChkCloseAppsEnabled() const { return detailsEnabled_ && !document_; }
    // Why the flag is not offered; empty when it is.
    QString ChkCloseAppsHint() const;
    const QString &EdtParameter() const { return parameter_; }
    bool BtnDeleteEnabled() const { return deleteEnabled_; }
    bool ProgramDetailsEnabled() const { return detailsEnabled_; }

    // The user's actions.
    void SelectConnection(int index);
    void TypeUserId(const QString &text);
    void TypePassword(const QString &text);
    void TypeParameter(const QString &text);
    // An edit lost the focus, or the dialog closes with OK: pending text is written.
    void CommitEdits();
    // Cancel: pending text is dropped, so the focus leaving the edit as the dialog hides
    // writes nothing into the settings just put back.
    void DiscardEdits();
    void SelectTariff(int index);
    void SetInitiatingTime(int seconds);
    void SelectLogFile(int index);
    void SelectProgram(int index);
    void SetStartPhase(StartPhase phase);
    void SetWindowMode(WindowMode mode);
    void SetCloseApps(bool on);
    // Appends a program (starts when dialing, normal window, not closed, no parameters) and
    // selects it.
    void AddProgram(const QString &path);
    void DeleteProgram();

  Q_SIGNALS:
    void Changed();

  private:
    TConnectionEntry *Selected();
    QStringList *Fields();
    int ProgramCount() const;
    int ProgramField(int field) const { return kFirstProgram + kProgramFields * program_ + field; }
    void ShowConnection();
    QString ShownPassword(const TConnectionEntry &entry);
    void ShowProgram();
    void WriteProgramField(int field, const QString &value);
    void MonitoringRule();

    TConnectionList &connections_;
    TSettings &settings_;
    ISecretStore *secrets_;
    bool storeSilent_ = false;
    QStringList tariffItems_;
    QStringList logItems_;

    int selected_ = -1;
    QString userId_;
    QString password_;
    // What the password edit showed before typing: an unchanged password is not written.
    QString shownPassword_;
    int tariff_ = -1;
    int vorlauf_ = 0;
    int log_ = -1;
    int program_ = -1;
    int phase_ = kWhenDialing;
    int windowMode_ = kNormalWindow;
    bool closeApps_ = false;
    // The selected program is a document (ChkCloseAppsEnabled).
    bool document_ = false;
    QString parameter_;
    bool deleteEnabled_ = false;
    bool detailsEnabled_ = false;

    bool userPending_ = false;
    bool passwordPending_ = false;
    bool parameterPending_ = false;
};

} // namespace morvane
