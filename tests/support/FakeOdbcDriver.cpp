// The ODBC driver in front of a FakeDatabase, whose address comes in the connection string.

#include "support/FakeDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// Where a value goes. SQLBindCol keeps one for a whole column, whose data and lengths are then
// arrays with an entry for each row of a fetch; SQLFetch and SQLGetData make one for a single
// value.
struct Target {
    SQLSMALLINT cType;
    char* data;
    SQLLEN width;
    SQLLEN* lengths;
};

/// An environment, a connection or a statement.
struct Handle {
    FakeDatabase* database = nullptr;
    // What the database said to the last call that went through Ask. Diagnostics, column
    // descriptions and rows are all read from here, so the next Ask on the same handle replaces
    // them together.
    FakeAnswer answer;
    std::string sql;
    /// The statement run last.
    std::string executed;
    std::map<SQLUSMALLINT, Target> bound;
    // The index of the first row not yet fetched, so the row that SQLGetData reads is the one
    // before it.
    std::size_t nextRow = 0;
    // How far SQLGetData has read into each column of the current row, by column position from 1.
    std::map<SQLUSMALLINT, std::size_t> bytesRead;
    SQLULEN arraySize = 1;
    SQLULEN* rowsFetched = nullptr;
    SQLUINTEGER autocommit = SQL_AUTOCOMMIT_ON;
};

Handle& Of(SQLHANDLE handle)
{
    return *static_cast<Handle*>(handle);
}

// A null text becomes an empty string. SQL_NTS means that the text ends at its terminator; any
// other length is taken as the count of characters.
std::string Text(const SQLCHAR* text, SQLINTEGER length)
{
    const char* characters = text ? reinterpret_cast<const char*>(text) : "";
    return text && length != SQL_NTS ? std::string(characters, length) : characters;
}

// Writes as many bytes as Value has, whatever the destination points to. Callers therefore name
// the type where the width matters, as in `Put<SQLUSMALLINT>`: a wider one would write past the
// caller's variable. A null destination is an output that the caller does not want.
template <class Value, class Pointer>
SQLRETURN Put(Pointer* destination, Value value)
{
    if (destination)
        std::memcpy(destination, &value, sizeof value);
    return SQL_SUCCESS;
}

// Reports the length of the whole text even when the buffer holds less, so that a caller can tell
// how much is left. The size counts the terminator: "03.52" in 4 bytes gives "03.", a length of 5
// and SQL_SUCCESS_WITH_INFO, and needs 6 bytes for SQL_SUCCESS.
template <class Length>
SQLRETURN PutText(std::string_view text, void* buffer, SQLLEN size, Length* length)
{
    Put(length, static_cast<Length>(text.size()));
    if (buffer && size > 0)
        static_cast<char*>(buffer)[text.copy(static_cast<char*>(buffer), size - 1)] = '\0';
    return buffer && std::ssize(text) >= size ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

// Turns the text in which the answer holds a value into the C type asked for. A null sets the
// length alone and leaves the data as it was. For the two numeric types the text must begin with a
// number, or the conversion throws.
SQLRETURN PutValue(const std::optional<std::string>& value, const Target& target)
{
    if (!value)
        return Put<SQLLEN>(target.lengths, SQL_NULL_DATA);
    // Right for both numeric types, which take eight bytes; for text, PutText overwrites it with
    // the real length.
    Put<SQLLEN>(target.lengths, sizeof(double));
    switch (target.cType) {
    case SQL_C_SBIGINT:
        return Put(target.data, std::stoll(*value));
    case SQL_C_DOUBLE:
        return Put(target.data, std::stod(*value));
    default:
        return PutText(*value, target.data, target.width, target.lengths);
    }
}

// Sends a call to the database as text and keeps the answer on the handle. The handle must already
// have its database. Diagnostics alone make the call fail, even if the answer is not marked as
// failing.
SQLRETURN Ask(SQLHANDLE handle, const std::string& call)
{
    Handle& asking = Of(handle);
    asking.answer = asking.database->Respond(call);
    asking.nextRow = 0;
    return asking.answer.fails || !asking.answer.errors.empty() ? SQL_ERROR : SQL_SUCCESS;
}

// Spells a call with two arguments: "SQLTables", "dbo" and "parcel" give `SQLTables(dbo, parcel)`.
SQLRETURN Ask(SQLHANDLE handle, const std::string& function, const std::string& first, const std::string& second)
{
    return Ask(handle, function + '(' + first + ", " + second + ')');
}

}  // namespace

