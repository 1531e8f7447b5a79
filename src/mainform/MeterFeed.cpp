/*
 * Offers the main window's live figures and dial actions to callers outside it, under an interface
 * described in D-Bus introspection XML. One table pairs each property's name and type code with a
 * function that reads its value from the form; the XML, the lookups and the change feed all run
 * from it. A change of the window model schedules a look that compares fresh values with the last
 * published ones and hands on just the differences, at a limited rate. Actions go the other way:
 * each checks whether the window offers it now, then returns a closure that checks again before
 * calling the form's handler.
 */
#include "mainform/MeterFeed.h"

#include "base/AppId.h"
#include "mainform/MainForm.h"
#include "mainform/SessionParts.h"
#include "platform/Clock.h"
#include "platform/RegionalFormats.h"

#include <algorithm>

namespace morvane {

namespace {

// Dereferenced unchecked: services.formats must be set before a TMeterFeed is built, since its
// constructor already reads each property.
const TFormatSettings &Formats(const TMainForm &f) { return *f.services.formats; }

// The figures as the window shows them: its texts read back by the functions that wrote them.
double ShownFees(const TMainForm &f) {
    double fees = 0;
    return Formats(f).ParseFloat(f.model.LblBetrag, fees) ? fees : 0.0;
}

uint ShownUnits(const TMainForm &f) {
    bool ok = false;
    const uint units = f.model.LblEinheiten.toUInt(&ok);
    return ok ? units : 0;
}

uint ShownSecondsOnline(const TMainForm &f) {
    // Clamped before the cast, because a negative result such as -1 would turn into 4294967295 as
    // a uint.
    return static_cast<uint>(std::max<qint64>(0, Formats(f).ParseDurationText(f.model.LblZeit)));
}

// The countdown shows the last digit of the minutes only; the engine has the whole of it.
uint SecondsLeftInUnit(const TMainForm &f) {
    // The parts check guards the time before FormCreate has made them. A tariff not charged by
    // units has no countdown and gives 0 as well.
    if (!f.session.timing || !f.parts || !f.parts->costs.ByUnits()) return 0;
    return static_cast<uint>(TDisplay::WholeSeconds(f.parts->costs.SecondsLeftInUnit()));
}

// What the session's connection moved; 0 without counters (a manual session, a service that
// cannot count).
qulonglong Bytes(const TMainForm &f, quint64 (TSessionTraffic::*count)() const) {
    // Tied to a running session, so both byte counts drop to 0 when it ends.
    if (!f.session.timing || !f.parts) return 0;
    const TSessionTraffic &traffic = f.parts->monitor.traffic();
    return traffic.HasCounters() ? (traffic.*count)() : 0;
}

// The budget's cycle of the tariff of the last session costed; 0 without a money cap.
double Cycle(const TMainForm &f, std::optional<double> (TBudgetWatch::*figure)(const QString &) const) {
    // Unlike the byte counts this does not ask for a running session, so the figures stay readable
    // after one ends. A cap of 0 has to be read as "no cap".
    if (!f.parts || f.parts->costs.TariffName().isEmpty()) return 0;
    return (f.parts->budget.*figure)(f.parts->costs.TariffName()).value_or(0.0);
}

QString TariffName(const TMainForm &f) { return f.parts ? f.parts->costs.TariffName() : QString(); }
// No row before a session has been costed.
QString RowName(const TMainForm &f) {
    return f.parts && !f.parts->costs.TariffName().isEmpty() ? f.parts->costs.RowName() : QString();
}

const QString kNoConnection = QStringLiteral("no connection named \"%1\"");
const QString kCannotConnect = QStringLiteral("Connect is not offered now");
const QString kNotConnected = QStringLiteral("no connection to disconnect");
const QString kCannotStart = QStringLiteral("a manual session cannot be started now");
const QString kNoManualSession = QStringLiteral("no manual session runs");
const QString kWindowOpen = QStringLiteral("a window of the program is open");

} // namespace

// The feed matches published values to this table by index, which works because the static vector
// keeps its order and size for the whole run. The type a reader puts into its QVariant must agree
// with the D-Bus code beside it: b for bool, s for string, d for double, u for uint, t for a
// 64-bit unsigned count.
const std::vector<TMeterProperty> &MeterProperties() {
    static const std::vector<TMeterProperty> properties = {
        {"Online", "b", [](const TMainForm &f) { return QVariant(f.session.timing); }},
        {"Connection", "s",
         [](const TMainForm &f) { return QVariant(f.session.activeConnectionName); }},
        {"Tariff", "s", [](const TMainForm &f) { return QVariant(TariffName(f)); }},
        {"Row", "s", [](const TMainForm &f) { return QVariant(RowName(f)); }},
        {"Fees", "d", [](const TMainForm &f) { return QVariant(ShownFees(f)); }},
        {"FeesText", "s", [](const TMainForm &f) { return QVariant(f.model.LblBetrag); }},
        {"Units", "u", [](const TMainForm &f) { return QVariant(ShownUnits(f)); }},
        {"SecondsOnline", "u", [](const TMainForm &f) { return QVariant(ShownSecondsOnline(f)); }},
        {"SecondsLeftInUnit", "u",
         [](const TMainForm &f) { return QVariant(SecondsLeftInUnit(f)); }},
        {"BytesReceived", "t",
         [](const TMainForm &f) { return QVariant(Bytes(f, &TSessionTraffic::Received)); }},
        {"BytesSent", "t",
         [](const TMainForm &f) { return QVariant(Bytes(f, &TSessionTraffic::Sent)); }},
        {"CycleSpent", "d",
         [](const TMainForm &f) { return QVariant(Cycle(f, &TBudgetWatch::CycleSpent)); }},
        {"CycleCap", "d",
         [](const TMainForm &f) { return QVariant(Cycle(f, &TBudgetWatch::CycleCap)); }},
    };
    return properties;
}

const std::vector<TMeterMethod> &MeterMethods() {
    // A null argument marks a method without parameters; the signature is read only when there is
    // an argument.
    static const std::vector<TMeterMethod> methods = {
        {"Connect", "name", "s"},
        {"Disconnect", nullptr, nullptr},
        {"StartManual", nullptr, nullptr},
        {"StopManual", nullptr, nullptr},
    };
    return methods;
}

// Yields the interface element alone, without an enclosing node element, so the caller has to
// supply that.
QString MeterInterfaceXml(const QString &interfaceName) {
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(interfaceName);
    for (const TMeterProperty &p : MeterProperties())
        xml += QStringLiteral("    <property name=\"%1\" type=\"%2\" access=\"read\"/>\n")
                   .arg(QLatin1String(p.name), QLatin1String(p.signature));
    for (const TMeterMethod &m : MeterMethods()) {
        if (m.argument == nullptr) {
            xml += QStringLiteral("    <method name=\"%1\"/>\n").arg(QLatin1String(m.name));
            continue;
        }
        xml +=
            QStringLiteral("    <method name=\"%1\">\n"
                           "      <arg name=\"%2\" type=\"%3\" direction=\"in\"/>\n"
                           "    </method>\n")
                .arg(QLatin1String(m.name), QLatin1String(m.argument), QLatin1String(m.signature));
    }
    xml += QStringLiteral("  </interface>\n");
    return xml;
}

QString MeterBusName() { return AppId(); }

QString MeterObjectPath() {
    // Dots become slashes after a leading one: an id a.b.c gives /a/b/c.
    return QLatin1Char('/') + AppId().replace(QLatin1Char('.'), QLatin1Char('/'));
}

TMeterFeed::TMeterFeed(const TMainForm &form, const IClock &clock, QObject *parent)
    : QObject(parent), form_(form), clock_(clock) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TMeterFeed::Flush);
    connect(&form.model, &TMainWindowModel::Changed, this, &TMeterFeed::Schedule);
    // Gives the first Flush a baseline with one entry per property, which its lookup by index
    // relies on.
    for (const TMeterProperty &p : MeterProperties())
        published_ << p.read(form_);
}

