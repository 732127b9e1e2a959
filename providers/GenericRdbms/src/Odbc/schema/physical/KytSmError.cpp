#include "schema/physical/KytSmError.h"

#include "api/KytException.h"

#include <algorithm>
#include <ostream>

ZolExceptionP KytSmError::CreateException(ZolExceptionP cause) const
{
    const ZolStringP& message = m_exception->GetExceptionMessage();
    if (m_type == KytSmErrorType::Autogeneration)
        return KytAutogenerationException::Create(message, std::move(cause)).Clone();
    return KytSchemaException::Create(message, std::move(cause)).Clone();
}

void KytSmError::XmlSerialize(std::ostream& out, bool /*ref*/) const
{
    out << "<error >\n" << m_exception->GetExceptionMessage() << "</error>\n";
}

ZolObjectP<KytSmError> KytSmErrorCollection::FindItemByType(KytSmErrorType type) const
{
    const auto found = std::ranges::find(*this, type, [](const Item& error) { return error->GetErrorType(); });
    return found == end() ? nullptr : *found;
}
