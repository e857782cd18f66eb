#include "core/data/ZDatabase.h"

#include "core/data/Unit_Func.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <climits>

namespace {

const QString NoConnection = QStringLiteral("Keine Verbindung zur Datenbank");

// The connection's last error with its message and extended result code.
EDatabaseError LastError(sqlite3 *db)
{
    if (!db)
        return EDatabaseError(NoConnection);
    return EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

// Whether every byte is below 0x80, looked at eight at a time: most stored texts of a list
// (identifiers, dates, amounts, invoice numbers) are.
bool IsAscii(QByteArrayView text)
{
    const char *bytes = text.data();
    const qsizetype size = text.size();
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, sizeof word);
        seen |= word;
    }
    for (; i < size; ++i)
        seen |= uchar(bytes[i]);
    return (seen & 0x8080808080808080ULL) == 0;
}

// A text or blob value's stored bytes when they are plain ASCII, as most stored text is: they
// are the text as they stand. Nothing for other text, which SQLite converts, so that every
// stored byte sequence reads the same way.
std::optional<QLatin1StringView> AsciiText(sqlite3_value *value)
{
    const auto *ascii = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int length = sqlite3_value_bytes(value);
    if (ascii && IsAscii(QByteArrayView(ascii, length)))
        return QLatin1StringView(ascii, length);
    return std::nullopt;
}

// Whether stored UTF-8 reads as the engine turns it into a string: valid, and without the
// two non-characters U+FFFE and U+FFFF, which the engine replaces.
bool ReadsAsStored(QByteArrayView text)
{
    if (IsAscii(text))
        return true;
    return text.isValidUtf8() &&
           (!text.contains('\xEF') || (!text.contains("\xEF\xBF\xBE") && !text.contains("\xEF\xBF\xBF")));
}

// A text or blob value as text.
QString ValueText(sqlite3_value *value)
{
    if (const std::optional<QLatin1StringView> ascii = AsciiText(value))
        return QString(*ascii);
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(value));
    const int bytes = sqlite3_value_bytes16(value);
    return QString::fromUtf16(text, bytes / 2);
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
    default:
        return QVariant(ValueText(sqlite3_column_value(stmt, column)));
    }
}

// A real as TZField shows it.
QString RealText(double value) { return QString::number(value, 'g', 15); }

// An integer within int, or fallback.
int IntOrFallback(qlonglong number, int fallback)
{
    return number >= INT_MIN && number <= INT_MAX ? int(number) : fallback;
}

// Binds one value at its place and returns that place; a name the statement does not have
// is an error, since the value would otherwise be lost without a word.
int Bind(sqlite3 *db, sqlite3_stmt *stmt, const QString &name, const QVariant &value)
{
    const QString key = name.startsWith(u':') ? name : u':' + name;
    const int index = sqlite3_bind_parameter_index(stmt, key.toUtf8().constData());
    if (index == 0)
        throw EDatabaseError(QStringLiteral("Die Anweisung hat keinen Parameter %1").arg(key));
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
        throw LastError(db);
    return index;
}

// Binds every value; a parameter of the statement that gets none is an error, where SQLite
// would quietly take NULL.
void BindAll(sqlite3 *db, sqlite3_stmt *stmt, const std::vector<std::pair<QString, QVariant>> &params)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    std::vector<bool> bound(std::size_t(count) + 1, false);
    for (const auto &[name, value] : params)
        bound[std::size_t(Bind(db, stmt, name, value))] = true;
    for (int index = 1; index <= count; ++index) {
        if (bound[std::size_t(index)])
            continue;
        const char *name = sqlite3_bind_parameter_name(stmt, index);
        throw EDatabaseError(QStringLiteral("Der Parameter %1 hat keinen Wert")
                                 .arg(name ? QString::fromUtf8(name) : QStringLiteral("?%1").arg(index)));
    }
}