SQLRETURN SQLAllocHandle(SQLSMALLINT, SQLHANDLE parent, SQLHANDLE* handle)
{
    *handle = new Handle;
    // A handle copies its parent's database at this moment. A connection has none until
    // SQLDriverConnect sets it, and a statement must be allocated after that to get one.
    Of(*handle).database = parent ? Of(parent).database : nullptr;
    return SQL_SUCCESS;
}

SQLRETURN SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle)
{
    delete &Of(handle);
    return SQL_SUCCESS;
}

SQLRETURN SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
    return SQL_SUCCESS;
}

SQLRETURN SQLGetDiagRec(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT number, SQLCHAR* state, SQLINTEGER* nativeError,
                        SQLCHAR* text, SQLSMALLINT size, SQLSMALLINT* length)
{
    // Records count from 1, and SQL_NO_DATA past the last one ends a caller's loop. Reading does
    // not use them up: they stay until the answer is replaced.
    if (number > std::ssize(Of(handle).answer.errors))
        return SQL_NO_DATA;
    const FakeDiagnostic& diagnostic = Of(handle).answer.errors[number - 1];
    PutText<SQLSMALLINT>(diagnostic.state, state, SQL_SQLSTATE_SIZE + 1, nullptr);
    Put(nativeError, diagnostic.nativeError);
    return PutText(diagnostic.text, text, size, length);
}

// The driver manager reads diagnostics only from a driver that has this too.
SQLRETURN SQLGetDiagField(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLSMALLINT, SQLPOINTER, SQLSMALLINT, SQLSMALLINT*)
{
    return SQL_NO_DATA;
}

SQLRETURN SQLDriverConnect(SQLHDBC connection, SQLHWND, SQLCHAR* text, SQLSMALLINT length, SQLCHAR* completed,
                           SQLSMALLINT size, SQLSMALLINT* completedLength, SQLUSMALLINT)
{
    const std::string settings = Text(text, length);
    const std::string_view key = "Script=";
    // The address is written in decimal, and std::stoull stops at the first character that is not
    // a digit, so `Script=140;UID=a` gives 140. The handle keeps a bare pointer, so the database
    // must outlive the connection and its statements.
    Of(connection).database =
        reinterpret_cast<FakeDatabase*>(std::stoull(settings.substr(settings.find(key) + key.size())));
    PutText("", completed, size, completedLength);
    // Comes after the database is set, since Ask goes through it; thus the database can also
    // refuse the connection.
    return Ask(connection, "SQLDriverConnect()");
}

SQLRETURN SQLDisconnect(SQLHDBC connection)
{
    return Ask(connection, "SQLDisconnect()");
}

SQLRETURN SQLGetInfo(SQLHDBC connection, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT size, SQLSMALLINT* length)
{
    switch (type) {
    case SQL_DRIVER_ODBC_VER:
        return PutText("03.52", value, size, length);
    case SQL_DRIVER_NAME:
        if (Of(connection).database->GetProduct().driverFile.empty()) {
            // Leaves the failure without a diagnostic record. Otherwise SQLGetDiagRec would give
            // those of an earlier call as if they belonged to this one.
            Of(connection).answer = {};
            return SQL_ERROR;
        }
        return PutText(Of(connection).database->GetProduct().driverFile, value, size, length);
    case SQL_DBMS_NAME:
        return PutText(Of(connection).database->GetProduct().dbmsName, value, size, length);
    case SQL_DBMS_VER:
        return PutText(Of(connection).database->GetDbmsVersion(), value, size, length);
    case SQL_SEARCH_PATTERN_ESCAPE:
        return PutText("\\", value, size, length);
    case SQL_SCHEMA_USAGE:
        return Put<SQLUINTEGER>(value, SQL_SU_DML_STATEMENTS);
    case SQL_TXN_CAPABLE:
        return Put<SQLUSMALLINT>(value, SQL_TC_ALL);
    case SQL_CURSOR_COMMIT_BEHAVIOR:
    case SQL_CURSOR_ROLLBACK_BEHAVIOR:
        return Put<SQLUSMALLINT>(value, SQL_CB_PRESERVE);
    default:
        return SQL_ERROR;
    }
}

SQLRETURN SQLSetConnectAttr(SQLHDBC connection, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    // The attribute's number travels in the pointer itself, which is not followed.
    const auto number = reinterpret_cast<std::uintptr_t>(value);
    if (attribute == SQL_ATTR_AUTOCOMMIT)
        Of(connection).autocommit = number;
    // An attribute may be set before the connection is made, when there is no database to tell.
    return Of(connection).database
               ? Ask(connection, "SQLSetConnectAttr", std::to_string(attribute), std::to_string(number))
               : SQL_SUCCESS;
}

