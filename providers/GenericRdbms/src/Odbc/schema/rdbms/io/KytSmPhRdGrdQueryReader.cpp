/*
 * Runs a query on the manager's session and answers reads of fields from the current row of its
 * result. Both constructors run the statement at once, and Execute may be called again to start
 * over. A field can be read only while ReadNext has a current row. All getters go through
 * FindColumn, which finds the result's column by position or by name, depending on the constructor
 * used.
 */
#include "schema/rdbms/io/KytSmPhRdGrdQueryReader.h"

#include "api/KytException.h"
#include "dbaccess/gdbi/GdbiSession.h"
#include "schema/rdbms/io/KytSmPhGrdBinding.h"
#include "schema/rdbms/io/KytSmPhGrdIoMessages.h"
#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

KytSmPhRdGrdQueryReader::KytSmPhRdGrdQueryReader(ZolObjectP<KytSmPhRow> row, std::wstring_view statement,
                                                 KytSmPhMgr& manager, ZolObjectP<KytSmPhRow> bindRow)
    : KytSmPhRdQueryReader(std::move(row), statement, manager, std::move(bindRow)), m_selectsFields(false)
{
    Execute();
}

KytSmPhRdGrdQueryReader::KytSmPhRdGrdQueryReader(const ZolObjectP<KytSmPhRowCollection>& rows, std::wstring_view clause,
                                                 KytSmPhMgr& manager, ZolObjectP<KytSmPhRow> bindRow)
    : KytSmPhRdQueryReader(rows, clause, manager, std::move(bindRow)), m_selectsFields(true)
{
    Execute();
}

KytSmPhRdGrdQueryReader::~KytSmPhRdGrdQueryReader() = default;

void KytSmPhRdGrdQueryReader::Execute()
{
    // The old result goes first, so if preparing or running the statement throws, no rows of the
    // earlier run are left to read.
    m_results.reset();
    SetBOF(true);
    SetEOF(false);
    // An empty statement is not an error: there is no result, and the first ReadNext returns
    // false.
    if (m_sql.IsEmpty())
        return;

    // A result set takes its statement's cursor over, so each run prepares anew.
    const auto statement = KytSmPhGrdMgr::Of(*GetManager()).GetGdbiSession().Prepare(m_sql);
    // Fields are bound in the order in which the row holds them, which must be the order of the
    // variables in the statement.
    if (m_bindRow) {
        int position = 0;
        for (const auto& field : *m_bindRow->GetFields())
            KytSmPhGrdBindField(*statement, ++position, *field);
    }
    m_results = statement->ExecuteQuery();
}

bool KytSmPhRdGrdQueryReader::ReadNext()
{
    // Once the result has been dropped, further calls return false without asking the database
    // again.
    if (m_results && !m_results->ReadNext())
        m_results.reset();
    return MoveTo(m_results != nullptr);
}

ZolStringP KytSmPhRdGrdQueryReader::GetString(std::wstring_view row, std::wstring_view field) const
{
    return FindColumn(row, field).GetString();
}

double KytSmPhRdGrdQueryReader::GetDouble(std::wstring_view row, std::wstring_view field) const
{
    return FindColumn(row, field).GetDouble();
}

bool KytSmPhRdGrdQueryReader::GetBoolean(std::wstring_view row, std::wstring_view field) const
{
    return FindColumn(row, field).GetBoolean();
}

const GdbiColumn& KytSmPhRdGrdQueryReader::FindColumn(std::wstring_view rowName, std::wstring_view fieldName) const
{
    CheckCurrentRow();
    const auto rows = GetRows();
    const auto namedRow = rowName.empty() ? nullptr : rows->GetItem(rowName);

    // Counts the fields of all the rows, also of those not asked for, since the select lists them
    // all. If the first row has 3 fields, the second field of the second row is at position 5.
    std::int32_t position = 0;
    for (const auto& row : *rows) {
        for (const auto& field : *row->GetFields()) {
            ++position;
            const ZolStringP& name = field->GetName();
            // If no row is named, the first row that has a field of this name answers.
            if ((!namedRow || row == namedRow) && name.GetLength() == fieldName.size() && name.IEquals(fieldName))
                return m_selectsFields ? m_results->GetColumnAt(position) : m_results->GetColumn(fieldName);
        }
    }
    // A field missing from a named row raises a general exception; one that no row has raises a
    // schema exception that quotes the statement.
    if (namedRow)
        throw ZolException::Create(Message(CommonMessage::ItemNotFound, fieldName));
    throw KytSchemaException::Create(Message(RdbmsMessage::FieldNotRetrieved, fieldName, m_sql));
}
