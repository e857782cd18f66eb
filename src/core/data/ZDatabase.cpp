#include "core/data/ZDatabase.h"

#include <sqlite3.h>

namespace {

QString LastError(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("Keine Verbindung zur Datenbank");
}

QVariant ColumnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
        return QVariant();
    default: {
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(stmt, column));
        const int bytes = sqlite3_column_bytes16(stmt, column);
        return QVariant(QString::fromUtf16(text, bytes / 2));
    }
    }
}

void Bind(sqlite3 *db, sqlite3_stmt *stmt, const QString &name, const QVariant &value)
{
    const QByteArray key = (name.startsWith(u':') ? name : u':' + name).toUtf8();
    const int index = sqlite3_bind_parameter_index(stmt, key.constData());
    if (index == 0)
        return; // a parameter the statement does not use
    int rc = SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    default: {
        const QString text = value.toString();
        rc = sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
    if (rc != SQLITE_OK)
        throw EDatabaseError(LastError(db));
}

// Finalizes a statement however the caller leaves.
struct StatementGuard {
    sqlite3_stmt *stmt = nullptr;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

} // namespace

EDatabaseError::EDatabaseError(const QString &message) : std::runtime_error(message.toStdString()) {}

TZConnection::~TZConnection() { Disconnect(); }

void TZConnection::Connect()
{
    if (FHandle)
        return;
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(Database.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = LastError(db);
        sqlite3_close(db);
        throw EDatabaseError(message);
    }
    FHandle = db;
    try {
        // Reading the schema fails at once on a file that is not a plain database.
        TZQuery probe(*this);
        probe.SetText(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        probe.Open();
        if (AfterConnect)
            AfterConnect();
    } catch (...) {
        Disconnect();
        throw;
    }
}

void TZConnection::Disconnect()
{
    if (!FHandle)
        return;
    sqlite3_close_v2(FHandle);
    FHandle = nullptr;
    FInTransaction = false;
}

bool TZConnection::ExecuteDirect(const QString &sql)
{
    if (!FHandle)
        throw EDatabaseError(LastError(nullptr));
    char *error = nullptr;
    if (sqlite3_exec(FHandle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : LastError(FHandle);
        sqlite3_free(error);
        throw EDatabaseError(message);
    }
    return true;
}

void TZConnection::StartTransaction()
{
    ExecuteDirect(QStringLiteral("BEGIN TRANSACTION"));
    FInTransaction = true;
}

void TZConnection::Commit()
{
    ExecuteDirect(QStringLiteral("COMMIT"));
    FInTransaction = false;
}

void TZConnection::Rollback()
{
    FInTransaction = false;
    if (FHandle && !sqlite3_get_autocommit(FHandle))
        ExecuteDirect(QStringLiteral("ROLLBACK"));
}

QString TZField::AsString() const
{
    if (FValue.typeId() == QMetaType::Double)
        return QString::number(FValue.toDouble(), 'g', 15);
    return FValue.toString();
}

int TZField::AsInteger() const
{
    if (FValue.typeId() == QMetaType::Double)
        return int(FValue.toDouble());
    bool ok = false;
    const int value = FValue.toString().trimmed().toInt(&ok);
    return ok ? value : 0;
}

void TZQuery::ParamByName(const QString &name, const QVariant &value)
{
    for (auto &param : FParams) {
        if (param.first == name) {
            param.second = value;
            return;
        }
    }
    FParams.emplace_back(name, value);
}

void TZQuery::Open() { Run(true); }

void TZQuery::ExecSQL() { Run(false); }

void TZQuery::Close()
{
    FColumns.clear();
    FRows.clear();
    FRow = 0;
    FRecordCount = 0;
}

void TZQuery::Run(bool collectRows)
{
    Close();
    sqlite3 *db = FConnection.Handle();
    if (!db)
        throw EDatabaseError(LastError(nullptr));
    const QString text = Text();
    StatementGuard guard;
    if (sqlite3_prepare16_v2(db, text.utf16(), int(text.size() * 2), &guard.stmt, nullptr) != SQLITE_OK)
        throw EDatabaseError(LastError(db));
    if (!guard.stmt)
        return; // only blanks or comments
    for (const auto &[name, value] : FParams)
        Bind(db, guard.stmt, name, value);

    const int columns = sqlite3_column_count(guard.stmt);
    if (collectRows) {
        for (int c = 0; c < columns; ++c)
            FColumns.append(QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(guard.stmt, c))));
    }
    for (;;) {
        const int rc = sqlite3_step(guard.stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw EDatabaseError(LastError(db));
        if (!collectRows)
            continue;
        ++FRecordCount;
        std::vector<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.push_back(ColumnValue(guard.stmt, c));
        FRows.push_back(std::move(row));
    }
}

TZField TZQuery::FieldByName(const QString &name) const
{
    // Column names match without regard to case, as SQLite's own names do; the exact
    // spelling, which callers nearly always use, is found first and cheaply.
    const qsizetype exact = FColumns.indexOf(name);
    if (exact >= 0)
        return Fields(int(exact));
    for (int i = 0; i < FColumns.size(); ++i) {
        if (FColumns[i].compare(name, Qt::CaseInsensitive) == 0)
            return Fields(i);
    }
    throw EDatabaseError(QStringLiteral("Feld %1 nicht gefunden").arg(name));
}

TZField TZQuery::Fields(int index) const
{
    if (Eof() || index < 0 || index >= int(FColumns.size()))
        throw EDatabaseError(QStringLiteral("Kein Datensatz vorhanden"));
    return TZField(FRows[FRow][std::size_t(index)]);
}
