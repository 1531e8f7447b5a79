/*
 * Turns QtKeychain's asynchronous jobs into blocking calls that return a Result or a Status. Read,
 * Write and Remove build a job for the service name and key, pass it to RunJob, and copy the
 * outcome into their own locals when the job reports back. A missing answer is judged before the
 * job's error, since the error is still NoError after a timeout.
 */
#include "settings/linux/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace morvane {

namespace {

// Runs the job and waits for it. On a timeout the job is left to finish and delete itself.
template <typename OnDone> bool RunJob(QKeychain::Job *job, int timeoutMs, OnDone onDone) {
    // The job deletes itself after finishing, so results must be copied out in onDone and the
    // pointer left alone after RunJob returns.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    // The loop is the context object: once a timeout has ended this function, a late answer finds
    // no connection and cannot write to locals that are gone.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *done) {
        finished = true;
        onDone(done);
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job that finished inside start() called quit() before the loop ran, which exec() would not
    // notice.
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

Error Timeout() { return Error{QStringLiteral("The secret store did not answer.")}; }

} // namespace

TKeychainSecretStore::TKeychainSecretStore(QString service, int timeoutMs)
    : service_(std::move(service)), timeoutMs_(timeoutMs) {}

Result<QString> TKeychainSecretStore::Read(const QString &key) {
    auto *job = new QKeychain::ReadPasswordJob(service_);
    job->setKey(key);
    QKeychain::Error error = QKeychain::NoError;
    QString message;
    QString secret;
    const bool done = RunJob(job, timeoutMs_, [&](QKeychain::Job *j) {
        error = j->error();
        message = j->errorString();
        if (error == QKeychain::NoError)
            secret = static_cast<QKeychain::ReadPasswordJob *>(j)->textData();
    });
    if (!done) return Timeout();
    // No entry reads as an empty string, not as an error.
    if (error == QKeychain::EntryNotFound) return QString();
    if (error != QKeychain::NoError) return Error{message};
    return secret;
}

Status TKeychainSecretStore::Write(const QString &key, const QString &secret) {
    auto *job = new QKeychain::WritePasswordJob(service_);
    job->setKey(key);
    job->setTextData(secret);
    QKeychain::Error error = QKeychain::NoError;
    QString message;
    const bool done = RunJob(job, timeoutMs_, [&](QKeychain::Job *j) {
        error = j->error();
        message = j->errorString();
    });
    if (!done) return Timeout();
    if (error != QKeychain::NoError) return Error{message};
    return {};
}

Status TKeychainSecretStore::Remove(const QString &key) {
    auto *job = new QKeychain::DeletePasswordJob(service_);
    job->setKey(key);
    QKeychain::Error error = QKeychain::NoError;
    QString message;
    const bool done = RunJob(job, timeoutMs_, [&](QKeychain::Job *j) {
        error = j->error();
        message = j->errorString();
    });
    if (!done) return Timeout();
    // An entry that is already absent counts as removed.
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) return Error{message};
    return {};
}

} // namespace morvane
