#include "dbaccess/gdbi/NamedTransaction.h"

#include "dbaccess/rdbms/RdbmsStatusMessages.h"

NamedTransaction::~NamedTransaction()
{
    if (IsOpen())
        m_calls.Rollback();
}

void NamedTransaction::Commit()
{
    m_calls.CheckConnection();
    if (!IsOpen())
        throw GdbiException::Create(Message(RdbmsMessage::NoTransactionToEnd, m_name));
    m_calls.CommitTransaction(m_name);
}
