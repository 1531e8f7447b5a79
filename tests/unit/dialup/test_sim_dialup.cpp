// The simulated dial-up service as the program sees it, driven by morvane-dialup as a second
// process on the same program folder.
#include "dialup/SimDialupService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>

#include <memory>
#include <vector>

using namespace morvane;

namespace {

// exitCode starts at -1, a value outside the 0, 1 and 2 that the tests expect from the tool, and
// RunTool reports a crashed run with it too.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool to its end before returning, so whatever it wrote to the state file is there for
// the caller's next step. The folder goes in front of the arguments, which lets a test pass just
// the command. EXPECT is used because the function returns a value, and ASSERT works only in void
// functions.
ToolRun RunTool(const QString &folder, const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(MORVANE_BIN_DIR "/morvane-dialup"),
            QStringList{QStringLiteral("--folder"), folder} + args);
    EXPECT_TRUE(p.waitForFinished(30000)) << args.join(u' ').toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The service and the tool share nothing but the temporary folder, a new one for each test. The
// service takes its time from now_ through the lambda, so a test moves its clock by assigning
// now_. The members must stay in this order: service_ is built last, from the folder's path and a
// clock that reads now_.
class SimDialupTest : public ::testing::Test {
  protected:
    SimDialupTest()
        : now_(QDateTime::currentMSecsSinceEpoch()),
          service_(folder_.Path(), [this] { return now_; }) {}

    // A failed ASSERT leaves only this function, not the test that called it; the test runs on
    // with the failure recorded.
    void Tool(const QStringList &args) {
        const ToolRun r = RunTool(folder_.Path(), args);
        ASSERT_EQ(r.exitCode, 0) << args.join(u' ').toStdString() << ": " << r.err.toStdString();
    }
    QString Status() { return RunTool(folder_.Path(), {QStringLiteral("status")}).out; }
    // A failed read is recorded as a failure and gives an empty list, so the result is not
    // dereferenced when it holds an error.
    QStringList Entries() {
        Result<QStringList> e = service_.RasEnumEntries();
        EXPECT_TRUE(e.ok());
        return e.ok() ? *e : QStringList();
    }
    // The only connection the service reports, 0 when there is none.
    TRasHandle OnlyConnection(const QString &entry) {
        // Listing is also what makes the service read the file anew, so the tests call this after
        // a tool run both to check the handle and to refresh what the service knows.
        const QList<TRasConnection> list = service_.RasEnumConnections();
        // Two or more connections give 0 as well, so a caller's check against 0 also catches one
        // too many.
        if (list.size() != 1) return 0;
        EXPECT_EQ(list[0].entryName, entry);
        return list[0].handle;
    }
    // Moves only the service's clock: Advance(4.9) adds 4900 ms to now_ without waiting. The tool
    // is a separate process and doesn't see it.
    void Advance(double seconds) { now_ += qint64(seconds * 1000); }

    test::TempFolder folder_;
    qint64 now_;
    TSimDialupService service_;
};

TEST_F(SimDialupTest, EntriesAddedAndRemovedByToolKeepTheirOrder) {
    EXPECT_TRUE(Entries().isEmpty()); // no state file yet: present, but empty
    Tool({QStringLiteral("add"), QStringLiteral("Office")});
    Tool({QStringLiteral("add"), QStringLiteral("Home")});
    Tool({QStringLiteral("add"), QStringLiteral("Mobile Net")});
    // The order is that of adding, not of the alphabet, which would put Home first.
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("Office"), QStringLiteral("Home"),
                                      QStringLiteral("Mobile Net")}));
    Tool({QStringLiteral("remove"), QStringLiteral("Home")});
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("Office"), QStringLiteral("Mobile Net")}));

    // Names that differ only in case count as the same entry, so "office" collides with "Office".
    // The refusal exits with 1, while a wrong command line exits with 2.
    const ToolRun dup = RunTool(folder_.Path(), {QStringLiteral("add"), QStringLiteral("office")});
    EXPECT_EQ(dup.exitCode, 1);
    EXPECT_TRUE(dup.err.contains(QStringLiteral("already exists"))) << dup.err.toStdString();
}

