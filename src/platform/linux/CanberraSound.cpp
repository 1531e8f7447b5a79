/*
 * Plays wave files and the default beep through one libcanberra context, with the X server's bell
 * as the beep's fallback. Each sound gets an id and an entry in onFailure_ before it is handed
 * over; the entry stands for a sound in progress, which is what Busy reads. Canberra reports the
 * end on its own thread, and OnFinished posts that to this object's thread, where Done removes the
 * entry, runs the failure handler if needed and emits Finished.
 */
#include "platform/linux/CanberraSound.h"

#include "base/Shown.h"
#include "platform/linux/X11Connection.h"

#include <QFile>

#include <canberra.h>
#include <xcb/xcb.h>

namespace morvane {

namespace {

void XServerBell() {
    if (xcb_connection_t *c = QtX11Connection()) {
        xcb_bell(c, 0);
        xcb_flush(c);
    }
}

} // namespace

TCanberraSound::TCanberraSound(QObject *parent) : QObject(parent) {
    if (ca_context_create(&context_) < 0) {
        // A null context makes Play return an error, so PlayWave reports it and Beep rings the X
        // bell.
        context_ = nullptr;
        return;
    }
    ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Morvane Pro",
                            CA_PROP_APPLICATION_ID, "morvane-pro", nullptr);
}

TCanberraSound::~TCanberraSound() {
    // Stops the sound thread first; results it posted are dropped with this object.
    if (context_) ca_context_destroy(context_);
}

bool TCanberraSound::IsWaveFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // A RIFF header is "RIFF", four bytes of size, then the form type at offset 8; a shorter file
    // fails the size test.
    const QByteArray head = f.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

int TCanberraSound::Play(uint32_t id, const char *key, const QByteArray &value) {
    if (!context_) return CA_ERROR_NODRIVER;
    ca_proplist *props = nullptr;
    if (ca_proplist_create(&props) < 0) return CA_ERROR_OOM;
    ca_proplist_sets(props, key, value.constData());
    ca_proplist_sets(props, CA_PROP_EVENT_DESCRIPTION, "Morvane Pro alert");
    const int r = ca_context_play_full(context_, id, props, &TCanberraSound::OnFinished, this);
    ca_proplist_destroy(props);
    return r;
}

Status TCanberraSound::PlayWave(const QString &path, std::function<void()> failedLater) {
    // Only wave files, as the sound choices promise; canberra would play other formats too.
    if (!IsWaveFile(path))
        return Error{QCoreApplication::translate("Morvane", "not a readable wave file")};
    const uint32_t id = nextId_++;
    onFailure_[id] = std::move(failedLater);
    const int r = Play(id, CA_PROP_MEDIA_FILENAME, QFile::encodeName(path));
    if (r < 0) {
        // No end will be reported for a sound that was refused, so a leftover entry would keep
        // Busy true.
        onFailure_.erase(id);
        return Error{QString::fromUtf8(ca_strerror(r))};
    }
    return {};
}

void TCanberraSound::Prepare() {
    if (!context_ || opened_) return;
    const int r = ca_context_open(context_);
    // A sound played before this (the login beep) has opened the context already.
    opened_ = r == CA_SUCCESS || r == CA_ERROR_STATE;
    // Only Beep reads this. While opened_ stays false, a later Prepare tries again and can clear
    // it.
    noOutput_ = !opened_;
}

void TCanberraSound::Beep() {
    if (noOutput_) {
        XServerBell();
        return;
    }
    const uint32_t id = nextId_++;
    onFailure_[id] = &XServerBell;
    // Canberra falls back from "bell-window-system" to "bell" in the sound theme.
    if (Play(id, CA_PROP_EVENT_ID, QByteArrayLiteral("bell-window-system")) < 0) {
        onFailure_.erase(id);
        XServerBell();
    }
}

void TCanberraSound::OnFinished(ca_context *, uint32_t id, int error, void *self) {
    // Runs on canberra's own thread.
    if (error == CA_ERROR_DESTROYED) return;
    auto *sound = static_cast<TCanberraSound *>(self);
    // Queued, so canberra's thread never touches onFailure_, which has no lock.
    QMetaObject::invokeMethod(
        sound, [sound, id, error] { sound->Done(id, error); }, Qt::QueuedConnection);
}

void TCanberraSound::Done(uint32_t id, int error) {
    const auto it = onFailure_.find(id);
    if (it == onFailure_.end()) return;
    // Taken out of the map before it is called, so the handler may start another sound and add its
    // own entry.
    std::function<void()> onFailure = std::move(it->second);
    onFailure_.erase(it);
    const bool played = error == CA_SUCCESS;
    // A cancelled sound skips the handler but still emits Finished(false).
    if (!played && error != CA_ERROR_CANCELED && onFailure) onFailure();
    Q_EMIT Finished(played);
}

} // namespace morvane
