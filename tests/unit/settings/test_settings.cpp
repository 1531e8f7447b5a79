/*
 * Checks TSettings on its own: its change signals, the rules for enabled controls, the ranges of
 * its numbers and the tariff choice. Each test starts from a fresh object, calls setters and reads
 * the getters, or reads the order of signals that a Signals spy collected.
 */
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace morvane;

namespace {

// Counts every signal of the settings it is attached to.
struct Signals {
    // The handlers hold this pointer, so the spy must stay where it is for as long as the settings
    // may emit.
    explicit Signals(TSettings &s) {
        auto count = [this](const char *name) {
            // Takes no arguments, so Qt can connect it to a signal whatever that signal carries.
            return [this, name] { seen << QString::fromLatin1(name); };
        };
        QObject::connect(&s, &TSettings::ChkAusblendenChanged, &s, count("Ausblenden"));
        QObject::connect(&s, &TSettings::ChkWindowDisplayChanged, &s, count("WindowDisplay"));
        QObject::connect(&s, &TSettings::ChkAutomatikChanged, &s, count("Automatik"));
        QObject::connect(&s, &TSettings::ChkRedialChanged, &s, count("Redial"));
        QObject::connect(&s, &TSettings::CbxSoundChanged, &s, count("Sound"));
        QObject::connect(&s, &TSettings::UdWarnZeitChanged, &s, count("WarnZeit"));
        QObject::connect(&s, &TSettings::CbxTarifManChanged, &s, count("TarifMan"));
        QObject::connect(&s, &TSettings::EnabledStatesChanged, &s, count("Enabled"));
    }
    QStringList seen;
};

TEST(Settings, SameStateRunsNothing) {
    TSettings s;
    Signals spy(s);
    // These values are the ones a new TSettings starts with. If a default changes, its line here
    // has to follow.
    s.SetChkAusblenden(false);
    s.SetChkWindowDisplay(true);
    s.SetChkAutomatik(true);
    s.SetChkRedial(false);
    s.SetCbxSound(1, kDefaultSound);
    s.SetUdWarnZeit(15);
    s.SetCbxTarifMan(QString());
    EXPECT_TRUE(spy.seen.isEmpty()) << spy.seen.join(QLatin1Char(',')).toStdString();
}

TEST(Settings, NewStateRunsItsHandling) {
    TSettings s;
    Signals spy(s);
    s.SetChkAusblenden(true);
    EXPECT_EQ(spy.seen, QStringList{QStringLiteral("Ausblenden")});

    spy.seen.clear();
    s.SetChkWindowDisplay(false);
    EXPECT_FALSE(s.RadTitleLongEnabled());
    EXPECT_FALSE(s.RadTitleShortEnabled());
    // The order matters: controls are enabled or disabled before the change itself is announced.
    EXPECT_EQ(spy.seen, (QStringList{QStringLiteral("Enabled"), QStringLiteral("WindowDisplay")}));

    s.SetCbxSound(3, kSoundFile);
    EXPECT_TRUE(s.EdtSoundEnabled(3));
    s.SetCbxSound(3, kNoSound);
    EXPECT_FALSE(s.EdtSoundEnabled(3));
    s.SetCbxSound(3, 7); // not in the list: no selection
    EXPECT_EQ(s.CbxSound(3), -1);
}

TEST(Settings, MonitoringAndRedialRules) {
    TSettings s;
    // Applies the rules to the starting state, monitoring on and redial off.
    s.ChkAutomatikClick();
    EXPECT_TRUE(s.MonitoringControlsEnabled());
    EXPECT_FALSE(s.UdRedialEnabled());
    EXPECT_TRUE(s.ChkShowErrorEnabled());
    EXPECT_TRUE(s.EdtSoundEnabled(2)); // whatever the login row's choice

    // The redial count needs both boxes on; showing errors needs monitoring on and redial off.
    // With monitoring off, neither is available.
    s.SetChkRedial(true);
    EXPECT_TRUE(s.UdRedialEnabled());
    EXPECT_FALSE(s.ChkShowErrorEnabled());

    s.SetChkAutomatik(false);
    EXPECT_FALSE(s.MonitoringControlsEnabled());
    EXPECT_FALSE(s.UdRedialEnabled());
    EXPECT_FALSE(s.ChkShowErrorEnabled());
    EXPECT_FALSE(s.CbxSoundEnabled(2));
    EXPECT_FALSE(s.EdtSoundEnabled(5));
    // Row 1 does not depend on monitoring, unlike rows 2 and 5.
    EXPECT_TRUE(s.CbxSoundEnabled(1));
}

TEST(Settings, UpDownsKeepTheirRanges) {
    TSettings s;
    // Values outside a range are moved to its nearest end, not refused: 75 minutes become 59 and
    // -3 becomes 0.
    s.SetUdWarnZeit(500);
    s.SetUdCtM(75);
    s.SetUdRedial(-3);
    s.SetUdCtH(2000);
    EXPECT_EQ(s.UdWarnZeit(), 100);
    EXPECT_EQ(s.UdCtM(), 59);
    EXPECT_EQ(s.UdRedial(), 0);
    EXPECT_EQ(s.UdCtH(), 1000);
}

TEST(Settings, TariffForManualSessionsIsSelectedFromTheList) {
    TSettings s;
    // The match ignores case, and the list's own spelling is kept.
    s.FillCbxTarifMan({QStringLiteral("Day"), QStringLiteral("Night")}, QStringLiteral("night"));
    EXPECT_EQ(s.CbxTarifMan(), QStringLiteral("Night"));
    s.FillCbxTarifMan({QStringLiteral("Day")}, s.CbxTarifMan()); // Night was deleted
    EXPECT_TRUE(s.CbxTarifMan().isEmpty());
}

} // namespace
