#pragma once

#include "platform/Sound.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>

struct ca_context;

namespace morvane {

// Sounds through libcanberra (the desktop's sound server). The default beep is the desktop's
// bell sound, or the X server's bell where no sound can be played.
class TCanberraSound final : public QObject, public ISoundPlayer {
    Q_OBJECT
  public:
    explicit TCanberraSound(QObject *parent = nullptr);
    ~TCanberraSound() override;

    Status PlayWave(const QString &path, std::function<void()> failedLater) override;
    void Beep() override;
    // Opens the sound server's driver. Where there is none, the beeps go to the X server's bell
    // at once until the next Prepare, instead of looking for a driver again at every beep.
    void Prepare() override;

    // True while a sound started here has not ended.
    bool Busy() const { return !onFailure_.empty(); }
    // True when path names a readable RIFF/WAVE file.
    static bool IsWaveFile(const QString &path);

  Q_SIGNALS:
    // A sound started here has ended: played through, or failed on the way.
    void Finished(bool played);

  private:
    static void OnFinished(ca_context *context, uint32_t id, int error, void *self);
    void Done(uint32_t id, int error);
    int Play(uint32_t id, const char *key, const QByteArray &value);

    ca_context *context_ = nullptr;
    bool opened_ = false;
    bool noOutput_ = false;
    uint32_t nextId_ = 1;
    // What to do should the sound of that id fail while playing.
    std::map<uint32_t, std::function<void()>> onFailure_;
};

} // namespace morvane
