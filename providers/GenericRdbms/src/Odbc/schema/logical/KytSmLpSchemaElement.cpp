/*
 * Gives logical elements their common life cycle: taking over a host's definition, being finalised
 * once, and reading and writing the attribute dictionary. Update has to come before Finalize has
 * succeeded and raises afterwards. Unusable names and values that are too long are recorded as
 * errors on the element, so that one update can report several. CommitSAD finally writes the
 * dictionary as the element's state asks.
 */
#include "schema/logical/KytSmLpSchemaElement.h"

#include "api/KytException.h"
#include "api/schema/KytSchemaElement.h"
#include "schema/io/metaschema/KytSmPhSADReader.h"
#include "schema/io/metaschema/KytSmPhSADWriter.h"
#include "schema/logical/KytSmLpMessages.h"
#include "schema/logical/KytSmLpSchemaCollection.h"
#include "schema/physical/KytSmPhDbObject.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/physical/KytSmPhOwner.h"

#include <ostream>

// The schema is inherited from the parent. An element without a parent has none until SetLpSchema
// is called, and PeekPhysicalSchema raises until then.
KytSmLpSchemaElement::KytSmLpSchemaElement(std::wstring_view name, std::wstring_view description,
                                           const KytSmLpSchemaElement* parent, bool fromHost)
    : KytSmSchemaElement(name, description, parent),
      m_lpSchema(parent ? parent->m_lpSchema : nullptr),
      m_fromHost(fromHost)
{
}

KytSmPhMgr& KytSmLpSchemaElement::PeekPhysicalSchema() const
{
    return *ZolRequire(m_lpSchema).GetPhysicalSchema();
}

bool KytSmLpSchemaElement::IsConfigured() const
{
    return m_lpSchema && m_lpSchema->IsConfigured();
}

void KytSmLpSchemaElement::Finalize() const
{
    // Finalising only works out what the element already implies, so to its users the element does not change.
    auto& self = const_cast<KytSmLpSchemaElement&>(*this);
    // A call that arrives while the first is still running means that the element depends on
    // itself, as a class does that is its own ancestor. The error is recorded and the next test
    // returns, which ends the recursion.
    if (GetFinalizeState() == KytSmFinalizeState::Finalizing && !IsDeleted())
        AddFinalizeLoopError();
    if (GetFinalizeState() != KytSmFinalizeState::NotFinalized)
        return;

    SetFinalizeState(KytSmFinalizeState::Finalizing);
    try {
        self.OnFinalize();
    } catch (...) {
        // Without this reset the state would stay Finalizing, and the next call would report a
        // loop instead of trying again.
        SetFinalizeState(KytSmFinalizeState::NotFinalized);
        throw;
    }
    SetFinalizeState(KytSmFinalizeState::Finalized);
}

void KytSmLpSchemaElement::Update(const KytSchemaElement& host, KytSchemaElementState state, bool ignoreStates)
{
    if (GetFinalizeState() == KytSmFinalizeState::Finalized)
        throw KytSchemaException::Create(Message(SmMessage::ElementFinalized, GetQName()));

    // The state is set first, because IsModified, IsAdded and IsDefinedByHost below all depend on
    // it.
    SetElementState(state);
    if (IsModified())
        SetDescription(host.GetDescription());
    if (IsAdded())
        CheckNameSeparators();
    CheckLength(GetName(), L"f_schemainfo", L"schemaname", SmMessage::SchemaElementKind, SmMessage::NameItem);
    CheckLength(GetDescription(), L"f_schemainfo", L"description", SmMessage::SchemaElementKind,
                SmMessage::DescriptionItem);

    if (IsModified() || IsDefinedByHost()) {
        // When states count, the host's attributes replace those held. When they are ignored, the
        // host's are laid over them: a name that is already there gets the new value, and the
        // others stay.
        if (!ignoreStates)
            ClearSAD();
        MergeSADFromHost(host);
    }
}

