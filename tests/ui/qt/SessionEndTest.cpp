// The real program at the end of a session: a termination signal stores the
// sentence once, reports a failure on standard error, shows no box and ends.
#include <signal.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "TestDatabase.h"

namespace {

const QString kInitial = QStringLiteral("拆功，阴阳，请让精神好，骆驼，难捉狗");

// The program, started in the current folder, offscreen and without its web panel's sandbox.
class ProgramRun {
  public:
    ProgramRun() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        process_.setProcessEnvironment(environment);
        process_.start(QCoreApplication::applicationDirPath() + "/../../../app/zelk");
    }
    ~ProgramRun() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    // Waits until the program answers SIGTERM and SIGHUP itself (their bits in
    // the caught signals' mask), as long as it takes: CTest's limit ends a
    // real hang. What comes before that cannot store anything; whatever the
    // program does when the signal comes, it finishes its start first.
    bool waitUntilItAnswersSignals() {
        if (!process_.waitForStarted(-1)) return false;
        const quint64 both = (quint64{1} << (SIGTERM - 1)) | (quint64{1} << (SIGHUP - 1));
        while (process_.state() == QProcess::Running && (CaughtSignals() & both) != both)
            QTest::qWait(10);
        return process_.state() == QProcess::Running;
    }
    void send(int signal) { ::kill(static_cast<pid_t>(process_.processId()), signal); }
    bool waitForExit() { return process_.waitForFinished(-1); }
    int exitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    QString standardError() { return QString::fromUtf8(process_.readAllStandardError()); }

  private:
    quint64 CaughtSignals() {
        QFile status(QStringLiteral("/proc/%1/status").arg(process_.processId()));
        if (!status.open(QIODevice::ReadOnly)) return 0;
        for (QByteArray line; !(line = status.readLine()).isEmpty();)
            if (line.startsWith("SigCgt:")) return line.mid(7).trimmed().toULongLong(nullptr, 16);
        return 0;
    }

    QProcess process_;
};

// The database file's bytes: every page written anew is encrypted anew, so
// that a store shows even when it writes the value that was there.
QByteArray FileDigest() {
    QFile file(QStringLiteral("Zelk.dll"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QString StoredSentence() {
    const auto values = zelk::test::QueryColumn("select val from sv where oid = 1");
    return values.empty() ? QStringLiteral("<no row>") : QString::fromStdString(values.front());
}

}  // namespace

class SessionEndTest : public QObject {
    Q_OBJECT

  private slots:
    void signalStoresTheSentenceAndExitsWithZero_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalStoresTheSentenceAndExitsWithZero() {
        QFETCH(int, signal);
        zelk::test::ScopedWorkDir dir;
        zelk::test::MakeDatabase({});
        zelk::test::RunSql("update sv set val = '会话结束前'");
        const QByteArray before = FileDigest();
        ProgramRun program;
        QVERIFY(program.waitUntilItAnswersSignals());
        program.send(signal);
        QVERIFY(program.waitForExit());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(StoredSentence(), QStringLiteral("会话结束前"));
        QVERIFY2(FileDigest() != before, "the sentence was written");
    }

    void signalWhileTheSentenceCannotBeStoredReportsAndExits_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("report");
        for (const auto& [name, signal] :
             {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGHUP", SIGHUP}}) {
            QTest::addRow("%s, file locked for writing", name) << signal << "locked"
                                                               << "in use by another process";
            QTest::addRow("%s, store refused", name) << signal << "refused"
                                                     << "CHECK constraint failed";
            // Nothing was read at start, so nothing is stored: no report.
            QTest::addRow("%s, missing file", name) << signal << "missing"
                                                    << "";
        }
    }

    // A box at session end would wait for an answer that never comes: the
    // program must end all the same, also with the start's error box up.
    void signalWhileTheSentenceCannotBeStoredReportsAndExits() {
        QFETCH(int, signal);
        QFETCH(QString, fault);
        QFETCH(QString, report);
        zelk::test::ScopedWorkDir dir;
        if (fault != "missing") zelk::test::MakeDatabase({});
        // Faults that let the start read the sentence and fail its store.
        if (fault == "refused") {
            // A row the table's own rule refuses, put in with the rule off.
            zelk::test::RunSql(
                "drop table sv; create table sv (oid integer default 1, val text"
                " check (val is null)); pragma ignore_check_constraints = 1;"
                " insert into sv values (1, 'x')");
        }
        std::unique_ptr<zelk::test::ScopedDatabaseLock> lock;
        if (fault == "locked")
            lock = std::make_unique<zelk::test::ScopedDatabaseLock>(
                "Zelk.dll", zelk::test::ScopedDatabaseLock::Kind::Write);
        ProgramRun program;
        QVERIFY(program.waitUntilItAnswersSignals());
        program.send(signal);
        QVERIFY2(program.waitForExit(), "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        const QString errors = program.standardError();
        if (report.isEmpty()) {
            QCOMPARE(program.exitCode(), 0);
            QVERIFY2(!errors.contains("could not be stored"), qPrintable(errors));
            QVERIFY(!QFile::exists("Zelk.dll"));
        } else {
            QCOMPARE(program.exitCode(), 1);
            QVERIFY2(errors.contains("zelk: the sentence could not be stored: "),
                     qPrintable(errors));
            QVERIFY2(errors.contains(report), qPrintable(errors));
            QCOMPARE(errors.count("could not be stored"), 1);
        }
    }
};

QTEST_GUILESS_MAIN(SessionEndTest)
#include "SessionEndTest.moc"