// Takes one connection through its whole life, with the tool making each change and the service
// observing it under the same handle.
TEST_F(SimDialupTest, ConnectionMadeByToolConnectsAfterItsTimeFailsAndDrops) {
    Tool({QStringLiteral("add"), QStringLiteral("Home")});
    Tool({QStringLiteral("connect"), QStringLiteral("Home"), QStringLiteral("--after"),
          QStringLiteral("30")});
    const TRasHandle h = OnlyConnection(QStringLiteral("Home"));
    ASSERT_NE(h, 0u);
    // A pending connection is neither connected nor failed; both answers are needed to tell it
    // from a failed one.
    EXPECT_FALSE(service_.RasGetConnectStatus(h).connected);
    EXPECT_EQ(service_.RasGetConnectStatus(h).error, kRasNoError);
    EXPECT_TRUE(Status().contains(QStringLiteral("Home: connecting")));

    // The tool timed the connection on the real clock, however long its start took.
    now_ = QDateTime::currentMSecsSinceEpoch();
    // The connection is ready 30 seconds after the tool's start time, which lies before the now_
    // just taken, so 31 seconds is past it with a second to spare.
    Advance(31);
    EXPECT_TRUE(service_.RasGetConnectStatus(h).connected);

    Tool({QStringLiteral("fail"), QStringLiteral("Home"), QStringLiteral("678")});
    // Failing changes the connection in place: it stays listed under its old handle until it is
    // dropped. The listing also makes the service read the new state before the next question.
    EXPECT_EQ(OnlyConnection(QStringLiteral("Home")), h);
    EXPECT_EQ(service_.RasGetConnectStatus(h).error, 678u);
    EXPECT_FALSE(service_.RasGetConnectStatus(h).connected);

    Tool({QStringLiteral("drop"), QStringLiteral("Home")});
    EXPECT_TRUE(service_.RasEnumConnections().isEmpty());
    // A handle that is gone reports nothing.
    EXPECT_EQ(service_.RasGetConnectStatus(h).error, kRasNoError);
    EXPECT_FALSE(service_.RasGetConnectStatus(h).connected);
}

// A poll lists the connections and asks each once: that answer comes from the listing's read,
// any further one reads the file again.
TEST_F(SimDialupTest, APollReadsTheFileOnce) {
    // The steps alternate between listing, changing the file through the tool, and asking, because
    // the order alone decides which state an answer shows.
    Tool({QStringLiteral("add"), QStringLiteral("Home")});
    Tool({QStringLiteral("connect"), QStringLiteral("Home")});
    now_ = QDateTime::currentMSecsSinceEpoch();
    const TRasHandle h = OnlyConnection(QStringLiteral("Home"));
    ASSERT_NE(h, 0u);
    // The file changes after the listing, so the first answer below must still be the listed
    // state, and only the second may show 678.
    Tool({QStringLiteral("fail"), QStringLiteral("Home"), QStringLiteral("678")});
    EXPECT_EQ(service_.RasGetConnectStatus(h).error, kRasNoError) << "as listed";
    EXPECT_EQ(service_.RasGetConnectStatus(h).error, 678u) << "asked again: read again";

    // A dial of the program's own between listing and asking: the file is read again.
    Tool({QStringLiteral("drop")});
    Tool({QStringLiteral("connect"), QStringLiteral("Home")});
    const TRasHandle again = OnlyConnection(QStringLiteral("Home"));
    ASSERT_NE(again, 0u);
    // The tool's connection is gone from the file, but the service still holds the listing that
    // has it.
    Tool({QStringLiteral("drop")});
    service_.RasDial(QStringLiteral("Home"), {}, {});
    EXPECT_FALSE(service_.RasGetConnectStatus(again).connected);
    // Only the program's own dial is left. A count of 2 would mean that the dial had written the
    // dropped connection back from the old listing.
    EXPECT_EQ(service_.RasEnumConnections().size(), 1);
}