SQLRETURN SQLGetConnectAttr(SQLHDBC connection, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER, SQLINTEGER*)
{
    return attribute == SQL_ATTR_AUTOCOMMIT ? Put(value, Of(connection).autocommit) : SQL_ERROR;
}

SQLRETURN SQLEndTran(SQLSMALLINT, SQLHANDLE connection, SQLSMALLINT how)
{
    return Ask(connection, how == SQL_COMMIT ? "SQLEndTran(commit)" : "SQLEndTran(rollback)");
}

SQLRETURN SQLSetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    // These two steer SQLFetch; other attributes are accepted and ignored.
    if (attribute == SQL_ATTR_ROW_ARRAY_SIZE)
        Of(statement).arraySize = reinterpret_cast<SQLULEN>(value);
    else if (attribute == SQL_ATTR_ROWS_FETCHED_PTR)
        Of(statement).rowsFetched = static_cast<SQLULEN*>(value);
    return SQL_SUCCESS;
}

SQLRETURN SQLFreeStmt(SQLHSTMT statement, SQLUSMALLINT option)
{
    // With any other option the answer and the place in its rows stay as they are until the next
    // Ask.
    if (option == SQL_UNBIND)
        Of(statement).bound.clear();
    return SQL_SUCCESS;
}

SQLRETURN SQLPrepare(SQLHSTMT statement, SQLCHAR* sql, SQLINTEGER length)
{
    Of(statement).sql = Text(sql, length);
    // The database learns of the text here but gives its answer in SQLExecute, which can run the
    // same text many times.
    Of(statement).database->NotePrepared(Of(statement).sql);
    return SQL_SUCCESS;
}

SQLRETURN SQLBindParameter(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN, SQLSMALLINT,
                           SQLPOINTER, SQLLEN, SQLLEN*)
{
    // The values are dropped, so the database gets the statement with its parameter markers as
    // they stand.
    return SQL_SUCCESS;
}

SQLRETURN SQLExecute(SQLHSTMT statement)
{
    Of(statement).executed = Of(statement).sql;
    return Ask(statement, Of(statement).sql);
}

SQLRETURN SQLExecDirect(SQLHSTMT statement, SQLCHAR* sql, SQLINTEGER length)
{
    // Leaves the prepared text alone, so a later SQLExecute still runs that one.
    Of(statement).executed = Text(sql, length);
    return Ask(statement, Of(statement).executed);
}

/// One row for each statement, but for an INSERT of many rows, which writes them all.
SQLRETURN SQLRowCount(SQLHSTMT statement, SQLLEN* rows)
{
    const std::string& sql = Of(statement).executed;
    SQLLEN count = 1;
    // Counts the joints between the lists of values: `insert into t values (1, 2), (3, 4), (5, 6)`
    // has two, which makes three rows. The match is exact, in letter case and spacing.
    if (sql.starts_with("insert"))
        for (std::size_t at = sql.find("), ("); at != std::string::npos; at = sql.find("), (", at + 1))
            ++count;
    return Put<SQLLEN>(rows, count);
}

SQLRETURN SQLNumResultCols(SQLHSTMT statement, SQLSMALLINT* count)
{
    return Put<SQLSMALLINT>(count, Of(statement).answer.columns.size());
}

SQLRETURN SQLDescribeCol(SQLHSTMT statement, SQLUSMALLINT position, SQLCHAR* name, SQLSMALLINT nameSize,
                         SQLSMALLINT* nameLength, SQLSMALLINT* type, SQLULEN* size, SQLSMALLINT* scale,
                         SQLSMALLINT* nullable)
{
    // Positions count from 1, and `at` throws for 0 or for one past the last column.
    const FakeColumn& column = Of(statement).answer.columns.at(position - 1);
    Put(type, column.sqlType);
    Put(size, column.size);
    Put(scale, column.scale);
    Put<SQLSMALLINT>(nullable, column.nullable ? SQL_NULLABLE : SQL_NO_NULLS);
    return PutText(column.name, name, nameSize, nameLength);
}

SQLRETURN SQLColAttribute(SQLHSTMT statement, SQLUSMALLINT position, SQLUSMALLINT field, SQLPOINTER text,
                          SQLSMALLINT size, SQLSMALLINT* length, SQLLEN* number)
{
    const FakeColumn& column = Of(statement).answer.columns.at(position - 1);
    const std::map<SQLUSMALLINT, SQLLEN> numbers{{SQL_DESC_LENGTH, column.size},
                                                 {SQL_DESC_SCALE, column.scale},
                                                 {SQL_DESC_NULLABLE, column.nullable},
                                                 {SQL_DESC_AUTO_UNIQUE_VALUE, column.autoincrement}};
    // Both outputs are filled whatever the field: a field not in the map gives the number 0, and
    // one other than the name gives an empty text.
    Put<SQLLEN>(number, numbers.contains(field) ? numbers.at(field) : 0);
    return PutText(field == SQL_DESC_NAME ? column.name : "", text, size, length);
}

