#pragma once

#include "log/LogViewer.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QDateEdit;
class QLineEdit;
class QMenu;
class QAction;
class QTableView;
class QToolButton;
class QGroupBox;
class QPrinter;

namespace Ui {
class TFrmLog;
}

namespace morvane {

class IClock;
class IDialogs;
class IProcessLauncher;
class TProgramFolder;
class TLogTableModel;
class TQtNewLogPrompt;

// The log viewer "Logfile": renders TLogViewer and forwards the user's actions to it.
class TFrmLog : public QDialog {
    Q_OBJECT
  public:
    TFrmLog(ILogViewerHost &host, const TProgramFolder &folder, const TFormatSettings &formats,
            const IClock &clock, IDialogs &dialogs, IProcessLauncher &launcher,
            QWidget *parent = nullptr);
    ~TFrmLog() override;

    TLogViewer &Viewer() { return *viewer_; }
    TLogTableModel *Model() const { return model_; }

    // Controls, named as the logic names them.
    QWidget *TbMain = nullptr;
    QToolButton *BtnClose = nullptr;
    QToolButton *BtnChangeLog = nullptr;
    QToolButton *BtnNewLogfile = nullptr;
    QToolButton *BtnMark = nullptr;
    QToolButton *BtnLoesch = nullptr;
    QToolButton *BtnDrucken = nullptr;
    QToolButton *BtnClipBrd = nullptr;
    QToolButton *BtnExport = nullptr;
    QToolButton *BtnStartOA = nullptr;
    QTableView *Lv = nullptr;
    QGroupBox *GrpBox = nullptr;
    QDateEdit *EdtDatumVon = nullptr;
    QDateEdit *EdtDatumBis = nullptr;
    QLineEdit *EdtDauer = nullptr;
    QLineEdit *EdtEinheiten = nullptr;
    QLineEdit *EdtDM = nullptr;
    QLineEdit *EdtEintraege = nullptr;
    QLineEdit *EdtDDauer = nullptr;
    QLineEdit *EdtDEinheiten = nullptr;
    QLineEdit *EdtDDM = nullptr;
    QLineEdit *EdtTOnlineVerbr = nullptr;
    QMenu *MnuMark = nullptr;
    QMenu *LogFilesMenu = nullptr;
    QAction *MnuAll = nullptr;
    QAction *MnuMonth = nullptr;
    QAction *MnuPeriod = nullptr;
    QAction *MnuWeek = nullptr;
    QAction *MnuToday = nullptr;
    QAction *MnuOthers = nullptr;
    QTimer Tmr;

    // The print dialog, then printing; what the print button does.
    void BtnDruckenClick();
    // Prints the marked rows on a printer the print dialog has set up.
    void PrintTo(QPrinter &printer, int copies);
    void BtnClipBrdClick();
    void BtnExportClick();
    // The rows selected in the list, as runs.
    TRowRanges Selection() const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    void Render();
    void ApplyMarks();
    void BuildLogFilesMenu();
    void PickersChanged();
    // Commands act on the list's selection as it is now: the marks follow a key only later.
    void TakeSelection();

    std::unique_ptr<Ui::TFrmLog> ui_;
    std::unique_ptr<TQtNewLogPrompt> prompt_;
    IDialogs &dialogs_;
    std::unique_ptr<TLogViewer> viewer_;
    TLogTableModel *model_ = nullptr;
    bool shown_ = false;
    bool rendering_ = false;
    QStringList shownLogFiles_;
};

} // namespace morvane
