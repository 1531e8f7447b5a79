// Whole detected sessions through the real monitor, cost engine, display and log writer, in the
// regional formats of every locale Qt knows.
#include "base/Cp1252.h"
#include "base/Shown.h"
#include "log/LogFile.h"
#include "log/SessionLog.h"
#include "session/CostEngine.h"
#include "session/Display.h"
#include "session/SessionMonitor.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/FakeCaptionShell.h"
#include "support/FakeClock.h"
#include "support/FakeSettingsHost.h"
#include "support/FakeSound.h"
#include "support/MemoryDialupService.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "tariffs/Global.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTranslator>

using namespace morvane;

namespace {

const QString kHome = QStringLiteral("Home");
// 3665 s is 61 full units of 60 s and 5 s of the next, so a 62nd unit has begun by the end.
// Changing this length means working out the fees, the countdown and the 56 seconds checked below
// again.
constexpr qint64 kSessionSeconds = 3665; // 1:01:05
// 62 units of 0.12: the fees at the session's end, and the fee sound's threshold.
constexpr double kFees = 7.44;

// A file that can't be opened reads as empty, the same as a file with nothing in it. The checks on
// the content then fail and name the file, so no separate error is needed.
QByteArray ReadFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One program around the monitor in the given formats, in a program folder of its own.
struct LocaleRun {
    // The order matters: the tariff file is written before ListTariffs fills the manual tariff
    // box, and the log exists and is prepared before the monitor is given a reference to it.
    explicit LocaleRun(const TFormatSettings &f) : formats(f) {
        TTariffFile tariff;
        // The row holds for the whole day, 0 to 24, and charges 12 hundredths for each begun unit
        // of 60 s, so the time of day plays no part in the fees.
        tariff.rows.append({QStringLiteral("0"), QStringLiteral("Day;0;24;12;60;60;2")});
        (void)tariffs.WriteTariffFile(QStringLiteral("Units"), tariff);
        QStringList fields = DefaultConnectionSettings();
        fields[kTariffField] = QStringLiteral("Units");
        connections.append({kHome, fields});
        settings.FillCbxTarifMan(tariffs.ListTariffs(), QStringLiteral("Units"));
        model.dialMenu = DialMenu::Connect;
        // Only the fee sound, at the fees the session ends with, as the settings show it.
        for (int row = 1; row <= TSettings::kSoundRows; ++row)
            settings.SetCbxSound(row, 0);
        // This has to follow the loop, which would otherwise switch row 3 off again. With the
        // other rows at 0, each sound played in the run can be put down to the fee threshold.
        settings.SetCbxSound(3, 2);
        settings.SetSoundFile(3, QStringLiteral("/sounds/fee.wav"));
        // The threshold goes in as text in the locale's own format, so the monitor has to read
        // 7.44 back from whatever decimal sign and digits that locale uses.
        settings.SetEdtSoundFee(formats.FeeThresholdText(kFees));
        log = std::make_unique<TSessionLog>(folder, formats, dialogs, model, source, sound);
        log->PrepareLogFile();
        monitor = std::make_unique<TSessionMonitor>(model, session, dialup, costs, display, *log,
                                                    settings, connections, dialogs, clock, formats);
    }

    // The timer runs first and the clock moves afterwards, so the argument sets the time that the
    // next tick will see, not the time of this one.
    void Tick(double thenSeconds) {
        monitor->Timer1Timer();
        clock.Advance(thenSeconds);
    }

