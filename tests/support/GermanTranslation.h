#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace morvane::test {

// A translation file of the program installed for the length of a test, as the program installs
// it at its start.
class InstalledTranslation {
  public:
    explicit InstalledTranslation(const QString &qmFile) {
        installed_ = translator_.load(qmFile) && QCoreApplication::installTranslator(&translator_);
    }
    ~InstalledTranslation() {
        if (installed_) QCoreApplication::removeTranslator(&translator_);
    }
    InstalledTranslation(const InstalledTranslation &) = delete;
    InstalledTranslation &operator=(const InstalledTranslation &) = delete;

    bool Installed() const { return installed_; }

  private:
    QTranslator translator_;
    bool installed_ = false;
};

} // namespace morvane::test
