#pragma once

#include "core/database/DatabaseEngine.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace rezori {

class PathMap;

// The connection details of one data-link (".udl") file.
struct DataLink {
    QString fileName;  // the file it came from, for messages
    QString provider;  // as written, e.g. "SQLOLEDB.1"
    DatabaseEngine engine = DatabaseEngine::Sqlite;
    QString host;  // empty: the engine's default (PostgreSQL: the local socket)
    QString instance;  // SQL Server named instance ("host\instance")
    int port = 0;  // 0: the engine's default
    QString database;  // SQL Server and PostgreSQL: the database name; SQLite: the absolute file path
    QString user;
    QString password;  // never logged and never put into an Error message
    bool integratedSecurity = false;  // "Integrated Security=SSPI"
    // "Use Encryption for Data": True, Yes, Mandatory or Strict asks for an
    // encrypted connection (SQL Server: TLS required; PostgreSQL: sslmode
    // require unless sslmode says more).
    bool encrypt = false;
    // PostgreSQL "sslmode": disable, allow, prefer, require, verify-ca or
    // verify-full; empty for the server's default (prefer).
    QString sslMode;
    QMap<QString, QString> otherProperties;  // the remaining properties, keys as written

    // One line for the log: file, engine, server, port, database and user.
    // Never the password nor any other property.
    QString describe() const;
};

// Reads a data-link file: "[oledb]", comment lines starting with ";", then the
// initialisation string "Key=Value;Key=Value;…". The file is UTF-16LE with a
// byte-order mark (as Windows writes it) or UTF-8 with or without one; text
// without a mark that is not valid UTF-8 is read as GBK. Keys match without
// regard to case and surrounding blanks; a value may be quoted with " or ' and
// then hold ";" (a doubled quote inside is one quote). When a key appears twice
// the last value counts. A SQLite "Data Source" is mapped through `paths`, so a
// relative name lies in the station folder.
//
// Throws Error: FileMissing (no file name set, or no such file),
// FileUnreadable, MalformedFile (no initialisation string, an unterminated
// quote, a bad port, an sslmode that is not one of libpq's), InvalidArgument
// (a provider this system does not support,
// Access/Jet included). Messages name the file and never contain the password.
DataLink readDataLink(const QString& fileName, const PathMap& paths);
DataLink parseDataLink(const QByteArray& bytes, const QString& fileName, const PathMap& paths);

// Writes `link` as Windows tools expect a data-link file: UTF-16LE with a
// byte-order mark and CR LF line ends. Values holding ";", quotes or outer
// blanks are quoted. The file is replaced atomically and readable by its owner
// only, since it may hold a password. Throws Error(InvalidArgument) for a value
// with a line break and Error(FileUnwritable) when the file cannot be written.
void writeDataLink(const QString& fileName, const DataLink& link);

}  // namespace rezori