    // What went wrong in a detected session of 1:01:05; empty when nothing did.
    QStringList Session() {
        // The clock starts at 14:00:00. The first tick sees a connection that is not yet online,
        // the second starts the session at 14:00:01, the third runs at 15:01:05 and the fourth
        // ends the session at 15:01:06, which is 3665 s after the start. Findings are collected
        // instead of asserted, so one locale can report several.
        QStringList why;
        const TRasHandle h = dialup.AddConnection(kHome);
        Tick(1);
        dialup.SetConnected(h);
        const QTime start = clock.Local().time();
        // The jump of 3664 s follows the tick that starts the session, so a whole hour passes
        // without a tick in between and the next one has to catch up.
        Tick(kSessionSeconds - 1); // the session starts
        // Read before the next tick, while the tail file still holds what the start of the session
        // wrote: the clock time and a duration of 0.
        const QByteArray tail = ReadFile(folder.FilePath(QStringLiteral("morvane.err")));
        const QString resetTail = formats.ClockText(start) + QStringLiteral(",0,");
        if (!FromCp1252(tail).startsWith(resetTail))
            why << QStringLiteral("tail file \"%1\"").arg(FromCp1252(tail).trimmed());
        if (!sound.played.isEmpty()) why << QStringLiteral("fee sound at the start");
        Tick(1); // 1:01:04 online, 56 seconds left in the unit
        // The text is parsed back instead of compared with a literal, because digits and
        // separators differ from locale to locale.
        if (formats.ParseDurationText(model.LblZeit) != kSessionSeconds - 1)
            why << QStringLiteral("time online \"%1\"").arg(model.LblZeit);
        // 62 units are 3720 s, less 3664 s online leaves 56. The size check adds that the text
        // takes four characters, as 0:56 does, in each locale.
        if (model.LblCountDown != formats.CountDownText(56) || model.LblCountDown.size() != 4)
            why << QStringLiteral("countdown \"%1\"").arg(model.LblCountDown);
        // Comparing the whole list catches a sound that is missing, repeated or of another kind.
        // The 62nd unit has begun at 3664 s, so the fees have already reached 7.44 here.
        if (sound.played != QStringList{QStringLiteral("wave:/sounds/fee.wav")})
            why << QStringLiteral("fee sound at \"%1\" for the threshold \"%2\": %3")
                       .arg(model.LblBetrag, settings.EdtSoundFee(),
                            sound.played.join(QLatin1Char(' ')));
        dialup.DropAll();
        Tick(1); // shows 1:01:05 and ends the session

        if (!dialogs.Texts().isEmpty()) why << dialogs.Texts().join(QLatin1Char(' '));
        const QString path = folder.FilePath(QStringLiteral("morvane.mvl"));
        const QByteArray bytes = ReadFile(path);
        // None of the names used in the run has a question mark, so one in the bytes points to
        // text that did not fit the log's encoding.
        if (bytes.contains('?')) why << QStringLiteral("a ? in the log");
        TLogFile written(formats);
        // Returns early because the checks below read record 0, which has to exist and be
        // complete.
        if (!written.Create(path) || written.Count() != 1 || written.LastCompleteIndex() != 0) {
            why << QStringLiteral("log \"%1\"").arg(FromCp1252(bytes));
            return why;
        }
        const QTime logIn = formats.ParseClockText(written.Field(2, 0));
        const QTime logOut = formats.ParseClockText(written.Field(3, 0));
        // Fees are compared as whole hundredths, 744 on both sides, so that the rounding of binary
        // fractions can't fail a locale. The log-out must be 15:01:06, which also shows that an
        // afternoon time survives being written and parsed.
        if (logIn != start || logOut != start.addSecs(kSessionSeconds) ||
            written.RecordDuration(0) != kSessionSeconds ||
            std::llround(written.RecordFees(0) * 100) != std::llround(kFees * 100) ||
            written.Field(9, 0) != kHome)
            why << QStringLiteral("log line \"%1\"").arg(written.Line(0));
        return why;
    }

