/*
 * Runs SQL through the engine's own command-line client so that the data layer has something
 * outside itself to be measured against. The constructor picks the client and its fixed arguments
 * once. writeScript then puts a statement into a new numbered file in the temporary folder, and
 * run or countRows hand that file to execute. execute starts one client process per call, times it
 * and throws when the client fails. A script must be written before it can be run; each
 * writeScript call makes a new file and leaves earlier ones in place.
 */
#include "EngineClient.h"

#include "core/Error.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace rezori::bench {

EngineClient::EngineClient(const DataLink& link) : environment_(QProcessEnvironment::systemEnvironment())
{
    // Any engine other than PostgreSQL is driven through sqlite3.
    if (link.engine == DatabaseEngine::PostgreSql) {
        // The argument list ends in -f, so the script path that execute appends becomes the file
        // psql reads.
        program_ = QStringLiteral("psql");
        // No start-up file, unaligned rows without headers, stop at the first error.
        arguments_ = {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
            QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), link.host,
            QStringLiteral("-p"), QString::number(link.port), QStringLiteral("-U"), link.user, QStringLiteral("-d"),
            link.database, QStringLiteral("-f")};
        // The password reaches psql through its environment rather than through its arguments.
        environment_.insert(QStringLiteral("PGPASSWORD"), link.password);
    } else {
        program_ = QStringLiteral("sqlite3");
        // The database file is given up front; execute adds the script after it as a .read
        // command.
        arguments_ = {QStringLiteral("-bail"), QStringLiteral("-batch"), link.database};
    }
}

QString EngineClient::writeScript(const QString& statement, int times)
{
    // The pre-increment numbers the files script1.sql, script2.sql and so on, so no call
    // overwrites an earlier script.
    const QString path = scripts_.filePath(QStringLiteral("script%1.sql").arg(++scriptCount_));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(ErrorCode::FileUnwritable, path);
    // With times = 3 the file holds the statement three times, each ending in ";\n"; times <= 0
    // leaves the file empty.
    for (int i = 0; i < times; ++i)
        file.write(statement.toUtf8() + ";\n");
    return path;
}

double EngineClient::run(const QString& script) const
{
    double seconds = 0;
    execute(script, false, &seconds);
    return seconds;
}

int EngineClient::countRows(const QString& statement)
{
    // This relies on the client printing one line per row, so three rows give "a\nb\nc\n" and a
    // count of 3.
    return int(execute(writeScript(statement, 1), true, nullptr).count('\n'));
}

QByteArray EngineClient::execute(const QString& script, bool keepOutput, double* seconds) const
{
    QProcess process;
    process.setProcessEnvironment(environment_);
    // Output that is not kept goes straight to the null device, so rows are never collected in
    // this process.
    if (!keepOutput)
        process.setStandardOutputFile(QProcess::nullDevice());
    QStringList arguments = arguments_;
    // psql takes the path as the argument to -f, while sqlite3 takes it as the dot command ".read
    // <path>".
    arguments << (program_ == QLatin1String("psql") ? script : QStringLiteral(".read ") + script);
    QElapsedTimer timer;
    // The timer starts before the process does, so process start-up and shutdown count towards the
    // seconds.
    timer.start();
    process.start(program_, arguments);
    // A timeout of -1 waits as long as the client runs.
    process.waitForFinished(-1);
    if (seconds)
        *seconds = double(timer.nsecsElapsed()) * 1e-9;
    // A crash or a nonzero exit code both throw, and the message carries the client's error text
    // and its stderr.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Error(ErrorCode::Database,
            QStringLiteral("%1 failed: %2 %3")
                .arg(program_, process.errorString(), QString::fromUtf8(process.readAllStandardError())));
    return process.readAllStandardOutput();
}

}  // namespace rezori::bench
