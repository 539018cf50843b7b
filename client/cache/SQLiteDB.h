#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/Value.h"

struct sqlite3;
struct sqlite3_stmt;

// A small wrapper over one SQLite connection: statements with bound parameter arrays, rows as
// dictionaries from column name to value.
//
// Every value is bound, never written into the SQL text. The table and column names that the row
// helpers put into their statements must come from the fixed list the wrapper was made with; any
// other name makes the call do nothing. Integers are bound and read as 64 bits.
//
// Values bind by type: null as NULL, booleans and integers as integers, reals as doubles, strings as
// UTF-8 text, data as blobs; any other value makes binding fail (the statement is then reset and
// the call does nothing). Columns read back as integer, real, string, data or the null value.
//
// Statements are prepared once per connection and kept with it: a statement of the same SQL text is
// reset and re-bound on the next call instead of being prepared again. Closing the current
// statement resets it and clears its bindings, so it holds no lock and no snapshot between calls.
// The kept statements are finalised when the connection closes; past kMaximumKeptStatements
// different texts, all of them are finalised and the set starts again.
//
// One connection is used by one thread at a time; the caller orders the use.
class SQLiteDB {
public:
    using Row = platform::Value::Dictionary;
    using Parameters = platform::Value::Array;

    // Opens the connection on an existing file (a missing file is not created).
    SQLiteDB(const std::string& fileName, std::set<std::string> knownIdentifiers);
    virtual ~SQLiteDB();
    SQLiteDB(const SQLiteDB&) = delete;
    SQLiteDB& operator=(const SQLiteDB&) = delete;

    // True when the connection is already open, or the file exists and has been opened.
    bool openDB(const std::string& fileName);
    void closeDB();
    bool isOpen() const { return db_ != nullptr; }

    // Binds, runs one step and resets; the number of changed rows, or 0 on failure.
    int64_t doQuery(const std::string& sql, const Parameters& parameters = {});
    // Every row of the query, or nothing when preparing or binding failed.
    std::optional<std::vector<Row>> getQuery(const std::string& sql, const Parameters& parameters = {});
    // Prepares and binds the current statement; rows then come from getPreparedRow.
    bool prepareQuery(const std::string& sql, const Parameters& parameters = {});
    // The next row of the current statement, or nothing (the statement is then reset).
    std::optional<Row> getPreparedRow();
    // The next row of the current statement as its column values in order, or nothing (the
    // statement is then reset); for hot paths that need no names.
    std::optional<std::vector<platform::Value>> getPreparedValues();
    // Resets the current statement, if any, and clears its bindings; it stays prepared.
    void closeGetQuery();

    // The hot paths: parameters bound without copying (each must stay alive until closeGetQuery).
    // A null Data pointer binds NULL.
    using Binding = std::variant<int64_t, std::string_view, const platform::Data*>;
    enum class Step { Row, Done, Failed };
    // Prepares (once), binds and steps once. On Row the row's columns are read with columnInteger
    // and columnBytes until closeGetQuery; on Done or Failed the statement is already reset.
    Step stepWith(const std::string& sql, std::initializer_list<Binding> bindings);
    // The integer of a column of the current row, or nothing when it is not an integer.
    std::optional<int64_t> columnInteger(int column) const;
    // The bytes of a column of the current row, or nothing when it is not a blob.
    std::optional<platform::Data> columnBytes(int column) const;

    static constexpr size_t kMaximumKeptStatements = 64;
    // The first column of the first row, or nothing.
    std::optional<platform::Value> valueFromQuery(const std::string& sql, const Parameters& parameters = {});

    // The row helpers: the new row's identifier (0 on failure), the changed rows, a row, a count.
    int64_t insertRow(const Row& row, const std::string& table);
    int64_t updateRow(const Row& row, int64_t rowID, const std::string& table);
    int64_t deleteRow(int64_t rowID, const std::string& table);
    std::optional<Row> getRow(int64_t rowID, const std::string& table);
    int64_t countRowsInTable(const std::string& table);
    int64_t lastInsertId() const;

    // Appends each value to `values` and each key to `keys` (joined by `separator`), in key order;
    // answers the count. Answers 0 and appends nothing when a key is not a known identifier.
    size_t constructFromDict(const Row& row, Parameters& values, std::string& keys, const std::string& separator) const;

    virtual int getVersion() const { return 0; }

private:
    bool isKnown(const std::string& identifier) const { return known_.count(identifier) != 0; }
    bool bindSQL(const std::string& sql, const Parameters& parameters);
    // The kept statement of the SQL text, prepared on first use; null when preparing fails.
    sqlite3_stmt* statementFor(const std::string& sql);
    void finalizeAll();
    platform::Value columnValue(int column) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;  // the current statement (one of the kept ones), or none
    std::unordered_map<std::string, sqlite3_stmt*> statements_;  // kept statements by SQL text
    const std::set<std::string> known_;
};
