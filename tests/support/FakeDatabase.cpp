/*
 * Keeps the script and the call record through which a test plays the database behind the fake
 * driver. Tests add answers keyed by the beginning of a call; Respond records each call it gets
 * and returns the first entry that matches.
 */
#include "support/FakeDatabase.h"

#include <algorithm>

namespace {

FakeAnswer CatalogueAnswer(std::size_t columnCount, std::vector<FakeAnswer::Row> rows)
{
    return {.columns = std::vector<FakeColumn>(columnCount), .rows = std::move(rows)};
}

}  // namespace

std::string FakeDatabase::ConnectionStringThrough(const std::string& driverFile) const
{
    // The driver finds this object by its address, written as a decimal number, so the object must
    // stay where it is while the string is in use.
    return "Driver=" + driverFile + ";Script=" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ';';
}

std::string FakeDatabase::DriverFile()
{
    return KYT_FAKE_ODBC_DRIVER;
}

void FakeDatabase::On(std::string beginning, FakeAnswer answer)
{
    // New entries go to the front because Respond takes the first match.
    m_script.emplace(m_script.begin(), std::move(beginning), std::move(answer));
}

void FakeDatabase::Fail(std::string beginning, std::vector<FakeDiagnostic> errors)
{
    On(std::move(beginning), {.errors = std::move(errors), .fails = true});
}

void FakeDatabase::AddTable(const std::string& owner, const std::string& name, std::vector<FakeColumn> columns,
                            const Texts& key)
{
    m_tables.push_back({std::nullopt, owner, name, "TABLE"});
    // This entry hides the earlier one, so it has to list all tables added so far.
    On("SQLTables(", CatalogueAnswer(4, m_tables));

    std::vector<FakeAnswer::Row> keyRows;
    for (const std::string& column : key)
        keyRows.push_back({std::nullopt, owner, name, column, std::to_string(keyRows.size() + 1)});

    // Code may ask with or without the owner, so both forms are scripted: "dbo"."roads" and plain
    // "roads".
    for (const std::string& askedOwner : {owner, std::string()}) {
        const std::string qualifier = askedOwner.empty() ? "" : '"' + askedOwner + "\".";
        On("select * from " + qualifier + '"' + name + '"', {.columns = columns});
        On("SQLPrimaryKeys(" + askedOwner + ", " + name + ')', CatalogueAnswer(5, keyRows));
    }
}

FakeDatabase::Texts FakeDatabase::TakeStatements()
{
    Texts statements = TakeCalls();
    std::erase_if(statements, [](const std::string& call) { return call.starts_with("SQL"); });
    return statements;
}

FakeAnswer FakeDatabase::Respond(const std::string& call)
{
    m_calls.push_back(call);
    const auto match = std::ranges::find_if(m_script, [&](const auto& entry) { return call.starts_with(entry.first); });
    return match == m_script.end() ? FakeAnswer{} : match->second;
}