// An element with a parent may have neither a colon nor a dot in its name, one without a parent
// only no colon. So "a.b" passes for a schema and is an error for a class.
void KytSmLpSchemaElement::CheckNameSeparators()
{
    // The metaschema holds qualified names, and would take such a name apart when it is read.
    const std::wstring_view separators = GetParent() ? L":." : L":";
    if (GetName().IsEmpty() || GetName().View().find_first_of(separators) != ZolStringP::npos)
        AddError(Message(SmMessage::UnusableName, GetQName(), separators));
}

void KytSmLpSchemaElement::MergeSADFromHost(const KytSchemaElement& host)
{
    const auto attributes = host.GetAttributes();
    for (const ZolStringP& name : attributes->GetAttributeNames()) {
        const ZolStringP value = attributes->GetAttributeValue(name);
        CheckLength(name, L"f_sad", L"name", SmMessage::AttributeDictionaryKind, SmMessage::NameItem);
        CheckLength(value, L"f_sad", L"value", SmMessage::AttributeDictionaryKind, SmMessage::ValueItem);
        if (KytSmLpSADElement* entry = m_sad->PeekItem(name))
            entry->SetValue(value);
        else
            m_sad->Add(KytSmLpSADElement::Create(name, value));
    }
}

void KytSmLpSchemaElement::CheckLength(std::wstring_view value, std::wstring_view table, std::wstring_view column,
                                       const ZolMessage& kind, const ZolMessage& item)
{
    // A configured element is not written to the metaschema, so the lengths of its columns do not
    // matter.
    if (IsConfigured())
        return;
    try {
        const auto dbObject = PeekPhysicalSchema().GetOwner()->FindMetaschemaTable(table);
        // The limit is the column's length in the connected database. If the table, the column or
        // a positive length is lacking, the value is not checked.
        const auto limit = dbObject ? dbObject->GetColumns()->FindItem(column) : nullptr;
        if (limit && limit->GetLength() > 0)
            KytSmPhMgr::CheckNameLength(value, limit->GetLength(), Message(kind), Message(item));
    } catch (const KytSchemaException& tooLong) {
        AddError(tooLong.GetMessageText());
    }
}

void KytSmLpSchemaElement::LoadSAD(KytSmPhISADReader& reader)
{
    while (reader.ReadNext())
        m_sad->Add(KytSmLpSADElement::Create(reader.GetName(), reader.GetValue()));
}

void KytSmLpSchemaElement::CommitSAD(std::wstring_view elementType)
{
    // An element without a parent is its own owner, so its attributes are filed under its name
    // twice, as owner and as element.
    const ZolStringP ownerName = GetParent() ? GetParent()->GetQName() : GetName();
    // A modified element has its rows deleted and then all written again, which also removes
    // attributes that are no longer in m_sad. An added one only writes, a deleted one only
    // deletes, and an unchanged one does neither.
    if (IsDeleted() || IsModified())
        PeekPhysicalSchema().GetSADWriter()->DeleteByElement(ownerName, GetName(), elementType);
    if (!IsAdded() && !IsModified())
        return;

    for (const auto& entry : *m_sad) {
        const auto writer = PeekPhysicalSchema().GetSADWriter();
        writer->SetOwnerName(ownerName);
        writer->SetElementName(GetName());
        writer->SetElementType(elementType);
        writer->SetName(entry->GetName());
        writer->SetValue(entry->GetValue());
        writer->Add();
    }
}

void KytSmLpSchemaElement::XmlSerialize(std::ostream& out, bool ref) const
{
    if (!ref && !m_sad->IsEmpty()) {
        out << "<SAD>\n";
        for (const auto& entry : *m_sad)
            out << ZolStringP::Format(L"<element name=\"%ls\" value=\"%ls\" />\n", entry->GetName(), entry->GetValue());
        out << "</SAD>\n";
    }
    KytSmSchemaElement::XmlSerialize(out, ref);
}

// The collection stands for the generation, since it owns the schemas and holds the physical
// generations too. An element that belongs to no schema raises.
ZolObjectP<const ZolIDisposable> KytSmLpGenerationOf(const KytSmLpSchemaElement& element)
{
    return ZolRequire(element.PeekLpSchema()).GetSchemas();
}
