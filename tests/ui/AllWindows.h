/*
 * Pairs a name with a function that builds one window, and returns the pairs as a single static
 * table. A caller makes a WindowFakes, passes it to a row's make and owns the widget that comes
 * back. The fakes have to outlive that widget, since they own the main form and the services under
 * it. The log and tariff windows work over files that the WindowFakes constructor writes to the
 * program folder, so those are in place before a factory runs.
 */
#pragma once

// Every top-level window and dialog of the program, each made by a factory over one shared set of
// fakes, so a check can run over all of them. A window that is added to the program is one row
// more in AllWindows().

#include "dialup/ui/FrmPsw.h"
#include "dialup/ui/FrmRedial.h"
#include "log/ui/FrmLog.h"
#include "log/ui/FrmNewFile.h"
#include "mainform/MainForm.h"
#include "session/ui/FrmQryName.h"
#include "session/ui/FrmSpending.h"
#include "settings/ui/FrmOptions.h"
#include "mainform/ui/FrmMain.h"
#include "support/FakeLogViewerHost.h"
#include "support/FakeServices.h"
#include "support/MemorySecretStore.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScriptedRowDialog.h"
#include "tariffs/Global.h"
#include "tariffs/TariffWindows.h"
#include "tariffs/ui/FrmEditRow.h"
#include "tariffs/ui/FrmEditor.h"
#include "tariffs/ui/FrmTarif.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace morvane::test {

// What the windows are built over: the main form's fakes, a tariff in the program folder.
struct WindowFakes {
    // Stays the first member: the catalogue's initializer reads fakes.programFolder, and members
    // are built in declaration order.
    FakeServices fakes;
    // Empty until a row that needs a main form fills it. Declared after fakes, it is destroyed
    // before the services it was built from.
    std::unique_ptr<TMainForm> form;
    TTariffCatalogue catalogue{fakes.programFolder};
    TTariffWindowContext tariffs;
    ScriptedRowDialog rows;
    MemorySecretStore secrets;
    FakeLogViewerHost logHost;
    RecordingProcessLauncher launcher;