QVariant TMeterFeed::Value(const QString &name) const {
    for (const TMeterProperty &p : MeterProperties())
        if (name == QLatin1String(p.name)) return p.read(form_);
    // An unknown name gives an invalid QVariant, which a caller can tell from a real 0 or empty
    // text.
    return {};
}

// Reads live and leaves published_ alone, so asking for all values does not swallow a change still
// to be published.
QVariantMap TMeterFeed::All() const {
    QVariantMap all;
    for (const TMeterProperty &p : MeterProperties())
        all.insert(QLatin1String(p.name), p.read(form_));
    return all;
}

void TMeterFeed::SetListening(bool on) {
    // Only the switch from off to on takes a new baseline: what changed while nobody listened is
    // not published later. Repeating "on" keeps the old baseline and so any difference still
    // waiting.
    if (on && !listening_) {
        published_.clear();
        for (const TMeterProperty &p : MeterProperties())
            published_ << p.read(form_);
    }
    if (!on) timer_.stop();
    listening_ = on;
}

void TMeterFeed::Schedule() {
    // A tick commits the model several times; one look after all of them. While a change waits
    // for its second to pass, the wait stands.
    if (listening_ && !timer_.isActive()) timer_.start(0);
}

void TMeterFeed::Flush() {
    if (!listening_) return;
    const std::vector<TMeterProperty> &properties = MeterProperties();
    QVariantMap changed;
    QVariantList now;
    now.reserve(static_cast<qsizetype>(properties.size()));
    for (size_t i = 0; i < properties.size(); ++i) {
        now << properties[i].read(form_);
        if (now.back() != published_.at(static_cast<qsizetype>(i)))
            changed.insert(QLatin1String(properties[i].name), now.back());
    }
    // A value that changed and went back during the wait leaves nothing to publish, and the
    // interval is not restarted.
    if (changed.isEmpty()) return;
    const qint64 at = clock_.SteadyMs();
    // Too early: wait for the rest of the interval. With a least interval of 1000, a publication
    // at 5000 and a look at 5300, the timer runs 700 ms. published_ stays as it was, so the next
    // look gathers everything since the last publication. The first publication never waits.
    if (everPublished_ && at - publishedAtMs_ < kLeastIntervalMs) {
        timer_.start(static_cast<int>(kLeastIntervalMs - (at - publishedAtMs_)));
        return;
    }
    // Stored before the callback runs, so a model change it triggers is compared with the values
    // just handed out.
    published_ = now;
    publishedAtMs_ = at;
    everPublished_ = true;
    if (publish) publish(changed);
}