SQLRETURN SQLBindCol(SQLHSTMT statement, SQLUSMALLINT position, SQLSMALLINT cType, SQLPOINTER data, SQLLEN width,
                     SQLLEN* lengths)
{
    // Binding a position again replaces its target. SQLFetch writes through these pointers later,
    // so the buffers must live until the column is unbound or bound anew.
    Of(statement).bound[position] = {cType, static_cast<char*>(data), width, lengths};
    return SQL_SUCCESS;
}

SQLRETURN SQLFetch(SQLHSTMT handle)
{
    Handle& statement = Of(handle);
    if (statement.answer.fetchCrashes)
        std::abort();
    // Tells the database of the fetch but drops what it returns. Ask would replace the answer
    // whose rows are being read here.
    statement.database->Respond("SQLFetch(" + std::to_string(statement.arraySize) + ')');
    // The offsets belong to the row that this fetch leaves behind.
    statement.bytesRead.clear();
    SQLULEN row = 0;
    // Fills the arrays column by column: row 2 of a column 8 bytes wide goes to data + 16 and
    // lengths + 2. With an array of 100, an answer of 250 rows comes as 100, 100 and 50, then
    // SQL_NO_DATA.
    for (; row < statement.arraySize && statement.nextRow < statement.answer.rows.size(); ++row, ++statement.nextRow)
        for (const auto& [position, to] : statement.bound)
            PutValue(statement.answer.rows[statement.nextRow].at(position - 1),
                     {to.cType, to.data + row * to.width, to.width, to.lengths + row});
    Put(statement.rowsFetched, row);
    return row > 0 ? SQL_SUCCESS : SQL_NO_DATA;
}

SQLRETURN SQLGetData(SQLHSTMT handle, SQLUSMALLINT position, SQLSMALLINT cType, SQLPOINTER data, SQLLEN width,
                     SQLLEN* length)
{
    Handle& statement = Of(handle);
    // A copy, since the part already read is cut from it below. A fetch must have come first, or
    // `at` throws; after a fetch of several rows this is the last of them.
    auto value = statement.answer.rows.at(statement.nextRow - 1).at(position - 1);
    if (value)
        value->erase(0, statement.bytesRead[position]);
    // A piece of text is one byte shorter than the buffer, for the terminator. Ten characters read
    // through 5 bytes come as 4, 4 and 2, with reported lengths of 10, 6 and 2.
    statement.bytesRead[position] += width - 1;
    return PutValue(value, {cType, static_cast<char*>(data), width, length});
}

SQLRETURN SQLTables(SQLHSTMT statement, SQLCHAR*, SQLSMALLINT, SQLCHAR* owner, SQLSMALLINT ownerLength, SQLCHAR* table,
                    SQLSMALLINT tableLength, SQLCHAR*, SQLSMALLINT)
{
    // The catalog and the table type are left out of the call's text, and a null owner or table
    // appears as empty.
    return Ask(statement, "SQLTables", Text(owner, ownerLength), Text(table, tableLength));
}

SQLRETURN SQLColumns(SQLHSTMT statement, SQLCHAR*, SQLSMALLINT, SQLCHAR* owner, SQLSMALLINT ownerLength, SQLCHAR* table,
                     SQLSMALLINT tableLength, SQLCHAR*, SQLSMALLINT)
{
    return Ask(statement, "SQLColumns", Text(owner, ownerLength), Text(table, tableLength));
}

SQLRETURN SQLPrimaryKeys(SQLHSTMT statement, SQLCHAR*, SQLSMALLINT, SQLCHAR* owner, SQLSMALLINT ownerLength,
                         SQLCHAR* table, SQLSMALLINT tableLength)
{
    return Ask(statement, "SQLPrimaryKeys", Text(owner, ownerLength), Text(table, tableLength));
}

SQLRETURN SQLSpecialColumns(SQLHSTMT statement, SQLUSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR* owner,
                            SQLSMALLINT ownerLength, SQLCHAR* table, SQLSMALLINT tableLength, SQLUSMALLINT,
                            SQLUSMALLINT)
{
    // The kind of identifier, the scope and the nullability asked for do not reach the database.
    return Ask(statement, "SQLSpecialColumns", Text(owner, ownerLength), Text(table, tableLength));
}