    WindowFakes() {
        // Set before any factory runs, so a main form made later is given services that already
        // point to this store.
        fakes.services.secrets = &secrets;
        fakes.dialup.SetEntries({QStringLiteral("Home"), QStringLiteral("Work")});
        // One connection whose figures agree: 14:00:00 to 15:02:00 is 62 minutes, which is the
        // 3720 seconds under Duration.
        fakes.folder.Write(
            QStringLiteral("morvane.mvl"),
            "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n"
            "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"\r\n");
        logHost.logFile = fakes.folder.File(QStringLiteral("morvane.mvl"));
        logHost.settingsFile = fakes.folder.File(QStringLiteral("morvane.INI"));
        logHost.logFileNames = {QStringLiteral("morvane")};
        fakes.folder.Write(QStringLiteral("Evening.MVT"),
                           "[Tarife]\r\n0=Day rate;9;18;12;90;90;0\r\n"
                           "1=Night rate;18;24;6;240;240;2\r\n"
                           "[Allgemein]\r\nBemerkung=Cheaper after six\r\n");
        // These point at members of this same WindowFakes, so it must stay where it was built for
        // as long as tariffs is in use.
        tariffs.catalogue = &catalogue;
        tariffs.dialogs = &fakes.dialogs;
        tariffs.clock = &fakes.clock;
        tariffs.formats = &fakes.formats;
        // Fixed answers: the setter drops its value, so chartView gives 0 whatever a window
        // stores.
        tariffs.chartView = [] { return 0; };
        tariffs.setChartView = [](int) {};
        // Names the Evening.MVT written above, so the tariff chosen by hand has a file in the
        // folder.
        tariffs.manualTariff = [] { return QStringLiteral("Evening"); };
        tariffs.isdn = [] { return false; };
    }
};

struct WindowFactory {
    const char *name;
    // Takes the fakes by non-const reference because a row may store a form in them or write
    // another file. The result can be null, so check it before use.
    std::function<std::unique_ptr<QWidget>(WindowFakes &)> make;
};

inline const std::vector<WindowFactory> &AllWindows() {
    // Built on the first call and shared afterwards. The table holds functions rather than
    // widgets, so each make call gives a new window.
    static const std::vector<WindowFactory> windows = {
        {"MainWindow",
         [](WindowFakes &f) -> std::unique_ptr<QWidget> {
             // The window takes the form by reference, so the form is kept in the fakes; a local
             // one would be gone when this lambda returns.
             f.form = std::make_unique<TMainForm>(f.fakes.services);
             auto window = std::make_unique<TFrmMain>(*f.form);
             // The window already exists when FormCreate() runs and is started only once that has
             // succeeded. On failure it is destroyed here and the caller gets null.
             if (!f.form->FormCreate()) return nullptr;
             window->Start();
             return window;
         }},
        {"SettingsDialog",
         [](WindowFakes &f) -> std::unique_ptr<QWidget> {
             f.form = std::make_unique<TMainForm>(f.fakes.services);
             // The options are dereferenced below, which happens only after FormCreate() has
             // succeeded.
             if (!f.form->FormCreate()) return nullptr;
             return std::make_unique<TFrmOptions>(*f.form->options, f.fakes.dialogs,
                                                  QStringLiteral("$"), QLatin1Char('.'));
         }},
        {"NamePrompt",
         [](WindowFakes &) -> std::unique_ptr<QWidget> {
             return std::make_unique<TFrmQryName>(
                 QStringList{QStringLiteral("Home"), QStringLiteral("Office")},
                 QStringLiteral("Home"));
         }},
        {"TariffEditor",
         [](WindowFakes &f) -> std::unique_ptr<QWidget> {
             return std::make_unique<TFrmEditor>(f.tariffs, &f.rows);
         }},
        {"TariffRow",
         [](WindowFakes &f) -> std::unique_ptr<QWidget> {
             return std::make_unique<TFrmEditRow>(f.fakes.dialogs);
         }},
        {"TariffOverview",
         [](WindowFakes &f) -> std::unique_ptr<QWidget> {
             return std::make_unique<TFrmTarif>(f.tariffs);
         }},
        {"LogViewer",
         [](WindowFakes &f) -> std::unique_ptr<QWidget> {
             return std::make_unique<TFrmLog>(f.logHost, f.fakes.programFolder, f.fakes.formats,
                                              f.fakes.clock, f.fakes.dialogs, f.launcher);
         }},
        {"LogViewerWithVolumes",
         [](WindowFakes &f) -> std::unique_ptr<QWidget> {
             // The log's companion file: the viewer adds the columns Received and Sent.
             f.fakes.folder.Write(QStringLiteral("morvane.mvv"),
                                  "Date,LogIn,LogOut,Received,Sent\r\n21-DEC-2026,14:00:00,"
                                  "15:02:00,13002342,1048576\r\n");
             // Built after the companion file is written. The file's one row carries the same
             // date, login and logout times as the row in morvane.mvl.
             return std::make_unique<TFrmLog>(f.logHost, f.fakes.programFolder, f.fakes.formats,
                                              f.fakes.clock, f.fakes.dialogs, f.launcher);
         }},
        {"NewLog",
         [](WindowFakes &) -> std::unique_ptr<QWidget> { return std::make_unique<TFrmNewFile>(); }},
        {"RedialDialog",
         [](WindowFakes &) -> std::unique_ptr<QWidget> {
             // A long error text, as NetworkManager's reasons can be.
             return std::make_unique<TFrmRedial>(
                 QStringLiteral("The modem did not answer: no carrier was detected on the line "
                                "(NO CARRIER, code 3)."),
                 30);
         }},
        {"PasswordPrompt",
         [](WindowFakes &) -> std::unique_ptr<QWidget> { return std::make_unique<TFrmPsw>(); }},
        {"Spending",
         [](WindowFakes &f) -> std::unique_ptr<QWidget> {
             TBudget budget;
             budget.cycleDay = 15;
             budget.moneyCap = 30;
             budget.dataCapMb = 5000;
             TCycleSpending s = NewCycleSpending(QStringLiteral("Evening"), budget,
                                                 QDate(2026, 12, 21));
             // 1240 cents is the same amount as the 12.40 passed below. Counting from the cycle
             // day, with the 15th as 0, the 21st is day 6.
             s.dayCents[6] = 1240;
             return std::make_unique<TFrmSpending>(QList<TSpendingView>{SpendingViewOf(
                 s, 12.40, QDateTime(QDate(2026, 12, 21), QTime(14, 0)), f.fakes.formats)});
         }},
    };
    return windows;
}

} // namespace morvane::test