Status TMeterActions::NoWindowOpen() const {
    // The menu is out of reach while a dialog of the program is open.
    if (form_.services.otherWindowOpen && form_.services.otherWindowOpen())
        return Error{kWindowOpen};
    return {};
}

// The checks run from general to specific and the first failure supplies the error text; the name
// is looked up only while the Connect menu is on offer.
Status TMeterActions::CanConnect(const QString &name) const {
    if (Status s = NoWindowOpen(); !s) return s;
    if (form_.model.dialMenu != DialMenu::Connect || !form_.model.ConnectMenuEnabled)
        return Error{kCannotConnect};
    if (!form_.model.ConnectMenuEntries.contains(name)) return Error{kNoConnection.arg(name)};
    return {};
}

Status TMeterActions::CanDisconnect() const {
    if (Status s = NoWindowOpen(); !s) return s;
    if (form_.model.dialMenu != DialMenu::Disconnect) return Error{kNotConnected};
    return {};
}

Status TMeterActions::CanStartManual() const {
    if (Status s = NoWindowOpen(); !s) return s;
    // Start and stop end in the same click handler, so the button's state is what tells them
    // apart: up is required here, down in CanStopManual.
    if (!form_.model.MnuManuellStartenEnabled || form_.model.BtnStartStopDown)
        return Error{kCannotStart};
    return {};
}

Status TMeterActions::CanStopManual() const {
    if (Status s = NoWindowOpen(); !s) return s;
    // A pressed button is not enough; the session must also be a manual one.
    if (!form_.model.BtnStartStopDown || !form_.session.manualSession)
        return Error{kNoManualSession};
    return {};
}

// A refusal comes back at once as an error; otherwise the caller gets a closure to run when it
// chooses. The closure holds a copy of the name but a bare this, so this object must outlive it.
Result<std::function<void()>> TMeterActions::Connect(const QString &name) {
    if (Status s = CanConnect(name); !s) return Error{s.error()};
    return std::function<void()>([this, name] {
        // The state may have changed since the closure was made, for instance by a dialog opening.
        // The action is then dropped silently, as the caller already has its answer.
        if (CanConnect(name)) form_.ConnectMenuClick(name);
    });
}

Result<std::function<void()>> TMeterActions::Disconnect() {
    if (Status s = CanDisconnect(); !s) return Error{s.error()};
    return std::function<void()>([this] {
        if (CanDisconnect()) form_.DisconnectMenuClick();
    });
}

Result<std::function<void()>> TMeterActions::StartManual() {
    if (Status s = CanStartManual(); !s) return Error{s.error()};
    return std::function<void()>([this] {
        // If two starts are accepted before either runs, the second does nothing once the first
        // has pressed the button, instead of clicking it again.
        if (CanStartManual()) form_.BtnStartStopClick(TStartStopSender::Menu);
    });
}

Result<std::function<void()>> TMeterActions::StopManual() {
    if (Status s = CanStopManual(); !s) return Error{s.error()};
    return std::function<void()>([this] {
        if (CanStopManual()) form_.BtnStartStopClick(TStartStopSender::Menu);
    });
}

} // namespace morvane
