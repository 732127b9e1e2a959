#include "dbaccess/gdbi/GdbiPreparedStatement.h"

#include "dbaccess/RdbmsMessages.h"
#include "dbaccess/gdbi/GdbiException.h"
#include "dbaccess/gdbi/GdbiText.h"

void GdbiPreparedStatement::Bind(int position, std::wstring_view text)
{
    BindValue(position, GdbiToUtf8(text));
}

void GdbiPreparedStatement::BindValue(int position, RdbmsValue value)
{
    Cursor().Bind(position, std::move(value));
}

std::int64_t GdbiPreparedStatement::ExecuteNonQuery()
{
    return Cursor().Execute();
}

std::unique_ptr<GdbiResultSet> GdbiPreparedStatement::ExecuteQuery()
{
    return std::make_unique<GdbiResultSet>(std::move(Cursor()));
}

GdbiCursor& GdbiPreparedStatement::Cursor()
{
    if (!m_cursor)
        throw GdbiException::Create(Message(RdbmsMessage::NotAValidQuery));
    return m_cursor;
}
