/*
 * Collects the properties of a class that are stored in one table or view and writes that object
 * out as XML. The constructor filters the class's properties once, so properties added to the
 * class later do not appear. Key queries go to the physical object and give empty results for a
 * view.
 */
#include "schema/logical/classes/KytSmLpDbObject.h"

#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/physical/KytSmPhTable.h"

#include <ostream>

namespace {

// An object property has no column to go by, so its parent class's table name decides, ignoring
// case. A simple property without a column is stored nowhere; that test comes first because the
// containing object is asked for next.
bool IsStoredIn(const KytSmLpPropertyDefinition& property, const KytSmPhDbObject& dbObject)
{
    if (property.GetPropertyType() == KytPropertyType::Object)
        return property.PeekParentClass()->GetDbObjectName().IEquals(dbObject.GetName());
    const auto* simple = dynamic_cast<const KytSmLpSimplePropertyDefinition*>(&property);
    return simple && simple->PeekColumn() && simple->PeekContainingDbObject()->GetQName() == dbObject.GetQName();
}

}  // namespace

// The base class is initialised first, so the name is read before the pointer is moved into the
// member.
KytSmLpDbObject::KytSmLpDbObject(ZolObjectP<KytSmPhDbObject> dbObject,
                                 const KytSmLpPropertyDefinitionCollection& classProperties, bool classTable)
    : KytSmLpSchemaElement(dbObject->GetName(), {}, nullptr, false),
      m_dbObject(std::move(dbObject)),
      m_classTable(classTable)
{
    for (const auto& property : classProperties)
        if (IsStoredIn(*property, *m_dbObject))
            m_properties->Add(property);
}

ZolObjectP<KytSmPhColumnCollection> KytSmLpDbObject::GetKeyColumns() const
{
    const auto table = ZolCast<KytSmPhTable>(m_dbObject);
    return table ? table->GetPkeyColumns() : ZolMake<KytSmPhColumnCollection>();
}

ZolStringP KytSmLpDbObject::GetPkeyName() const
{
    const auto table = ZolCast<KytSmPhTable>(m_dbObject);
    return table ? table->GetPkeyName() : ZolStringP();
}

// The element's own errors are chained onto the cause first, and the physical object's errors then
// go on top.
ZolExceptionP KytSmLpDbObject::ChainErrors(ZolExceptionP cause) const
{
    return m_dbObject->ChainErrors(KytSmLpSchemaElement::ChainErrors(std::move(cause)));
}

void KytSmLpDbObject::XmlSerialize(std::ostream& out, bool ref) const
{
    out << ZolStringP::Format(L"<table name=\"%ls\" description=\"%ls\" pkeyName=\"%ls\" %ls>\n", GetName(),
                              m_dbObject->GetDescription(), GetPkeyName(), m_dbObject->GetTablespace());
    // Written for a reference too, so the output follows the joins from target to target up to the
    // main table, which has none. Properties and columns are listed only for the object that is
    // written in full.
    if (m_target) {
        out << "<target>\n";
        m_target->XmlSerialize(out, true);
        WriteList(out, "sourceColumns", *m_sourceColumns, true);
        WriteList(out, "targetColumns", *m_targetColumns, true);
        out << "</target>\n";
    }
    if (!ref) {
        for (const auto& property : *m_properties)
            property->XmlSerialize(out, true);
        for (const auto& column : *m_dbObject->PeekColumns())
            column->XmlSerialize(out, false);
        KytSmLpSchemaElement::XmlSerialize(out, false);
    }
    out << "</table>\n";
}
