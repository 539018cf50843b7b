/*
 * Runs SQL over one SQLite connection and keeps prepared statements by their SQL text. The query
 * paths reach `statementFor` through `bindSQL`, which takes parameter arrays, or `stepWith`, which
 * borrows its text and data; both make the result the shared current statement, `statement_`.
 * Stepping then moves that statement, the column readers copy values out of its current row, and
 * `closeGetQuery` lets it go. Because there is one current statement, starting another query ends
 * the one in progress, so rows must be read to their end before the next call. The row helpers
 * build their SQL from checked names and use the same paths.
 */
#include "client/cache/SQLiteDB.h"

#include <filesystem>

#include <sqlite3.h>

using platform::Value;

// The result of opening is not reported here; `isOpen` tells. With `db_` null, `statementFor`
// gives null, so queries answer 0, nothing or `Step::Failed` instead of reaching SQLite.
SQLiteDB::SQLiteDB(const std::string& fileName, std::set<std::string> knownIdentifiers)
    : known_(std::move(knownIdentifiers))
{
    openDB(fileName);
}

SQLiteDB::~SQLiteDB()
{
    closeDB();
}

bool SQLiteDB::openDB(const std::string& fileName)
{
    if (db_) return true;
    std::error_code error;
    // The overload with an error code does not throw: a path that cannot be examined reads as
    // missing and the connection stays closed.
    if (!std::filesystem::exists(fileName, error)) return false;
    if (sqlite3_open_v2(fileName.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must be closed too.
        // Setting `db_` to null afterwards keeps `isOpen` false and lets a later `openDB` try
        // again.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 5000);  // another process (a second instance) may hold the file briefly
    return true;
}

// The order matters: `statement_` points at one of the kept statements, so it is dropped before
// they are finalised, and `sqlite3_close` refuses to close a connection that still has unfinalised
// statements. A second call finds an empty map and a null handle and does nothing.
void SQLiteDB::closeDB()
{
    closeGetQuery();
    finalizeAll();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

sqlite3_stmt* SQLiteDB::statementFor(const std::string& sql)
{
    if (!db_) return nullptr;
    if (auto found = statements_.find(sql); found != statements_.end()) return found->second;
    // Both callers run `closeGetQuery` first, so `statement_` cannot be left pointing at a
    // finalised statement. With 64 texts kept, a 65th new one empties the map and is then stored
    // as its only entry.
    if (statements_.size() >= kMaximumKeptStatements) finalizeAll();  // none is current here
    sqlite3_stmt* statement = nullptr;
    // Text with no statement in it, such as a lone comment, prepares with success but yields null,
    // hence the second test. Finalising null is harmless, and failures are not kept, so the same
    // text is prepared afresh next time.
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &statement, nullptr) != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements_.emplace(sql, statement);
    return statement;
}

void SQLiteDB::finalizeAll()
{
    for (auto& [sql, statement] : statements_)
        sqlite3_finalize(statement);
    statements_.clear();
}

// Makes the statement current and binds it without stepping. On failure no statement is current,
// so a following `getPreparedRow` returns nothing.
bool SQLiteDB::bindSQL(const std::string& sql, const Parameters& parameters)
{
    closeGetQuery();
    statement_ = statementFor(sql);
    if (!statement_) return false;
    // The statement, not the array, sets the number of bindings: with three marks and two
    // parameters the third binds NULL, and surplus parameters are ignored. SQLite numbers
    // parameters from 1, hence the `i - 1` into the array.
    const int count = sqlite3_bind_parameter_count(statement_);
    for (int i = 1; i <= count; ++i) {
        const Value& value = size_t(i - 1) < parameters.size() ? parameters[size_t(i - 1)] : Value::null();
        // Starting from an error code makes a type that no case handles fail in the check below.
        int rc = SQLITE_MISUSE;
        switch (value.type()) {
        case Value::Type::Null:
            rc = sqlite3_bind_null(statement_, i);
            break;
        case Value::Type::Bool:
            rc = sqlite3_bind_int64(statement_, i, *value.asBool() ? 1 : 0);
            break;
        case Value::Type::Integer:
            rc = sqlite3_bind_int64(statement_, i, *value.asInteger());
            break;
        case Value::Type::Real:
            rc = sqlite3_bind_double(statement_, i, *value.asReal());
            break;
        case Value::Type::String:
            // `SQLITE_TRANSIENT` makes SQLite copy the bytes during the call. `prepareQuery` needs
            // this, because its rows are fetched after the caller's parameters may be gone.
            rc = sqlite3_bind_text64(
                statement_, i, value.string()->data(), value.string()->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        case Value::Type::Data:
            // A null pointer would bind NULL: an empty body stays an empty blob.
            rc = value.data()->empty()
                ? sqlite3_bind_zeroblob(statement_, i, 0)
                : sqlite3_bind_blob64(statement_, i, value.data()->data(), value.data()->size(), SQLITE_TRANSIENT);
            break;
        default:
            break;  // no SQLite type for it: binding fails
        }
        if (rc != SQLITE_OK) {
            closeGetQuery();
            return false;
        }
    }
    return true;
}

// The statement stays in `statements_`; only the current pointer is dropped, so repeated calls are
// harmless. Resetting alone would keep the bindings, and after `stepWith` those point into the
// caller's memory, so they are cleared as well.
void SQLiteDB::closeGetQuery()
{
    if (statement_) {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    statement_ = nullptr;
}

// Unlike `bindSQL`, this walks the given bindings rather than the statement's parameters: one too
// many is refused by SQLite and gives `Failed`, while one left out stays NULL because the bindings
// were cleared before.
SQLiteDB::Step SQLiteDB::stepWith(const std::string& sql, std::initializer_list<Binding> bindings)
{
    closeGetQuery();
    statement_ = statementFor(sql);
    if (!statement_) return Step::Failed;
    int i = 0;
    for (const auto& binding : bindings) {
        ++i;
        int rc = SQLITE_MISUSE;
        if (const auto* integer = std::get_if<int64_t>(&binding)) {
            rc = sqlite3_bind_int64(statement_, i, *integer);
        } else if (const auto* text = std::get_if<std::string_view>(&binding)) {
            // A view without storage would bind NULL: an empty text stays an empty text.
            rc = sqlite3_bind_text64(
                statement_, i, text->data() ? text->data() : "", text->size(), SQLITE_STATIC, SQLITE_UTF8);
        } else if (const auto* data = std::get<const platform::Data*>(binding); !data) {
            rc = sqlite3_bind_null(statement_, i);
        } else {
            rc = data->empty() ? sqlite3_bind_zeroblob(statement_, i, 0)
                               : sqlite3_bind_blob64(statement_, i, data->data(), data->size(), SQLITE_STATIC);
        }
        if (rc != SQLITE_OK) {
            closeGetQuery();
            return Step::Failed;
        }
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return Step::Row;
    // Only a row keeps the statement current, since its columns are still to be read. `rc` was
    // saved before this reset, so done and failed can still be told apart.
    closeGetQuery();
    return rc == SQLITE_DONE ? Step::Done : Step::Failed;
}

std::optional<int64_t> SQLiteDB::columnInteger(int column) const
{
    // The type is tested first because SQLite would otherwise convert, turning a text or NULL
    // column into a number.
    if (!statement_ || sqlite3_column_type(statement_, column) != SQLITE_INTEGER) return std::nullopt;
    return int64_t(sqlite3_column_int64(statement_, column));
}

std::optional<platform::Data> SQLiteDB::columnBytes(int column) const
{
    if (!statement_ || sqlite3_column_type(statement_, column) != SQLITE_BLOB) return std::nullopt;
    // The blob is fetched before its size, the order SQLite advises. A zero-length blob comes back
    // as a null pointer and becomes empty data, which stays distinct from the `nullopt` of a
    // column that is not a blob.
    auto bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
    const size_t size = size_t(sqlite3_column_bytes(statement_, column));
    return bytes ? platform::Data(bytes, bytes + size) : platform::Data();
}

// Has no check of its own: the callers use it only right after a step that returned a row. Text is
// built from its byte count, so zero bytes inside it survive, and the copies outlive the reset of
// the statement.
Value SQLiteDB::columnValue(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return Value(int64_t(sqlite3_column_int64(statement_, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(statement_, column));
    case SQLITE_TEXT: {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return Value(std::string(text ? text : "", size_t(sqlite3_column_bytes(statement_, column))));
    }
    case SQLITE_BLOB: {
        auto bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
        const size_t size = size_t(sqlite3_column_bytes(statement_, column));
        return Value(bytes ? platform::Data(bytes, bytes + size) : platform::Data());
    }
    default:
        return Value();
    }
}

int64_t SQLiteDB::doQuery(const std::string& sql, const Parameters& parameters)
{
    if (!bindSQL(sql, parameters)) return 0;
    const int rc = sqlite3_step(statement_);
    // A row counts as success too, because a statement may return rows; only the first step is
    // run.
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    const int reset = sqlite3_reset(statement_);  // the error of the step, if any
    closeGetQuery();
    if (!ok || reset != SQLITE_OK) return 0;
    return sqlite3_changes64(db_);
}

bool SQLiteDB::prepareQuery(const std::string& sql, const Parameters& parameters)
{
    return bindSQL(sql, parameters);
}

std::optional<SQLiteDB::Row> SQLiteDB::getPreparedRow()
{
    if (!statement_) return std::nullopt;
    // Dropping the statement at the end matters: stepping a finished statement again would start
    // the query over, whereas the next call now finds null and returns nothing.
    if (sqlite3_step(statement_) != SQLITE_ROW) {
        closeGetQuery();
        return std::nullopt;
    }
    Row row;
    const int columns = sqlite3_column_count(statement_);
    for (int c = 0; c < columns; ++c)
        row.emplace(sqlite3_column_name(statement_, c), columnValue(c));
    return row;
}

// Moves the same statement as `getPreparedRow`, so a row taken by one is not seen by the other.
std::optional<std::vector<Value>> SQLiteDB::getPreparedValues()
{
    if (!statement_) return std::nullopt;
    if (sqlite3_step(statement_) != SQLITE_ROW) {
        closeGetQuery();
        return std::nullopt;
    }
    std::vector<Value> values;
    const int columns = sqlite3_column_count(statement_);
    values.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c)
        values.push_back(columnValue(c));
    return values;
}

std::optional<std::vector<SQLiteDB::Row>> SQLiteDB::getQuery(const std::string& sql, const Parameters& parameters)
{
    if (!prepareQuery(sql, parameters)) return std::nullopt;
    std::vector<Row> rows;
    while (auto row = getPreparedRow())
        rows.push_back(std::move(*row));
    return rows;
}

// A first column holding NULL gives a null value, while a query without rows gives `nullopt`. The
// value is copied out before the statement is reset.
std::optional<Value> SQLiteDB::valueFromQuery(const std::string& sql, const Parameters& parameters)
{
    if (!bindSQL(sql, parameters)) return std::nullopt;
    std::optional<Value> value;
    if (sqlite3_step(statement_) == SQLITE_ROW && sqlite3_column_count(statement_) > 0) value = columnValue(0);
    closeGetQuery();
    return value;
}

size_t SQLiteDB::constructFromDict(
    const Row& row, Parameters& values, std::string& keys, const std::string& separator) const
{
    // All keys are checked before anything is appended, so a refused row leaves `values` and
    // `keys` as they were. An empty row also answers 0, which `insertRow` and `updateRow` take as
    // a refusal.
    for (auto& [key, value] : row) {
        if (!isKnown(key)) return 0;
    }
    for (auto& [key, value] : row) {
        if (!keys.empty()) keys += separator;
        keys += key;
        values.push_back(value);
    }
    return row.size();
}

int64_t SQLiteDB::insertRow(const Row& row, const std::string& table)
{
    Parameters values;
    std::string keys;
    // Names cannot be bound as parameters and are joined into the SQL text, so the table is
    // checked here and the columns in `constructFromDict`.
    if (!isKnown(table) || constructFromDict(row, values, keys, ",") == 0) return 0;
    std::string marks;
    for (size_t i = 0; i < values.size(); ++i)
        marks += i ? ",?" : "?";
    // Keys `a` and `b` for table `t` give `insert into t (a,b) values (?,?)`, with the values in
    // the same order as the keys.
    if (!bindSQL("insert into " + table + " (" + keys + ") values (" + marks + ")", values)) return 0;
    const bool done = sqlite3_step(statement_) == SQLITE_DONE;
    const int reset = sqlite3_reset(statement_);
    closeGetQuery();
    if (!done || reset != SQLITE_OK) return 0;
    return lastInsertId();
}

int64_t SQLiteDB::updateRow(const Row& row, int64_t rowID, const std::string& table)
{
    Parameters values;
    std::string keys;
    if (!isKnown(table) || constructFromDict(row, values, keys, " = ?, ") == 0) return 0;
    values.push_back(rowID);
    // The separator supplies the mark of each key but the last, and the text here supplies that
    // one: `a` and `b` give `set a = ?, b = ? where id = ?`. The row identifier is pushed last to
    // match the final mark.
    return doQuery("update " + table + " set " + keys + " = ? where id = ?", values);
}

int64_t SQLiteDB::deleteRow(int64_t rowID, const std::string& table)
{
    if (!isKnown(table)) return 0;
    return doQuery("delete from " + table + " where id = ?", { rowID });
}

std::optional<SQLiteDB::Row> SQLiteDB::getRow(int64_t rowID, const std::string& table)
{
    if (!isKnown(table) || !prepareQuery("select * from " + table + " where id = ?", { rowID })) return std::nullopt;
    auto row = getPreparedRow();
    // Only one row is fetched, so the statement would otherwise remain in the middle of its query
    // and keep its read lock.
    closeGetQuery();
    return row;
}

int64_t SQLiteDB::countRowsInTable(const std::string& table)
{
    if (!isKnown(table)) return 0;
    auto count = valueFromQuery("select count(*) from " + table);
    return count ? count->asInteger().value_or(0) : 0;
}

int64_t SQLiteDB::lastInsertId() const
{
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}