    // Members are built in this order and destroyed in reverse: the folder needs dir, the costs
    // and the display need the model, and the monitor goes before the log it refers to.
    TFormatSettings formats;
    test::TempFolder dir;
    TProgramFolder folder{dir.Path(), QStringLiteral("morvane")};
    test::FakeClock clock{QDateTime(QDate(2026, 12, 21), QTime(14, 0))};
    test::ScriptedDialogs dialogs;
    test::FakeSound sound;
    test::FakeCaptionShell captions;
    test::TMemoryDialupService dialup{{kHome}};
    TMainWindowModel model;
    SessionState session;
    TSettings settings;
    TConnectionList connections;
    TTariffCatalogue tariffs{folder};
    TCostEngine costs{clock, dialogs, model, tariffs};
    TDisplay display{model, formats, sound, captions};
    TSessionLogSource source{session, costs, settings};
    std::unique_ptr<TSessionLog> log;
    std::unique_ptr<TSessionMonitor> monitor;
};

TEST(EveryLocale, DetectedSessionIsLoggedShownAndSounded) {
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Guards against a Qt build with little locale data, where the loop would pass after trying
    // next to nothing.
    ASSERT_GT(locales.size(), 500);
    QStringList failed;
    for (const QLocale &locale : locales) {
        // Each locale gets a fresh program with its own folder and clock, so no log or setting
        // carries over to the next.
        LocaleRun run(TFormatSettings::FromLocale(locale));
        const QStringList why = run.Session();
        if (!why.isEmpty())
            failed << locale.name() + QStringLiteral(": ") + why.join(QStringLiteral("; "));
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.size() << " of " << locales.size() << " locales fail:\n"
                                  << failed.join(QLatin1Char('\n')).toStdString();
}

// Every file of a program folder, by name.
QMap<QString, QByteArray> FilesOf(const QString &folder) {
    // The map is sorted by name, so the key lists of two folders can be compared directly.
    // Subfolders are left out.
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        files.insert(name, ReadFile(QDir(folder).filePath(name)));
    return files;
}

// A whole session and the settings saved after it, with the windows in whatever language is in
// place: the files it leaves.
QMap<QString, QByteArray> SessionFiles(const TFormatSettings &formats, QStringList &why) {
    LocaleRun run(formats);
    why = run.Session();
    test::FakeSettingsHost host;
    host.logFile = run.folder.FilePath(QStringLiteral("morvane.mvl"));
    TSettingsStore store(run.folder.FilePath(QStringLiteral("morvane.INI")), run.settings, host,
                         run.dialogs, formats, run.folder, nullptr);
    // A fixed date keeps the saved settings the same on whatever day the test runs.
    run.settings.startDate = QDate(2026, 12, 21);
    if (!store.SaveSettings(run.connections)) why << QStringLiteral("settings not saved");
    return FilesOf(run.dir.Path());
}

TEST(EveryLocale, GermanWindowsWriteTheFilesOfEnglishOnes) {
    const TFormatSettings formats =
        TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    QStringList why;
    // This run comes before the translator is installed and gives the files to compare with. Both
    // runs use the same German formats, so the language of the texts is the one thing that
    // differs.
    const QMap<QString, QByteArray> english = SessionFiles(formats, why);
    EXPECT_TRUE(why.isEmpty()) << why.join(QLatin1Char(' ')).toStdString();
    // The log, the tariff and the settings file at least.
    EXPECT_TRUE(english.contains(QStringLiteral("morvane.mvl")));
    EXPECT_TRUE(english.contains(QStringLiteral("morvane.INI")));
    EXPECT_GE(english.size(), 3);

    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(MORVANE_BIN_DIR "/morvane_de.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    // The translation is in place: what the core shows is German now.
    const QString connecting = Shown(QStringLiteral("Connecting..."));
    const QMap<QString, QByteArray> translated = SessionFiles(formats, why);
    // Removed before the checks, so the translation can't reach the tests that follow. That is why
    // the translated text was fetched above and is compared only afterwards.
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(connecting, QString::fromUtf8("Verbindung wird aufgebaut …"));
    EXPECT_TRUE(why.isEmpty()) << why.join(QLatin1Char(' ')).toStdString();

    // The key lists catch an extra or a missing file; the loop then compares the contents byte for
    // byte and names the file that differs.
    EXPECT_EQ(translated.keys(), english.keys());
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        EXPECT_EQ(translated.value(it.key()).toStdString(), it.value().toStdString())
            << it.key().toStdString();
}

} // namespace