// Bytes added at once and a steady flow, both read from the poll's own read of the file.
TEST_F(SimDialupTest, TrafficAddsBytesAndFlowsAtItsRate) {
    // Traffic answers come from the last listing, so each tool run that changes the counters is
    // followed by OnlyConnection before the new numbers are checked.
    Tool({QStringLiteral("add"), QStringLiteral("Home")});
    Tool({QStringLiteral("connect"), QStringLiteral("Home")});
    const TRasHandle h = OnlyConnection(QStringLiteral("Home"));
    ASSERT_NE(h, 0u);
    EXPECT_EQ(service_.RasGetTraffic(h).state, TRasTraffic::State::Counting);
    EXPECT_EQ(service_.RasGetTraffic(h).received, 0u);

    // Uses the lower-case name and both ways of giving a value, "--rx 5000" and "--tx=700", so the
    // tool has to accept all of them.
    Tool({QStringLiteral("traffic"), QStringLiteral("home"), QStringLiteral("--rx"),
          QStringLiteral("5000"), QStringLiteral("--tx=700")});
    EXPECT_EQ(service_.RasGetTraffic(h).received, 0u) << "the file is read by the next poll";
    // This listing is the poll that brings in the new bytes. The handle must be unchanged, or the
    // counters below would belong to another connection.
    ASSERT_EQ(OnlyConnection(QStringLiteral("Home")), h);
    EXPECT_EQ(service_.RasGetTraffic(h).received, 5000u);
    EXPECT_EQ(service_.RasGetTraffic(h).sent, 700u);

    Tool({QStringLiteral("traffic"), QStringLiteral("Home"), QStringLiteral("--rate"),
          QStringLiteral("1024"), QStringLiteral("--tx-rate"), QStringLiteral("10")});
    ASSERT_EQ(OnlyConnection(QStringLiteral("Home")), h);
    // Brings the service's clock up to real time, past the tool run that set the rates, so that
    // the ten seconds measured next lie wholly inside the flow.
    now_ = QDateTime::currentMSecsSinceEpoch();
    const TRasTraffic before = service_.RasGetTraffic(h);
    Advance(10);
    const TRasTraffic after = service_.RasGetTraffic(h);
    // Rates are bytes per second: 1024 over 10 seconds is 10240, and 10 over 10 seconds is 100.
    // Differences are compared because the first reading may already hold some flow on top of the
    // 5000 and 700 bytes added earlier.
    EXPECT_EQ(after.received - before.received, 10240u);
    EXPECT_EQ(after.sent - before.sent, 100u);
    EXPECT_TRUE(Status().contains(QStringLiteral("bytes received"))) << Status().toStdString();

    // Stopping the flow keeps what flowed.
    Tool({QStringLiteral("traffic"), QStringLiteral("Home"), QStringLiteral("--rate=0"),
          QStringLiteral("--tx-rate=0")});
    ASSERT_EQ(OnlyConnection(QStringLiteral("Home")), h);
    const TRasTraffic stopped = service_.RasGetTraffic(h);
    // How much flowed before the stop depends on how long the tool runs took, so only the lower
    // bound is fixed: the 5000 bytes added at the start.
    EXPECT_GE(stopped.received, 5000u);
    // A minute at the old rate would add 61440 bytes; with the rate at 0 the count must stand
    // still.
    Advance(60);
    EXPECT_EQ(service_.RasGetTraffic(h).received, stopped.received);

    Tool({QStringLiteral("drop")});
    EXPECT_TRUE(service_.RasEnumConnections().isEmpty());
    // A dropped connection has no counters at all, which the caller must be able to tell from a
    // counter that stands at 0.
    EXPECT_EQ(service_.RasGetTraffic(h).state, TRasTraffic::State::Unavailable);
}