// Whether text follows the first statement: anything but blanks, comments and empty
// statements would otherwise be dropped without a word.
bool HasFurtherStatement(sqlite3 *db, const char16_t *rest, const char16_t *end)
{
    while (rest < end) {
        sqlite3_stmt *next = nullptr;
        const void *tail = nullptr;
        const int rc = sqlite3_prepare16_v2(db, rest, int((end - rest) * 2), &next, &tail);
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next)
            return true;
        const auto *after = static_cast<const char16_t *>(tail);
        if (after <= rest)
            return false;
        rest = after;
    }
    return false;
}

// Gives a statement back to its connection however the caller leaves, reset, so that it
// holds no lock on the file and no bound value.
struct StatementGuard {
    TZConnection &connection;
    const QString &text;
    sqlite3_stmt *stmt = nullptr;
    ~StatementGuard()
    {
        if (!stmt)
            return;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        connection.KeepStatement(text, stmt);
    }
};

// How many compiled statements a connection keeps: those of a list reload and a few more.
constexpr std::size_t KeptStatements = 16;

} // namespace

EDatabaseError::EDatabaseError(const QString &message, int errorCode)
    : std::runtime_error(message.toStdString()), FErrorCode(errorCode)
{
}

TZConnection::~TZConnection() { Disconnect(); }

