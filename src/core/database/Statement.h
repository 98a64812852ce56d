#pragma once

#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

namespace rezori {

class Connection;

// A prepared statement on a connection. Every value is bound as a parameter;
// nothing typed by a user, read from a file or received from a peer is ever
// pasted into the statement's text. Failures throw Error(Database) with the
// driver's message and the statement text (which holds placeholders only).
// The prepared query is kept by the connection for the next statement with
// the same text.
class Statement {
public:
    Statement(const Connection& connection, const QString& sql);
    ~Statement();

    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(const QString& placeholder, const QVariant& value);
    // Dates go through the connection's dialect (text on SQLite).
    Statement& bindDateTime(const QString& placeholder, const QDateTime& value);
    Statement& exec();

    bool next() { return query_->next(); }
    // Columns are found without regard to letter case (PostgreSQL folds
    // unquoted names to lower case).
    QVariant value(const QString& column) const;
    QVariant value(int index) const { return query_->value(index); }
    int rowsAffected() const { return query_->numRowsAffected(); }
    QSqlQuery& query() { return *query_; }

    // Runs a statement without parameters (schema changes, seed rows); the
    // connection's kept prepared queries are dropped afterwards.
    static void run(const Connection& connection, const QString& sql);

private:
    void prepareNew();

    const Connection& connection_;
    QString sql_;
    std::unique_ptr<QSqlQuery> query_;
    bool reused_ = false;
};

}  // namespace rezori
