#pragma once

namespace rezori {

class Connection;

// A database transaction that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(const Connection& connection);
    ~Transaction();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    const Connection& connection_;
    bool open_ = false;
};

}  // namespace rezori