void TZConnection::Connect()
{
    if (FHandle)
        return;
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(Database.toUtf8().constData(), &db,
                                   (ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                                       (NoMutex ? SQLITE_OPEN_NOMUTEX : 0),
                                   nullptr);
    if (rc != SQLITE_OK) {
        const EDatabaseError error = LastError(db);
        sqlite3_close(db);
        throw error;
    }
    sqlite3_busy_timeout(db, BusyTimeout);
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
    FinalizeStatements();
    sqlite3_close_v2(FHandle);
    FHandle = nullptr;
    FInTransaction = false;
}

sqlite3_stmt *TZConnection::TakeStatement(const QString &text)
{
    const std::lock_guard lock(FStatementsMutex);
    for (auto it = FStatements.rbegin(); it != FStatements.rend(); ++it) {
        if (it->first == text) {
            sqlite3_stmt *stmt = it->second;
            FStatements.erase(std::next(it).base());
            return stmt;
        }
    }
    return nullptr;
}

void TZConnection::KeepStatement(const QString &text, sqlite3_stmt *stmt)
{
    const std::lock_guard lock(FStatementsMutex);
    // A statement still running while the file was closed, and opened again, is of the old handle.
    if (!FHandle || sqlite3_db_handle(stmt) != FHandle) {
        sqlite3_finalize(stmt);
        return;
    }
    FStatements.emplace_back(text, stmt);
    if (FStatements.size() > KeptStatements) {
        sqlite3_finalize(FStatements.front().second);
        FStatements.erase(FStatements.begin());
    }
}

void TZConnection::FinalizeStatements()
{
    const std::lock_guard lock(FStatementsMutex);
    for (const auto &[text, stmt] : FStatements)
        sqlite3_finalize(stmt);
    FStatements.clear();
}

bool TZConnection::ExecuteDirect(const QString &sql)
{
    if (!FHandle)
        throw LastError(nullptr);
    char *error = nullptr;
    if (sqlite3_exec(FHandle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(FHandle);
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(FHandle));
        sqlite3_free(error);
        throw EDatabaseError(message, code);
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

TZTransaction::TZTransaction(TZConnection &connection) : FConnection(connection)
{
    FConnection.StartTransaction();
}

TZTransaction::~TZTransaction()
{
    if (!FOpen)
        return;
    try {
        FConnection.Rollback();
    } catch (...) {
        // The connection ends a transaction it cannot roll back when it closes; the error
        // that ended this one is already on its way to the caller.
    }
}

void TZTransaction::Commit()
{
    FConnection.Commit();
    FOpen = false;
}

QString TZField::AsString() const
{
    if (FValue.typeId() == QMetaType::Double)
        return RealText(FValue.toDouble());
    return FValue.toString();
}

int TZField::AsInteger(int fallback) const
{
    // An integer column delivers the number itself, which its text would only repeat.
    if (FValue.typeId() == QMetaType::LongLong)
        return IntOrFallback(FValue.toLongLong(), fallback);
    int value = fallback;
    TryStrToInt(AsString(), value);
    return value;
}

// The row's columns are read as values: one call into the engine per column, where reading
// a column's type, text and length one by one takes the connection's lock for each. The row's
// values are only read in the thread that steps the statement.
QString TZRow::AsString(int column) const
{
    sqlite3_value *value = sqlite3_column_value(FStmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return RealText(sqlite3_value_double(value));
    case SQLITE_NULL:
        return QString();
    default:
        return ValueText(value);
    }
}

std::optional<QByteArrayView> TZRow::StoredUtf8(int column) const
{
    sqlite3_value *value = sqlite3_column_value(FStmt, column);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return QByteArrayView();
    if (type != SQLITE_TEXT)
        return std::nullopt;
    const QByteArrayView text(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    if (!ReadsAsStored(text))
        return std::nullopt;
    return text;
}

int TZRow::AsInteger(int column, int fallback) const
{
    sqlite3_value *value = sqlite3_column_value(FStmt, column);
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return IntOrFallback(sqlite3_value_int64(value), fallback);
    int result = fallback;
    TryStrToInt(AsString(column), result);
    return result;
}

qint64 TZRow::AsInt64(int column) const { return sqlite3_column_int64(FStmt, column); }

std::optional<double> TZRow::AsNumber(int column) const
{
    // One call to the engine for type and value: each call on a shared connection takes its lock.
    sqlite3_value *value = sqlite3_column_value(FStmt, column);
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_value_double(value);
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

void TZQuery::OpenEach(const std::function<void(const TZRow &)> &visit)
{
    Run(false, visit);
}

void TZQuery::ExecSQL() { Run(false); }

void TZQuery::Close()
{
    FColumns.clear();
    FValues.clear();
    FRow = 0;
    FRecordCount = 0;
}

void TZQuery::Run(bool collectRows, const std::function<void(const TZRow &)> &visit)
{
    Close();
    sqlite3 *db = FConnection.Handle();
    if (!db)
        throw LastError(nullptr);
    const QString text = Text();
    StatementGuard guard{FConnection, text, FConnection.TakeStatement(text)};
    if (!guard.stmt) {
        const auto *begin = reinterpret_cast<const char16_t *>(text.utf16());
        const char16_t *end = begin + text.size();
        const void *tail = nullptr;
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare16_v2(db, begin, int(text.size() * 2), &stmt, &tail) != SQLITE_OK)
            throw LastError(db);
        if (HasFurtherStatement(db, static_cast<const char16_t *>(tail), end)) {
            sqlite3_finalize(stmt);
            throw EDatabaseError(QStringLiteral("Nach der ersten Anweisung folgt weiterer Text: ") +
                                 QStringView(static_cast<const char16_t *>(tail), end).trimmed().toString());
        }
        if (!stmt)
            return; // only blanks or comments
        guard.stmt = stmt;
    }
    BindAll(db, guard.stmt, FParams);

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
            throw LastError(db);
        if (visit)
            visit(TZRow(guard.stmt));
        if (!collectRows)
            continue;
        // Rows past MaxRows are only counted, which costs no more than stepping over them.
        const bool keep = MaxRows < 0 || FRecordCount < MaxRows;
        ++FRecordCount;
        if (!keep)
            continue;
        for (int c = 0; c < columns; ++c)
            FValues.push_back(ColumnValue(guard.stmt, c));
    }
}

int TZQuery::FieldIndex(const QString &name) const
{
    // Column names match without regard to case, as SQLite's own names do; the exact
    // spelling, which callers nearly always use, is found first and cheaply.
    const qsizetype exact = FColumns.indexOf(name);
    if (exact >= 0)
        return int(exact);
    for (int i = 0; i < FColumns.size(); ++i) {
        if (FColumns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw EDatabaseError(QStringLiteral("Feld %1 nicht gefunden").arg(name));
}

TZField TZQuery::FieldByName(const QString &name) const
{
    return Fields(FieldIndex(name));
}

TZField TZQuery::Fields(int index) const
{
    if (Eof() || index < 0 || index >= int(FColumns.size()))
        throw EDatabaseError(QStringLiteral("Kein Datensatz vorhanden"));
    return TZField(FValues[FRow * FColumns.size() + std::size_t(index)]);
}
