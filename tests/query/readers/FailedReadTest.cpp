#include "api/KytException.h"
#include "api/commands/feature/KytISelect.h"
#include "api/commands/feature/KytISelectAggregates.h"
#include "api/commands/sql/KytISQLCommand.h"
#include "api/expression/KytExpression.h"
#include "api/expression/KytIdentifier.h"
#include "support/ProviderTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <type_traits>

namespace {

/// More rows than a driver that streams fetches at once, and than a select's first fetch.
constexpr int kRows = 25'000;

/// A read that fails part way. Whatever has failed, the reader is finished then, and every later ReadNext raises the
/// failure again: a loop that has let one failure pass must not take what follows for the end of the rows.
class FailedRead : public ProviderTest {
protected:
    void SetUp() override
    {
        Execute("create table numbers (id integer not null primary key)");
        std::string values;
        for (int id = 1; id <= kRows; ++id)
            values += (id == 1 ? "(" : ", (") + std::to_string(id) + ")";
        Execute("insert into numbers values " + values);
    }

    /// With the setting that makes SQLite's driver hand rows over as they are read, as PostgreSQL's does already.
    ZolObjectP<KytIConnection> Open() const
    {
        return OpenConnection(ProviderString(database.ConnectionString() + Pick<std::string>("StepAPI=1;", "", "")));
    }

    /// A value that fails at the row of id 20000 alone, in SQL and in an expression: SQLite cannot take the absolute
    /// value of its smallest integer, which no expression can ask for, and PostgreSQL cannot divide by zero. MariaDB's
    /// select fails in no row: a division by zero there is null, and its driver gives every row that the server sent.
    const wchar_t* FailingSql() const
    {
        return Pick(L"abs(id - 20000 - 9223372036854775807 - 1)", L"1 / (id - 20000)", kNone);
    }
    const wchar_t* FailingExpression() const { return Pick(kNone, L"1 / (id - 20000)", kNone); }

    static constexpr const wchar_t* kNone = nullptr;
};

/// One kind of reader, opened on the numbers with a value q as given, and its ReadNext.
struct ReaderKind {
    const char* what;
    const wchar_t* failingValue;  ///< null where the database has none that this reader can ask for
    std::function<std::function<bool()>(KytIConnection&, std::wstring_view q)> open;
};

/// A failure after the read's first row.
struct FailureKind {
    const char* what;
    bool inARow;  ///< else q is the id
    std::function<void(KytIConnection&)> afterFirstRow;
    std::wstring expected;
};

void RunSql(KytIConnection& connection, std::wstring_view sql)
{
    const auto command = connection.CreateCommand<KytISQLCommand>();
    command->SetSQLStatement(sql);
    command->ExecuteNonQuery();
}

/// The full message of what ReadNext raised; empty when it raised nothing.
std::wstring FailureOf(const std::function<bool()>& readNext, bool& more)
{
    try {
        more = readNext();
    } catch (const ZolException& failure) {
        return std::wstring(failure.GetFullMessage());
    }
    return {};
}

/// The ReadNext of a select of `numbers` that computes `q`, beside the id where the command selects features.
template <class Select>
std::function<bool()> Selecting(KytIConnection& connection, std::wstring_view q)
{
    const auto select = connection.CreateCommand<Select>();
    select->SetClassName(L"numbers");
    if constexpr (std::is_same_v<Select, KytISelect>)
        select->GetPropertyNames()->Add(KytIdentifier::Create(L"id"));
    select->GetPropertyNames()->Add(ZolCast<KytIdentifier>(KytExpression::Parse(L"(" + std::wstring(q) + L") AS q")));
    const auto reader = select->Execute();
    return [reader] { return reader->ReadNext(); };
}

TEST_P(FailedRead, LeavesTheReaderFinishedAndEachLaterReadNextRaisesTheSameFailure)
{
    const ReaderKind readers[]{
        {"the SQL command's reader", FailingSql(),
         [](KytIConnection& connection, std::wstring_view q) {
             const auto command = connection.CreateCommand<KytISQLCommand>();
             command->SetSQLStatement(L"select id, " + std::wstring(q) + L" as q from numbers");
             const auto reader = command->ExecuteReader();
             return [reader] { return reader->ReadNext(); };
         }},
        {"a select's feature reader", FailingExpression(), Selecting<KytISelect>},
        {"an aggregate select's data reader", FailingExpression(), Selecting<KytISelectAggregates>},
    };
    const std::wstring failingRow = Pick(L"integer overflow", L"division by zero", L"");
    const FailureKind failures[]{
        {"a row that fails", true, [](KytIConnection&) {}, failingRow},
        {"a row that fails after another statement has set the read aside", true,
         [](KytIConnection& connection) { RunSql(connection, L"update numbers set id = id where id = 1"); },
         failingRow},
        {"the connection closed", false, [](KytIConnection& connection) { connection.Close(); },
         L"Connection not established"},
    };
    for (const ReaderKind& reader : readers)
        for (const FailureKind& failure : failures) {
            const wchar_t* q = failure.inARow ? reader.failingValue : L"id";
            if (!q)
                continue;
            SCOPED_TRACE(std::string(reader.what) + ", " + failure.what);
            const auto connection = Open();
            const std::function<bool()> readNext = reader.open(*connection, q);
            ASSERT_TRUE(readNext());
            failure.afterFirstRow(*connection);
            int rows = 1;
            bool more = true;
            std::wstring message;
            while (more && (message = FailureOf(readNext, more)).empty())
                rows += more;
            EXPECT_THAT(message, testing::HasSubstr(failure.expected));
            EXPECT_LT(rows, kRows);
            for (int again = 1; again <= 3; ++again) {
                more = false;
                EXPECT_EQ(FailureOf(readNext, more), message) << "read " << again << " after the failure";
            }
        }
}

}  // namespace

RUN_ON_ALL_DATABASES(FailedRead);