// Two entries are connected at the same time here, so OnlyConnection would return 0 and the list
// is checked directly.
TEST_F(SimDialupTest, ConnectWithoutAfterIsConnectedAtOnceAndDropEndsEveryConnection) {
    Tool({QStringLiteral("add"), QStringLiteral("Home")});
    Tool({QStringLiteral("add"), QStringLiteral("Office")});
    Tool({QStringLiteral("connect"), QStringLiteral("Home")});
    Tool({QStringLiteral("connect"), QStringLiteral("Office")});
    // The tool stamped both connections with real time, later than the now_ set when the fixture
    // was built. Without this step they could still seem to lie ahead of the service's clock.
    now_ = QDateTime::currentMSecsSinceEpoch();
    const QList<TRasConnection> list = service_.RasEnumConnections();
    ASSERT_EQ(list.size(), 2);
    // Connections are listed in the order they were made.
    EXPECT_EQ(list[0].entryName, QStringLiteral("Home"));
    EXPECT_EQ(list[1].entryName, QStringLiteral("Office"));
    EXPECT_NE(list[0].handle, list[1].handle);
    EXPECT_TRUE(service_.RasGetConnectStatus(list[0].handle).connected);

    // An entry holds one connection at a time, so a second connect to Home is refused with exit
    // code 1.
    const ToolRun again =
        RunTool(folder_.Path(), {QStringLiteral("connect"), QStringLiteral("Home")});
    EXPECT_EQ(again.exitCode, 1);

    // Without a name, drop ends every connection; with one, it ends that entry's.
    Tool({QStringLiteral("drop")});
    EXPECT_TRUE(service_.RasEnumConnections().isEmpty());
    EXPECT_TRUE(Status().contains(QStringLiteral("Connections:\n  (none)")));
}

// The opposite direction: the service writes the file and the tool reads it.
TEST_F(SimDialupTest, ProgramDialIsSeenByToolWithoutThePassword) {
    // The delay belongs to the entry and applies when the program dials it, unlike --after, which
    // is given to a single connect.
    Tool({QStringLiteral("add"), QStringLiteral("Home"), QStringLiteral("--delay"),
          QStringLiteral("5")});
    service_.RasDial(QStringLiteral("Home"), QStringLiteral("bob"), QStringLiteral("s3cr3t-pw"));
    const TRasHandle h = OnlyConnection(QStringLiteral("Home"));
    ASSERT_NE(h, 0u);
    EXPECT_FALSE(service_.RasGetConnectStatus(h).connected);

    const QString status = Status();
    EXPECT_TRUE(status.contains(QStringLiteral("Last dial: Home, user name \"bob\"")))
        << status.toStdString();
    // The password must appear neither in what the tool prints nor in the state file itself, so a
    // field added to the record of the last dial must not carry it.
    EXPECT_FALSE(status.contains(QStringLiteral("s3cr3t-pw")));
    EXPECT_FALSE(folder_.Read(TSimDialupStore::FileName()).contains("s3cr3t-pw"));

    // The program's dial is timed on now_, so the 5 second delay can be bracketed closely without
    // the real clock: 4.9 seconds is too early, 5.1 is past it.
    Advance(4.9);
    EXPECT_FALSE(service_.RasGetConnectStatus(h).connected);
    Advance(0.2);
    EXPECT_TRUE(service_.RasGetConnectStatus(h).connected);
    EXPECT_EQ(service_.RasGetConnectStatus(h).error, kRasNoError);

    // The hang-up must reach the file, since the tool's status can learn of it only from there.
    service_.RasHangUp(h);
    EXPECT_TRUE(Status().contains(QStringLiteral("Connections:\n  (none)")));
}

