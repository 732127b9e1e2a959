/*
 * Turns recorded errors into exceptions and raises a whole chain of them. CreateException puts a
 * recorded message around a given cause, so that errors can be linked one behind the other.
 * RaiseCollectedErrors follows those links and either raises the chain as it stands or sums it up
 * in one message.
 */
#include "schema/physical/KytSmError.h"

#include "api/KytException.h"
#include "schema/physical/KytSmPhMessages.h"

#include <algorithm>
#include <ostream>
#include <vector>

ZolExceptionP KytSmError::CreateException(ZolExceptionP cause) const
{
    const ZolMessageText message = m_exception->GetMessageText();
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

void RaiseCollectedErrors(const ZolException& errors)
{
    std::vector<const ZolException*> found;
    for (const ZolException* error = &errors; error; error = error->PeekCause())
        found.push_back(error);
    if (std::ssize(found) <= kErrorsShown)
        errors.Raise();

    const auto count = static_cast<std::int32_t>(found.size());
    ZolStringP message = Message(SmMessage::ManyErrors, count, kErrorsShown);
    // The chain starts with the last error found, so walking it backwards shows the earliest
    // first. With 12 errors the text gives the 10 innermost and then reports 2 more. The early
    // exit above guarantees more than kErrorsShown entries, which keeps the end of this walk
    // inside the vector.
    for (auto error = found.rbegin(); error != found.rbegin() + kErrorsShown; ++error)
        message += L"\n    " + (*error)->GetExceptionMessage();
    message += L"\n    " + Message(SmMessage::MoreErrors, count - kErrorsShown);
    const ZolMessageText summary(std::move(message), SmMessage::ManyErrors.key);
    if (dynamic_cast<const KytAutogenerationException*>(&errors))
        throw KytAutogenerationException::Create(summary, errors);
    throw KytSchemaException::Create(summary, errors);
}
