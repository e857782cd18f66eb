#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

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
// before it fails. A connection opened ReadOnly never writes to the file nor creates it.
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
    bool ReadOnly = false;
    // For a connection that one thread at a time uses, handed between threads only by a lock
    // of the caller's: the engine then takes no lock of its own at each call.
    bool NoMutex = false;

    void Connect();
    void Disconnect();
    bool Connected() const { return FHandle != nullptr; }

    bool ExecuteDirect(const QString &sql);
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return FInTransaction; }

    sqlite3 *Handle() const { return FHandle; }

    // Statements compiled once and run again: a statement of this text compiled earlier and
    // not in use, or null; and the statement given back after its run, reset.
    sqlite3_stmt *TakeStatement(const QString &text);
    void KeepStatement(const QString &text, sqlite3_stmt *stmt);

private:
    void FinalizeStatements();

    sqlite3 *FHandle = nullptr;
    bool FInTransaction = false;
    // The latest statements given back, newest last; guarded, since a connection may be used
    // by a worker while its owner's thread runs events.
    std::mutex FStatementsMutex;
    std::vector<std::pair<QString, sqlite3_stmt *>> FStatements;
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

// Read access to the row a statement stands on, straight from the engine, for reading many
// rows without keeping them; each column reads as TZField reads the same value.
class TZRow {
public:
    explicit TZRow(sqlite3_stmt *stmt) : FStmt(stmt) {}
    QString AsString(int column) const;
    // The stored bytes of a text (UTF-8) where they read as AsString gives them, without a
    // string of its own; empty for null; none for other values. Valid until the next step.
    std::optional<QByteArrayView> StoredUtf8(int column) const;
    int AsInteger(int column, int fallback = 0) const;
    // The column as a 64-bit integer as the engine converts it (0 for null or text without a
    // number); for the program's own computed columns.
    qint64 AsInt64(int column) const;
    // The column as a number as the engine reads it when it computes with it (a text's leading
    // number, 0 for text without one); none for null.
    std::optional<double> AsNumber(int column) const;

private:
    sqlite3_stmt *FStmt;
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
    TZConnection &Connection() const { return FConnection; }

    QStringList SQL;
    // Rows that Open keeps; -1 keeps all.
    int MaxRows = -1;
    void SetText(const QString &text) { SQL = QStringList{text}; }
    void Add(const QString &line) { SQL.append(line); }
    QString Text() const { return SQL.join(QStringLiteral("\r\n")); }

    void ParamByName(const QString &name, const QVariant &value);
    void ClearParams() { FParams.clear(); }

    void Open();
    // Runs the statement and hands each row to visit as it is stepped, keeping none: the
    // columns are read by their position in the statement.
    void OpenEach(const std::function<void(const TZRow &)> &visit);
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
    void Run(bool collectRows, const std::function<void(const TZRow &)> &visit = {});

    TZConnection &FConnection;
    std::vector<std::pair<QString, QVariant>> FParams;
    QStringList FColumns;
    // The kept rows one after another, FieldCount values each.
    std::vector<QVariant> FValues;
    std::size_t FRow = 0;
    int FRecordCount = 0;
};
