/*
 * Records problems on an element and later links them into one exception chain. Recording works on
 * const elements too, since the error collection is held through a pointer.
 */
#include "schema/physical/KytSmSchemaElement.h"

#include "api/KytException.h"
#include "schema/physical/KytSmPhMessages.h"

void KytSmSchemaElement::AddError(std::wstring_view message, KytSmErrorType type) const
{
    m_errors->AddError(type, KytSchemaException::Create(message));
}

void KytSmSchemaElement::AddError(const ZolMessageText& message, KytSmErrorType type) const
{
    m_errors->AddError(type, KytSchemaException::Create(message));
}

void KytSmSchemaElement::AddFinalizeLoopError() const
{
    AddError(Message(SmMessage::FinalizeLoop, GetQName()), KytSmErrorType::FinalizeLoop);
}

ZolExceptionP KytSmSchemaElement::ChainErrors(ZolExceptionP cause) const
{
    // The state counts when errors are raised, not when they are recorded, so an error on an
    // unchanged element surfaces once its state changes.
    if (m_state == KytSchemaElementState::Unchanged || m_state == KytSchemaElementState::Detached)
        return cause;
    for (const auto& error : *m_errors)
        if (error->GetErrorType() != KytSmErrorType::NotChained)
            cause = error->CreateException(std::move(cause));
    return cause;
}

ZolExceptionP KytSmSchemaElement::Chain(const ZolMessageText& message, ZolExceptionP cause)
{
    return KytSchemaException::Create(message, std::move(cause)).Clone();
}

void KytSmSchemaElement::XmlSerialize(std::ostream& out, bool ref) const
{
    if (!ref)
        for (const auto& error : *m_errors)
            error->XmlSerialize(out, ref);
}
