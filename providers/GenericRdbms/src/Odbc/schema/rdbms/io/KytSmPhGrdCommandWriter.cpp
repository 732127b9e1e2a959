/*
 * Turns the fields of one row into insert, update and delete statements and runs them on the
 * manager's session. While a statement's text is built, Parameters notes which fields it stands a
 * variable for, and afterwards binds their values in that same order. Each operation gets the
 * table's name from GetTableSql, which throws for a missing table before a statement is sent.
 */
#include "schema/rdbms/io/KytSmPhGrdCommandWriter.h"

#include "api/KytException.h"
#include "dbaccess/gdbi/GdbiSession.h"
#include "schema/physical/KytSmPhColumn.h"
#include "schema/physical/KytSmPhDbObject.h"
#include "schema/rdbms/io/KytSmPhGrdBinding.h"
#include "schema/rdbms/io/KytSmPhGrdIoMessages.h"
#include "schema/rdbms/physical/KytSmPhGrdMgr.h"

#include <vector>

namespace {

/// The parameters of a statement that is being put together.
class Parameters {
public:
    /// What stands for the field's value in the statement.
    ZolStringP ValueSql(const KytSmPhField& field)
    {
        // A field that is not bound has its value written into the statement's text and takes up
        // no parameter position.
        if (!field.IsBound())
            return field.GetColumn()->GetValueSql(field.GetFieldValue());
        // Added first, so that the size less one is the variable's index from 0. The third bound
        // field gets index 2 here and position 3 in BindFields.
        m_fields.push_back(&field);
        return field.GetManager()->FormatBindVar(static_cast<std::int32_t>(m_fields.size()) - 1);
    }

    void BindFields(GdbiPreparedStatement& statement) const
    {
        int position = 0;
        for (const KytSmPhField* field : m_fields)
            KytSmPhGrdBindField(statement, ++position, *field);
    }

private:
    // Plain pointers, so the row must keep its fields alive until BindFields has run.
    std::vector<const KytSmPhField*> m_fields;
};

ZolStringP ColumnSql(const KytSmPhField& field)
{
    ZolStringP name = field.GetUpdateColumnName();
    if (name.IsEmpty())
        throw KytSchemaException::Create(Message(RdbmsMessage::ColumnNotInDataStore, field.GetQName()));
    return name;
}

}  // namespace

KytSmPhGrdCommandWriter::KytSmPhGrdCommandWriter(ZolObjectP<KytSmPhRow> row, KytSmPhMgr& manager)
    : KytSmPhCommandWriter(std::move(row), manager)
{
}

KytSmPhGrdCommandWriter::~KytSmPhGrdCommandWriter() = default;

void KytSmPhGrdCommandWriter::Add()
{
    GdbiSession& session = KytSmPhGrdMgr::Of(*GetManager()).GetGdbiSession();
    const KytSmPhRow& row = *GetRow();
    const ZolStringP table = GetTableSql();

    Parameters parameters;
    std::vector<ZolStringP> columns;
    std::vector<ZolStringP> values;
    // A metaschema may be older than its rows: a field whose column the table lacks is left out.
    for (const auto& field : *row.GetFields()) {
        // The second test is false for an identity column, which must stay out of the list because
        // the database fills it during the insert.
        if (field->IsStored() && session.GetCallSet().IsSequenceAssigned(row.GetName(), field->GetName())) {
            columns.push_back(ColumnSql(*field));
            values.push_back(parameters.ValueSql(*field));
        }
    }

    // The text changes only with the value of a field that is not bound.
    ZolStringP sql = ZolStringP::Format(L"insert into %ls ( %ls ) values ( %ls )", table,
                                        ZolStringP::Join(columns, L", "), ZolStringP::Join(values, L", "));
    if (!m_insert || !m_insert->IsUsable() || sql != m_insertSql) {
        m_insert = session.Prepare(sql);
        // Stored only once Prepare has succeeded, so the text kept is that of the statement kept,
        // even after a failure.
        m_insertSql = std::move(sql);
    }
    parameters.BindFields(*m_insert);
    m_insert->ExecuteNonQuery();
}

void KytSmPhGrdCommandWriter::Modify(std::wstring_view clause)
{
    const ZolStringP table = GetTableSql();

    Parameters parameters;
    std::vector<ZolStringP> assignments;
    for (const auto& field : *GetRow()->GetFields()) {
        // Only fields that have been given a value take part. Unlike in Add, one whose column the
        // table lacks is not left out: ColumnSql throws.
        if (field->IsValueSet()) {
            const ZolStringP column = ColumnSql(*field);
            assignments.push_back(ZolStringP::Format(L"%ls = %ls", column, parameters.ValueSql(*field)));
        }
    }
    // With no field set there is nothing to assign, and an update with an empty list would not be
    // valid SQL.
    if (assignments.empty())
        return;

    // The clause goes in as it stands, after the assignments. Only the fields' parameters are
    // bound, so any values in the clause must already be part of its text.
    const auto update = KytSmPhGrdMgr::Of(*GetManager())
                            .GetGdbiSession()
                            .Prepare(ZolStringP::Format(L"update %ls set %ls  %ls", table,
                                                        ZolStringP::Join(assignments, L", "), clause));
    parameters.BindFields(*update);
    update->ExecuteNonQuery();
}

void KytSmPhGrdCommandWriter::Delete(std::wstring_view clause)
{
    // The clause alone limits what is deleted; with an empty one every row of the table goes.
    KytSmPhGrdMgr::Of(*GetManager())
        .GetGdbiSession()
        .ExecuteNonQuery(ZolStringP::Format(L"delete from %ls %ls", GetTableSql(), clause));
}

ZolStringP KytSmPhGrdCommandWriter::GetTableSql() const
{
    const KytSmPhRow& row = *GetRow();
    const KytSmPhDbObject& table = *row.GetDbObject();
    // A temporary object has no name to show.
    if (!table.GetExists())
        throw KytSchemaException::Create(
            Message(RdbmsMessage::TableNotInDataStore, table.GetName().IsEmpty() ? row.GetName() : table.GetQName()));
    return table.GetDbQName();
}
