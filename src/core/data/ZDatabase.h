#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>
#include <vector>

struct sqlite3;

// Error of the database layer; carries SQLite's message.
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString &message);
    QString Message() const { return QString::fromUtf8(what()); }
};

// The program's one connection to its SQLite file. Opening a path where no file exists
// creates an empty database; AfterConnect runs after every successful connect.
class TZConnection {
public:
    TZConnection() = default;
    ~TZConnection();
    TZConnection(const TZConnection &) = delete;
    TZConnection &operator=(const TZConnection &) = delete;

    QString Database;
    QString Protocol = QStringLiteral("sqlite-3");
    std::function<void()> AfterConnect;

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

// Read access to one column of the current row.
class TZField {
public:
    explicit TZField(const QVariant &value) : FValue(value) {}
    QString AsString() const;
    int AsInteger() const;
    bool IsNull() const { return FValue.isNull(); }

private:
    QVariant FValue;
};

// A short-lived statement on a connection. The SQL lines are joined with CR LF; values enter
// as bound parameters (":Name" in the text, set with ParamByName) and never as spliced text.
// Open reads the whole result, so RecordCount is known at once; a statement that may find
// many rows says with LIMIT how many it needs.
class TZQuery {
public:
    explicit TZQuery(TZConnection &connection) : FConnection(connection) {}

    QStringList SQL;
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
    bool Eof() const { return FRow >= FRows.size(); }
    int RecordCount() const { return FRecordCount; }

    TZField FieldByName(const QString &name) const;
    TZField Fields(int index) const;
    int FieldCount() const { return int(FColumns.size()); }

private:
    void Run(bool collectRows);

    TZConnection &FConnection;
    std::vector<std::pair<QString, QVariant>> FParams;
    QStringList FColumns;
    std::vector<std::vector<QVariant>> FRows;
    std::size_t FRow = 0;
    int FRecordCount = 0;
};
