#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <vector>

struct sqlite3;

// Error of the database layer; carries SQLite's message and its extended result code
// (0 for an error the layer itself finds, such as an unknown parameter).
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString &message, int errorCode = 0);
    QString Message() const { return QString::fromUtf8(what()); }
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode;
};

// The program's one connection to its SQLite file. Opening a path where no file exists
// creates an empty database; AfterConnect runs after every successful connect. A statement
// that finds the file locked by another connection waits up to BusyTimeout milliseconds
// before it fails.
class TZConnection {
public:
    TZConnection() = default;
    ~TZConnection();
    TZConnection(const TZConnection &) = delete;
    TZConnection &operator=(const TZConnection &) = delete;

    QString Database;
    QString Protocol = QStringLiteral("sqlite-3");
    std::function<void()> AfterConnect;
    // Taken over at Connect.
    int BusyTimeout = 5000;

    void Connect();
    void Disconnect();
    bool Connected() const { return FHandle != nullptr; }

    bool ExecuteDirect(const QString &sql);
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return FInTransaction; }

    sqlite3 *Handle() const { return FHandle; }

private:
    sqlite3 *FHandle = nullptr;
    bool FInTransaction = false;
};

// Starts a transaction on the connection; Commit makes its statements take effect. Left
// without Commit, by an error or a return, it rolls them back. A rollback that fails is
// swallowed: it never throws out of the destructor, so the error that ended the transaction
// is the one the caller sees.
class TZTransaction {
public:
    explicit TZTransaction(TZConnection &connection);
    ~TZTransaction();
    TZTransaction(const TZTransaction &) = delete;
    TZTransaction &operator=(const TZTransaction &) = delete;

    void Commit();

private:
    TZConnection &FConnection;
    bool FOpen = true;
};

// Read access to one column of the current row.
class TZField {
public:
    explicit TZField(const QVariant &value) : FValue(value) {}
    QString AsString() const;
    // The stored whole number read strictly (TryStrToInt), or fallback when the column holds
    // none: NULL, a real such as 2.5, or text that is no integer. Every reader of a stored
    // integer goes through here.
    int AsInteger(int fallback = 0) const;
    bool IsNull() const { return FValue.isNull(); }

private:
    QVariant FValue;
};

// A short-lived statement on a connection. The SQL lines are joined with CR LF; values enter
// as bound parameters (":Name" in the text, set with ParamByName) and never as spliced text.
// The text holds one statement: a value for a name the statement lacks, a parameter left
// without a value or more text after the first statement are errors, not silent NULLs or
// dropped text. Open reads the whole result, so RecordCount is known at once. With MaxRows
// set, Open keeps only the first MaxRows rows and counts the others: RecordCount is still
// the whole count.
class TZQuery {
public:
    explicit TZQuery(TZConnection &connection) : FConnection(connection) {}

    QStringList SQL;
    // Rows that Open keeps; -1 keeps all.
    int MaxRows = -1;
    void SetText(const QString &text) { SQL = QStringList{text}; }
    void Add(const QString &line) { SQL.append(line); }
    QString Text() const { return SQL.join(QStringLiteral("\r\n")); }

    void ParamByName(const QString &name, const QVariant &value);
    void ClearParams() { FParams.clear(); }

    void Open();
    void Close();
    void ExecSQL();

    void First() { FRow = 0; }
    void Next() { ++FRow; }
    bool Eof() const { return FColumns.isEmpty() || FRow >= FValues.size() / std::size_t(FColumns.size()); }
    int RecordCount() const { return FRecordCount; }

    TZField FieldByName(const QString &name) const;
    // The position of a column for Fields, found as FieldByName finds it; for reading many rows.
    int FieldIndex(const QString &name) const;
    TZField Fields(int index) const;
    int FieldCount() const { return int(FColumns.size()); }

private:
    void Run(bool collectRows);

    TZConnection &FConnection;
    std::vector<std::pair<QString, QVariant>> FParams;
    QStringList FColumns;
    // The kept rows one after another, FieldCount values each.
    std::vector<QVariant> FValues;
    std::size_t FRow = 0;
    int FRecordCount = 0;
};