TEST_F(SimDialupTest, DialOfFailingOrUnknownEntryReportsItsCodeAndText) {
    Tool({QStringLiteral("add"), QStringLiteral("Office"), QStringLiteral("--delay"),
          QStringLiteral("2"), QStringLiteral("--fail"), QStringLiteral("691")});
    service_.RasDial(QStringLiteral("Office"), {}, {});
    const TRasHandle h = OnlyConnection(QStringLiteral("Office"));
    ASSERT_NE(h, 0u);
    EXPECT_EQ(service_.RasGetConnectStatus(h).error, kRasNoError); // still dialing
    // Lands exactly on the 2 second delay: the moment the delay ends already counts as over, so
    // the code is reported now and not a millisecond later.
    Advance(2);
    EXPECT_EQ(service_.RasGetConnectStatus(h).error, 691u);
    EXPECT_FALSE(service_.RasGetConnectStatus(h).connected);
    EXPECT_FALSE(service_.RasGetErrorString(691).isEmpty());
    // A failed connection stays listed until it is hung up. Left in place, it would make two with
    // the next dial, and OnlyConnection would return 0.
    service_.RasHangUp(h);

    service_.RasDial(QStringLiteral("Nowhere"), {}, {});
    // Dialing an unknown entry still makes a connection with a handle. The error is found by
    // asking for its status, here at once, with no Advance.
    const TRasHandle u = OnlyConnection(QStringLiteral("Nowhere"));
    ASSERT_NE(u, 0u);
    EXPECT_EQ(service_.RasGetConnectStatus(u).error, kSimErrorEntryNotFound);
    EXPECT_EQ(service_.RasGetErrorString(kSimErrorEntryNotFound),
              QStringLiteral("The phonebook entry does not exist."));
}

TEST_F(SimDialupTest, ConcurrentToolsLoseNoUpdate) {
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> procs;
    QStringList expected;
    // All eight are started before the first is waited for, so their reads and writes of the one
    // state file can overlap. Waiting inside this loop would run them one after another and test
    // nothing.
    for (int i = 0; i < 8; ++i) {
        expected.append(QStringLiteral("E%1").arg(i));
        procs.push_back(std::make_unique<QProcess>());
        procs.back()->start(
            QStringLiteral(MORVANE_BIN_DIR "/morvane-dialup"),
            {QStringLiteral("--folder"), folder_.Path(), QStringLiteral("add"), expected.back()});
    }
    for (auto &p : procs) {
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    QStringList entries = Entries();
    // The processes finish in no fixed order, so the entries are sorted. The expected list is
    // already in text order only while i has one digit: E10 would sort before E2.
    entries.sort();
    EXPECT_EQ(entries, expected);
}

// A missing file is an empty phonebook, but one that can't be parsed is an error. The tool must
// then refuse to write, or it would replace what the user might still repair.
TEST_F(SimDialupTest, DamagedStateFileMeansAbsentServiceAndIsNotOverwritten) {
    folder_.Write(TSimDialupStore::FileName(), "{ not json");
    EXPECT_FALSE(service_.RasEnumEntries().ok());
    EXPECT_TRUE(service_.RasEnumConnections().isEmpty());
    const ToolRun r = RunTool(folder_.Path(), {QStringLiteral("add"), QStringLiteral("Home")});
    EXPECT_EQ(r.exitCode, 1);
    // Compared byte for byte, so even rewriting the file in another form would fail.
    EXPECT_EQ(folder_.Read(TSimDialupStore::FileName()), QByteArray("{ not json"));
}

// Numbers of the state file that no program could have written: the file is no state file, rather
// than a delay that wraps round to a connection ready at once.
struct StateRow {
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char *name;
    const char *json;
    bool readable;
};

class SimStateFile : public ::testing::TestWithParam<StateRow> {};

TEST_P(SimStateFile, ReadsOnlyNumbersInRange) {
    const Result<TSimState> state = TSimState::FromJson(GetParam().json);
    // ASSERT stops here on a mismatch, so error() is read below only for a row that was meant to
    // be refused.
    ASSERT_EQ(state.ok(), GetParam().readable);
    if (!state) {
        EXPECT_TRUE(state.error().startsWith(QStringLiteral("not a state file")));
    }
}

// One bad number refuses the whole text. 4294967296 is 2^32, one more than an unsigned 32-bit code
// can hold, and 1e20 is beyond a 64-bit integer. A fraction, a negative code or byte count, or a
// number written as text is refused too. The Traffic row has neither entries nor nextHandle and is
// still readable, so absent fields are allowed.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SimStateFile,
    ::testing::Values(
        StateRow{"Sane",
                 R"({"entries":[{"name":"Home","delayMs":1500,"failCode":691}],
                     "connections":[{"handle":3,"entry":"Home","readyAtMs":1766325600000}],
                     "nextHandle":4})",
                 true},
        StateRow{"HugeDelay", R"({"entries":[{"name":"Home","delayMs":1e300}]})", false},
        StateRow{"HugeReadyAt", R"({"connections":[{"handle":1,"readyAtMs":-1e300}]})", false},
        StateRow{"FractionalDelay", R"({"entries":[{"name":"Home","delayMs":0.5}]})", false},
        StateRow{"NegativeFailCode", R"({"entries":[{"name":"Home","failCode":-1}]})", false},
        StateRow{"FailCodeTooLarge", R"({"entries":[{"name":"Home","failCode":4294967296}]})",
                 false},
        StateRow{"TextForANumber", R"({"entries":[{"name":"Home","delayMs":"5"}]})", false},
        StateRow{"HugeNextHandle", R"({"nextHandle":1e20})", false},
        StateRow{"Traffic",
                 R"({"connections":[{"handle":1,"rxBytes":5,"txBytes":6,"rxRate":7,
                     "txRate":8,"rateSinceMs":9}]})",
                 true},
        StateRow{"NegativeBytes", R"({"connections":[{"handle":1,"rxBytes":-5}]})", false},
        StateRow{"HugeRate", R"({"connections":[{"handle":1,"rxRate":1e300}]})", false}),
    [](const auto &info) { return std::string(info.param.name); });

