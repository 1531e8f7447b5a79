#pragma once

#include "log/LogPrintLayout.h"
#include "log/LogViewerHost.h"
#include "log/RowDeletion.h"
#include "log/RowRanges.h"
#include "log/ViewedLog.h"
#include "log/ViewedVolumes.h"
#include "platform/RegionalFormats.h"

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace morvane {

class IClock;
class IDialogs;
class IProcessLauncher;
class TProgramFolder;

// The log viewer's logic: which log it shows, which rows are marked, the summary of the marked
// rows, and the commands of its tool bar and menus. TFrmLog renders the state below (controls
// named as the window names them) and forwards the user's actions.
class TLogViewer {
  public:
    static constexpr int kColumns = 10;
    static const QString kDeleteQuestion;
    static const QString kRowsNotDeleted;
    static const QString kLogNotDeleted;
    static const QString kCreateError;
    static const QString kOthersText;
    static const std::array<const char *, kColumns> kCaptions;
    static const std::array<int, kColumns> kDefaultWidths;
    static constexpr QSize kDefaultSize{581, 351};

    TLogViewer(ILogViewerHost &host, const TProgramFolder &folder, const TFormatSettings &formats,
               const IClock &clock, IDialogs &dialogs, INewLogPrompt &newLogPrompt,
               IProcessLauncher &launcher);

    // --- state shown by the window ---
    bool BtnLoeschEnabled = true;
    bool BtnNewLogfileEnabled = true;
    bool BtnChangeLogEnabled = false;
    bool BtnStartOAEnabled = false;
    bool BtnDruckenEnabled = true;
    bool BtnClipBrdEnabled = true;
    QStringList LogFilesMenu;
    QDate EdtDatumVon;
    QDate EdtDatumBis;
    QString EdtDauer, EdtEinheiten, EdtDM, EdtEintraege, EdtDDauer, EdtDEinheiten, EdtDDM;
    QString EdtTOnlineVerbr;
    // The marked rows' data volumes, summed and averaged over the rows that have one; shown
    // while the log has a companion file.
    QString EdtReceived, EdtSent, EdtDReceived, EdtDSent;
    // Window size and column widths (LoadLayout).
    QSize windowSize = kDefaultSize;
    std::array<int, kColumns> columnWidths = kDefaultWidths;
    // Which widths came from the settings file; the others are the window's to fit.
    std::array<bool, kColumns> columnWidthStored{};

    const TViewedLog &viewedLog() const { return log_; }
    // The log has a companion file of volumes: "Received" and "Sent" follow the ten columns.
    static const std::array<const char *, 2> kVolumeCaptions;
    bool HasVolumes() const { return volumes_.Exists(); }
    const TViewedVolumes &viewedVolumes() const { return volumes_; }
    int ColumnCount() const { return HasVolumes() ? kColumns + 2 : kColumns; }
    // The list's text of a cell, the volume columns included.
    QString CellText(int column, int row, qsizetype maxChars = -1) const;
    const TRowRanges &marked() const { return marked_; }
    const TFormatSettings &formats() const { return formats_; }

    // --- what the window does for the logic ---
    // The summary, the buttons or the pickers changed.
    std::function<void()> changed;
    // The rows are about to be replaced, and have been.
    std::function<void()> rowsAboutToChange;
    std::function<void()> rowsChanged;
    // The marks were set by the logic: select exactly these rows.
    std::function<void()> marksChanged;
    // Scroll the list to its last row, in the layout of the rows just set.
    std::function<void()> scrollToEnd;
    // Long work starts (true) and ends (false): the hourglass.
    std::function<void(bool)> busy;
    // The viewer must close.
    std::function<void()> closeRequested;

    // --- opening ---
    void FormCreate();
    void FormShow();
    // The message posted at the show: load the list.
    void LoadList();

    // --- marking ---
    void MarkRows(int first, int last);
    void UpdateSummary();
    // The window's selection, after the user changed it (no summary yet).
    void SetSelection(TRowRanges ranges);
    void LvClick();
    void TmrTimer();
    void BtnAllesMarkClick();
    void BtnAktMonatClick();
    void BtnAbrZeitrClick();
    void BtnMarkWeekClick();
    void BtnMarkDayClick();
    void BtnAnalyzerClick();
    // A picker changed or lost the focus.
    void EdtDatumChange(const QDate &from, const QDate &to);

    // --- the log menu and the tool bar ---
    void BtnLoeschClick();
    void ChangeLogClick(const QString &name);
    void BtnNewLogfileClick();
    void BtnStartOAClick();
    void SaveLayout(const QSize &size, const std::array<int, kColumns> &widths) const;

    // --- handing the marked rows on ---
    QString ClipboardText() const;
    // translated: for a printout, in the windows' language; the export takes it in English.
    TPrintContent PrintContent(bool translated = false) const;
    // The fault injection point of the deletion, for tests.
    TRewriteIo rewriteIo = TRewriteIo::System();

  private:
    void LoadLayout();
    void UpdateVolumeSummary();
    QDate Today() const;
    // The file of the log named so, found as the lists of logs find it; name becomes the listed
    // name. A log that does not exist gets the name with ".mvl".
    QString LogPath(QString &name) const;
    void Notify(const std::function<void()> &f) const {
        if (f) f();
    }

    ILogViewerHost &host_;
    const TProgramFolder &folder_;
    TFormatSettings formats_;
    const IClock &clock_;
    IDialogs &dialogs_;
    INewLogPrompt &newLogPrompt_;
    IProcessLauncher &launcher_;

    QString path_;
    TViewedLog log_;
    TViewedVolumes volumes_;
    TRowRanges marked_;
    TRowTotals totals_;
};

// An average printed in four characters: as shown when it fits, else rounded to the decimals
// that fit (10.3333333333333 prints as 10.3, 123.45 as 123).
QString FitAverage(const QString &shown, double value, const TFormatSettings &formats);

} // namespace morvane
