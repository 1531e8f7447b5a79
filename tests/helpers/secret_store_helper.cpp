// Drives the real secret store for the e2e test. Secrets come in on stdin and never go out.
//   secret_store_helper write KEY          store the secret
//   secret_store_helper check KEY          exit 0 when the stored secret equals stdin, 1 if not
//   secret_store_helper legacy FOLDER NAME write a settings file of an earlier version with the
//                                          password scrambled in it
//   secret_store_helper migrate FOLDER NAME load and save the settings with the real store
// Exit 2: the store did not answer or the settings could not be saved.
#include "base/Dialogs.h"
#include "platform/ProfileFile.h"
#include "platform/RegionalFormats.h"
#include "settings/ConnectionSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/linux/KeychainSecretStore.h"
#include "support/FakeSettingsHost.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace morvane;

namespace {

class Dialogs final : public IDialogs {
  public:
    void Error(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void Information(const QString &) override {}
    bool Confirm(const QString &) override { return false; }
};

QString SecretFromStdin() { return QTextStream(stdin).readLine(); }

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 64;
    TKeychainSecretStore store(QStringLiteral("Morvane Pro"), 3000);
    const QString command = args[1];

    if (command == QLatin1String("write"))
        return store.Write(args[2], SecretFromStdin()).ok() ? 0 : 2;
    if (command == QLatin1String("check")) {
        const auto stored = store.Read(args[2]);
        if (!stored.ok()) return 2;
        return stored.value() == SecretFromStdin() ? 0 : 1;
    }
    if (args.size() < 4) return 64;
    const QString ini = args[2] + QStringLiteral("/morvane.INI");
    if (command == QLatin1String("legacy")) {
        TProfileFile file(ini);
        if (!file.WriteString(args[3], QStringLiteral("0"), QStringLiteral("anna"))) return 2;
        return file.WriteString(args[3], QStringLiteral("1"), scramblePassword(SecretFromStdin()))
                   ? 0
                   : 2;
    }
    if (command == QLatin1String("migrate")) {
        TSettings settings;
        test::FakeSettingsHost host;
        Dialogs dialogs;
        TSettingsStore settingsStore(ini, settings, host, dialogs, TFormatSettings::EnUs(),
                                     TProgramFolder(args[2], QStringLiteral("morvane")), &store);
        TConnectionList connections{{args[3], DefaultConnectionSettings()}};
        if (!settingsStore.LoadSettings(TSettingsStore::LoadForm::StartUp, connections)) return 2;
        return settingsStore.SaveSettings(connections) ? 0 : 2;
    }
    return 64;
}