// Rows: arguments after --folder, expected exit code, text expected on stderr.
struct BadArgs {
    const char *name;
    QStringList args;
    int exitCode;
    const char *message;
};

// GoogleTest finds this function through the row's namespace and prints the short name when a test
// fails.
void PrintTo(const BadArgs &row, std::ostream *os) { *os << row.name; }

class SimDialupToolArgs : public ::testing::TestWithParam<BadArgs> {};

TEST_P(SimDialupToolArgs, RejectedWithUsageOrClearMessage) {
    test::TempFolder folder;
    // The folder starts with an entry and a live connection, so a command wrongly carried out
    // would have something to change, and the rows that use Home fail for their arguments and not
    // for an unknown name.
    ASSERT_EQ(RunTool(folder.Path(), {QStringLiteral("add"), QStringLiteral("Home")}).exitCode, 0);
    ASSERT_EQ(RunTool(folder.Path(), {QStringLiteral("connect"), QStringLiteral("Home")}).exitCode,
              0);
    const BadArgs &row = GetParam();
    // Taken after the set-up, so the comparison at the end covers only the rejected command.
    const QByteArray before = folder.Read(TSimDialupStore::FileName());
    const ToolRun r = RunTool(folder.Path(), row.args);
    EXPECT_EQ(r.exitCode, row.exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(row.message))) << r.err.toStdString();
    EXPECT_EQ(folder.Read(TSimDialupStore::FileName()), before);
}

// Shortens the table below. The argument must be a string literal, as QStringLiteral requires, and
// the name is undefined again right after the table.
#define S QStringLiteral

