#pragma once

#include "dialup/DialupService.h"

#include <QHash>
#include <QPair>

#include <algorithm>

namespace morvane::test {

// A dial-up service held in memory, scripted by the test: entries, connections and their states,
// and a record of every dial and hang-up.
class TMemoryDialupService final : public IDialupService {
  public:
    struct Dial {
        QString entryName;
        QString userName;
        QString password;
    };
    struct Connection {
        TRasHandle handle = 0;
        QString entryName;
        bool connected = false;
        quint32 error = kRasNoError;
        // A service that counts, from 0, unless the test says otherwise.
        TRasTraffic traffic{TRasTraffic::State::Counting, 0, 0};
    };

    explicit TMemoryDialupService(QStringList entries = {}) : entries_(std::move(entries)) {}

    // Script ----------------------------------------------------------------------------------
    void SetEntries(QStringList entries) { entries_ = std::move(entries); }
    // An absent service fails the enumeration of entries.
    void SetAbsent(bool absent) { absent_ = absent; }
    // When on (the default), a dial adds a connection of the entry that is still connecting.
    void SetDialCreatesConnection(bool on) { dialCreates_ = on; }
    void SetErrorText(quint32 code, QString text) { errorTexts_.insert(code, std::move(text)); }

    TRasHandle AddConnection(const QString &entryName, bool connected = false,
                             quint32 error = kRasNoError) {
        const TRasHandle handle = nextHandle_++;
        connections_.append({handle, entryName, connected, error});
        return handle;
    }
    void SetConnected(TRasHandle handle, bool connected = true) {
        if (Connection *c = Find(handle)) c->connected = connected;
    }
    void SetError(TRasHandle handle, quint32 error) {
        if (Connection *c = Find(handle)) {
            c->error = error;
            c->connected = false;
        }
    }
    void SetTraffic(TRasHandle handle, TRasTraffic traffic) {
        if (Connection *c = Find(handle)) c->traffic = traffic;
    }
    // Adds to the counters of a counting connection.
    void AddTraffic(TRasHandle handle, quint64 received, quint64 sent) {
        if (Connection *c = Find(handle)) {
            c->traffic.received += received;
            c->traffic.sent += sent;
        }
    }
    void Drop(TRasHandle handle) {
        connections_.removeIf([handle](const Connection &c) { return c.handle == handle; });
    }
    void DropAll() { connections_.clear(); }
    // The service lists that connection first from now on.
    void ListFirst(TRasHandle handle) {
        if (const Connection *c = Find(handle)) {
            const Connection moved = *c;
            Drop(handle);
            connections_.prepend(moved);
        }
    }

    // Observation ------------------------------------------------------------------------------
    const QList<Dial> &Dials() const { return dials_; }
    const QList<TRasHandle> &HangUps() const { return hangUps_; }
    // Every watch call: the handle, and whether it began (true) or ended.
    const QList<QPair<TRasHandle, bool>> &Watches() const { return watches_; }
    int TrafficReads() const { return trafficReads_; }
    const QList<Connection> &Connections() const { return connections_; }
    // Handle of the newest connection, 0 when there is none.
    TRasHandle LastHandle() const {
        return connections_.isEmpty() ? 0 : connections_.last().handle;
    }

    // IDialupService ---------------------------------------------------------------------------
    Result<QStringList> RasEnumEntries() override {
        if (absent_) return Error{QStringLiteral("Dial-up networking is not available.")};
        return entries_;
    }
    QList<TRasConnection> RasEnumConnections() override {
        QList<TRasConnection> list;
        for (const Connection &c : connections_)
            list.append({c.handle, c.entryName});
        return list;
    }
    TRasConnStatus RasGetConnectStatus(TRasHandle handle) override {
        if (const Connection *c = Find(handle)) return {c->error, c->connected};
        return {};
    }
    void RasDial(const QString &entryName, const QString &userName,
                 const QString &password) override {
        dials_.append({entryName, userName, password});
        if (dialCreates_) AddConnection(entryName);
    }
    void RasHangUp(TRasHandle handle) override {
        hangUps_.append(handle);
        Drop(handle);
    }
    QString RasGetErrorString(quint32 code) override { return errorTexts_.value(code); }
    void RasWatchTraffic(TRasHandle handle, bool on) override { watches_.append({handle, on}); }
    TRasTraffic RasGetTraffic(TRasHandle handle) override {
        ++trafficReads_;
        if (const Connection *c = Find(handle)) return c->traffic;
        return {};
    }

  private:
    Connection *Find(TRasHandle handle) {
        auto it = std::find_if(connections_.begin(), connections_.end(),
                               [handle](const Connection &c) { return c.handle == handle; });
        return it == connections_.end() ? nullptr : &*it;
    }

    QStringList entries_;
    bool absent_ = false;
    bool dialCreates_ = true;
    QHash<quint32, QString> errorTexts_;
    QList<Connection> connections_;
    QList<Dial> dials_;
    QList<TRasHandle> hangUps_;
    QList<QPair<TRasHandle, bool>> watches_;
    int trafficReads_ = 0;
    TRasHandle nextHandle_ = 1;
};

} // namespace morvane::test
