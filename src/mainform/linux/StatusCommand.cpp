/*
 * Asks the running copy for its figures with one blocking GetAll call on the session bus and turns
 * the reply into a JSON object or a single line of text. Nothing is printed here: exit code,
 * output and error text all travel back in the outcome, and both failure paths return before a
 * figure is read.
 */
#include "mainform/linux/StatusCommand.h"

#include "log/ReportText.h"
#include "mainform/MeterFeed.h"
#include "platform/RegionalFormats.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QMetaType>

namespace morvane {

namespace {

QByteArray JsonValue(const QVariant &v) {
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? "true" : "false";
    case QMetaType::Double:
        // Fifteen significant digits drop binary rounding noise: 0.1 + 0.2 is written as 0.3, not
        // 0.30000000000000004.
        return QByteArray::number(v.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toString().toLatin1();
    default:
        return JsonString(v.toString());
    }
}

} // namespace

TCommandOutcome RunStatus(const TQueryCommand &q, const TFormatSettings &formats) {
    TCommandOutcome outcome;
    if (!q.errors.isEmpty()) {
        outcome.code = kReportBadArguments;
        outcome.err = q.errors.join(QLatin1Char('\n')).toLocal8Bit() + '\n';
        return outcome;
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage call = QDBusMessage::createMethodCall(
        MeterBusName(), MeterObjectPath(), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("GetAll"));
    call << MeterBusName();
    // Without a bus an error reply is built by hand, so that case and a failed or timed-out call
    // (5000 ms) share the branch below.
    const QDBusReply<QVariantMap> reply =
        bus.isConnected() ? QDBusReply<QVariantMap>(bus.call(call, QDBus::Block, 5000))
                          : QDBusReply<QVariantMap>(QDBusError(QDBusError::Disconnected,
                                                               QStringLiteral("no session bus")));
    if (!reply.isValid()) {
        outcome.code = kStatusNotRunning;
        outcome.err = QCoreApplication::translate("morvane::CommandLine",
                                                  "no running copy of the program on the session "
                                                  "bus (%1)")
                          .arg(reply.error().message())
                          .toLocal8Bit() +
                      '\n';
        return outcome;
    }
    const QVariantMap figures = reply.value();
    if (q.output == TQueryCommand::Output::Json) {
        QByteArray out = "{";
        bool first = true;
        // In the interface's order, not the map's.
        for (const TMeterProperty &p : MeterProperties()) {
            const QString name = QLatin1String(p.name);
            // A property the reply lacks is left out, not written as null; first changes only
            // after a key is written, so no stray comma appears.
            if (!figures.contains(name)) continue;
            out += (first ? "" : ", ") + JsonString(name) + ": " + JsonValue(figures.value(name));
            first = false;
        }
        outcome.out = out + "}\n";
        return outcome;
    }
    // A missing figure does not fail here: the fees become empty text and the seconds 0.
    const QString fees = figures.value(QStringLiteral("FeesText")).toString();
    const qint64 seconds = figures.value(QStringLiteral("SecondsOnline")).toLongLong();
    outcome.out =
        (fees + QStringLiteral(" \u00b7 ") + formats.DurationText(seconds)).toUtf8() + '\n';
    return outcome;
}

} // namespace morvane