// Exit code 2 means that the command line can't be used and goes with the usage text; 1 means that
// it was well formed but names an entry that isn't there. The codes 0 and 600 are refused for
// --fail although they are numbers.
INSTANTIATE_TEST_SUITE_P(
    Rows, SimDialupToolArgs,
    ::testing::Values(
        BadArgs{"NoCommand", {}, 2, "usage: morvane-dialup"},
        BadArgs{"UnknownCommand", {S("dial"), S("Home")}, 2, "usage: morvane-dialup"},
        BadArgs{"AddWithoutName", {S("add")}, 2, "usage: morvane-dialup"},
        BadArgs{"AddTwoNames", {S("add"), S("A"), S("B")}, 2, "usage: morvane-dialup"},
        BadArgs{"NegativeDelay", {S("add"), S("A"), S("--delay"), S("-1")}, 2, "usage:"},
        BadArgs{"DelayNoNumber", {S("add"), S("A"), S("--delay"), S("soon")}, 2, "usage:"},
        BadArgs{"DelayMissing", {S("add"), S("A"), S("--delay")}, 2, "usage:"},
        BadArgs{"FailCodePending", {S("add"), S("A"), S("--fail"), S("600")}, 2, "usage:"},
        BadArgs{"FailCodeZero", {S("add"), S("A"), S("--fail=0")}, 2, "usage:"},
        BadArgs{"UnknownOption", {S("add"), S("A"), S("--color"), S("red")}, 2, "usage:"},
        BadArgs{"RemoveWithoutName", {S("remove")}, 2, "usage:"},
        BadArgs{
            "ConnectAfterNoNumber", {S("connect"), S("Home"), S("--after"), S("x")}, 2, "usage:"},
        BadArgs{"FailWithoutCode", {S("fail"), S("Home")}, 2, "usage:"},
        BadArgs{"FailCodeNoNumber", {S("fail"), S("Home"), S("busy")}, 2, "usage:"},
        BadArgs{"DropTwoNames", {S("drop"), S("Home"), S("Work")}, 2, "usage:"},
        BadArgs{"StatusWithArgument", {S("status"), S("Home")}, 2, "usage:"},
        BadArgs{"TrafficWithoutName", {S("traffic"), S("--rx"), S("5")}, 2, "usage:"},
        BadArgs{"TrafficNegative", {S("traffic"), S("Home"), S("--rx"), S("-5")}, 2, "usage:"},
        BadArgs{
            "TrafficRateNoNumber", {S("traffic"), S("Home"), S("--rate"), S("fast")}, 2, "usage:"},
        BadArgs{"TrafficUnknown",
                {S("traffic"), S("Nope"), S("--rx"), S("1")},
                1,
                "no phonebook entry named \"Nope\""},
        BadArgs{"RemoveUnknown", {S("remove"), S("Nope")}, 1, "no phonebook entry named \"Nope\""},
        BadArgs{
            "ConnectUnknown", {S("connect"), S("Nope")}, 1, "no phonebook entry named \"Nope\""},
        BadArgs{"FailUnknown",
                {S("fail"), S("Nope"), S("678")},
                1,
                "no phonebook entry named \"Nope\""},
        BadArgs{"DropUnknown", {S("drop"), S("Nope")}, 1, "no phonebook entry named \"Nope\""}),
    [](const ::testing::TestParamInfo<BadArgs> &info) { return std::string(info.param.name); });

#undef S

TEST(SimDialupToolFolder, MissingFolderIsAnErrorNotAnEmptyPhonebook) {
    test::TempFolder folder;
    // File() only forms a path here and nothing creates it. A missing folder is most likely a
    // mistyped one, so unlike a missing state file it must not pass for an empty phonebook.
    const ToolRun r = RunTool(folder.File(QStringLiteral("nowhere")), {QStringLiteral("status")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("there is no folder"))) << r.err.toStdString();
}

TEST(SimDialupToolFolder, FolderOptionIsRequiredToHaveAValue) {
    // RunTool can't be used, because it supplies the value that has to be missing here.
    QProcess p;
    p.start(QStringLiteral(MORVANE_BIN_DIR "/morvane-dialup"), {QStringLiteral("--folder")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().startsWith("usage: morvane-dialup"));
}

} // namespace
