// Reading a class, asking about it, and writing it back. KytSmLpClassUpdate.cpp applies a host's class to it,
// KytSmLpClassFinalize.cpp completes it, and KytSmLpClassTable.cpp and KytSmLpClassConstraints.cpp give it its table.
// KytSmLpClassErrors.cpp words what is wrong with it.

#include "schema/logical/classes/KytSmLpClassDefinition.h"

#include "api/KytException.h"
#include "api/schema/KytGeometricPropertyDefinition.h"
#include "schema/io/catalogue/KytSmPhOrdinateColumns.h"
#include "schema/io/metaschema/KytSmPhClassReader.h"
#include "schema/io/metaschema/KytSmPhClassWriter.h"
#include "schema/io/metaschema/KytSmPhPropertyReader.h"
#include "schema/logical/KytSmLpSchemaCollection.h"
#include "schema/logical/classes/KytSmLpClassMessages.h"
#include "schema/logical/classes/KytSmLpTypeMappers.h"
#include "schema/logical/spatial/KytSmLpSpatialContext.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhMgr.h"

#include <ostream>

// The base class is known only by name at this point; m_baseClass is there once the class is
// finalised. The properties are made here, each by the schema's own factory methods.
KytSmLpClassDefinition::KytSmLpClassDefinition(KytSmPhClassReader& row, KytSmLpSchema& schema)
    : KytSmLpSchemaElement(row.GetClassName(), row.GetDescription(), &schema, false),
      m_id(row.GetClassId()),
      m_abstract(row.GetIsAbstract()),
      m_baseClassName(row.GetParentClassName()),
      m_table{row.GetTableName(), row.GetRootTableName(), row.GetTableOwner(), row.GetTableLinkName()},
      m_fixedTable(row.GetIsFixedTable()),
      m_tableCreator(row.GetIsTableCreator())
{
    // A dot, as in "Address.City", marks a nested property. CheckNameSeparators keeps dots out of
    // the names of new properties, so the test cannot take a plain one for nested.
    for (const auto properties = row.GetClassPropertyReader(); properties->ReadNext();)
        if (const auto property = NewPropertyFromReader(*properties))
            (property->GetName().Contains(L".") ? m_nestedProperties : m_properties)->Add(property);
    // A class of the metaschema lists all its properties, whatever their columns are called.
    if (m_id == 0)
        AddDefaultGeometry();
    LoadSAD(*row.GetClassSADReader());
    // The keys stay lists of names until LoadUniqueConstraints looks up their properties.
    ReadUniqueConstraints(row);
}

// The attribute type decides first: the name of a data type gives a data property, and a number a
// geometric one. Only for the rest does the column type tell an association from an object
// property.
ZolObjectP<KytSmLpPropertyDefinition> KytSmLpClassDefinition::NewPropertyFromReader(KytSmPhClassPropertyReader& row)
{
    const ZolStringP attributeType = row.GetAttributeType();
    bool isDataType = false;
    KytSmLpDataTypeMapper::String2Type(attributeType, &isDataType);

    const KytSmLpSchema& schema = *PeekLpSchema();
    if (isDataType)
        return schema.NewDataProperty(row, *this);
    if (attributeType.IsNumber())
        return schema.NewGeometricProperty(row, *this);
    if (row.GetColumnType().IEquals(L"Association"))
        return schema.NewAssociationProperty(row, *this);
    return schema.NewObjectProperty(row, *this);
}

// Makes a geometric property out of plain ordinate columns. Nothing is added if the table has no
// such columns or the class already has a property of that name.
void KytSmLpClassDefinition::AddDefaultGeometry()
{
    const auto dbObject = FindPhDbObject();
    const auto columns = dbObject ? KytSmPhOrdinateColumns::Find(*dbObject) : KytSmPhOrdinateColumns();
    if (!columns || m_properties->Contains(KytSmPhOrdinateColumns::kPropertyName))
        return;

    const auto host = KytGeometricPropertyDefinition::Create(KytSmPhOrdinateColumns::kPropertyName);
    // Elevation depends on the z column. With x and y alone it is off, and the third column name
    // below is empty.
    host->SetHasElevation(columns.z != nullptr);
    host->SetSpatialContextAssociation(KytSmName::DefaultSpatialContext);
    m_properties->Add(PeekLpSchema()->NewGeometricProperty(
        *host, {columns.x->GetName(), columns.y->GetName(), columns.z ? columns.z->GetName() : ZolStringP()}, *this));
}

ZolStringP KytSmLpClassDefinition::GetQName() const
{
    // The colon joins the parts of the name, which is why CheckNameSeparators refuses one inside a
    // new name.
    return PeekLpSchema()->GetQName() + L":" + GetName();
}

const KytSmLpClassDefinition* KytSmLpClassDefinition::GetBaseClass() const
{
    // Asks for the untouched state only. While the class is being finalised, another call to
    // Finalize would record a loop, so the caller gets m_baseClass as it stands.
    if (GetFinalizeState() == KytSmFinalizeState::NotFinalized)
        Finalize();
    return m_baseClass;
}

const KytSmLpClassDefinition* KytSmLpClassDefinition::GetMetaClass() const
{
    if (PeekLpSchema()->IsMetaClassSchema())
        return nullptr;
    return PeekLpSchema()->PeekSchemas().FindClass(KytSmLpSchema::kMetaClassSchemaName,
                                                   KytSmLpClassTypeMapper::Type2String(GetClassType()));
}

const KytSmLpDataPropertyDefinition* KytSmLpClassDefinition::PeekDiscriminator() const
{
    // A discriminator has a use only where the class shares the table of its base class and has an
    // id to compare with. GetBaseClass also finalises an untouched class before its mapping and
    // column are looked at.
    if (m_id == 0 || !GetBaseClass() || !IsMappedToBaseTable())
        return nullptr;
    const auto classId = FindDataProperty(KytSmName::ClassId);
    // An application's own property of this name does not count, nor does a system property
    // without a column.
    return classId && classId->IsSystem() && classId->PeekColumn() ? classId.Peek() : nullptr;
}

// Climbs from each class of every schema and takes its id when the climb meets this class. If B
// derives from A and C from B, A gives the ids of A, B and C, and B those of B and C. The climb
// finalises the untouched classes it passes.
std::vector<std::int64_t> KytSmLpClassDefinition::GetFamilyIds() const
{
    std::vector<std::int64_t> ids;
    for (const auto& schema : PeekLpSchema()->PeekSchemas())
        for (const auto& candidate : *schema->PeekClasses())
            for (const KytSmLpClassDefinition* above = candidate.Peek(); above; above = above->GetBaseClass())
                if (above == this)
                    ids.push_back(candidate->GetId());
    return ids;
}

// Finalises first, unlike GetFeatIdProperty, which works with the properties as they are when it
// is called.
const KytSmLpDataPropertyDefinition* KytSmLpClassDefinition::PeekFeatIdProperty() const
{
    Finalize();
    return GetFeatIdProperty().Peek();
}

ZolObjectP<KytSmLpDataPropertyDefinition> KytSmLpClassDefinition::GetFeatIdProperty() const
{
    try {
        return m_properties->FindFeatIdProperty();
    } catch (const KytSchemaException& failure) {
        throw KytSchemaException::Create(Message(SmMessage::FeatIdNotFound, GetQName(), failure.GetExceptionMessage()));
    }
}

const KytSmLpClassDefinition::Capabilities* KytSmLpClassDefinition::GetCapabilities() const
{
    // Has to come before the result is cached. If the capabilities were worked out while
    // m_phDbObject was still missing, the empty defaults would stay for good.
    Finalize();
    if (!m_capabilities)
        m_capabilities = !m_phDbObject ? Capabilities()
                                       : Capabilities{.locking = m_phDbObject->GetLockingMode() != 0,
                                                      .longTransactions = m_phDbObject->GetLtMode() != 0,
                                                      .lockTypes = m_phDbObject->GetLockTypes()};
    return &*m_capabilities;
}

void KytSmLpClassDefinition::SetElementState(KytSchemaElementState state)
{
    KytSmLpSchemaElement::SetElementState(state);
    // Only deletion is handed down; any other state leaves the properties as they are.
    if (!IsDeleted())
        return;
    for (const auto& property : *m_properties)
        property->SetElementState(state);
    // A nested property that another class defines does not go with this one, so it keeps its
    // state.
    for (const auto& property : *m_nestedProperties)
        if (property->PeekDefiningClass() == this)
            property->SetElementState(state);
}

ZolExceptionP KytSmLpClassDefinition::ChainErrors(ZolExceptionP cause) const
{
    // Finalising can itself record errors, so it must be over before they are gathered.
    Finalize();
    ZolExceptionP chain = KytSmLpSchemaElement::ChainErrors(std::move(cause));
    if (m_mainView)
        chain = m_mainView->ChainErrors(std::move(chain));
    for (const auto& property : *m_properties)
        chain = property->ChainErrors(std::move(chain));
    return chain;
}

void KytSmLpClassDefinition::Commit(bool fromParent)
{
    const ZolStringP& schemaName = PeekLpSchema()->GetName();
    if (IsAdded()) {
        const auto writer = GetPhysicalAddWriter();
        writer->Add();
        // The id can be read only after the row has been added. The properties are committed
        // later, when the class has its id.
        m_id = writer->GetClassId();
    } else if (IsDeleted()) {
        PeekPhysicalSchema().GetClassWriter()->DeleteById(schemaName, GetName(), m_id);
    } else if (IsModified()) {
        GetPhysicalModifyWriter()->ModifyById(schemaName, GetName(), m_id);
    }

    // Runs whatever the state of the class, as a property can change in a class that is otherwise
    // unchanged.
    for (const auto& property : *m_properties)
        property->Commit(fromParent);
    CommitSAD(KytSmName::ClassType);
}

ZolObjectP<KytSmPhClassWriter> KytSmLpClassDefinition::GetPhysicalAddWriter() const
{
    // Naming the class rules out virtual dispatch, so this version runs even for an object of a
    // derived class.
    auto writer = KytSmLpClassDefinition::GetPhysicalModifyWriter();
    writer->SetClassName(GetName());
    writer->SetSchemaName(PeekLpSchema()->GetName());
    writer->SetClassType(KytSmLpClassTypeMapper::Type2String(GetClassType()));
    writer->SetParentClassName(m_baseClass ? m_baseClass->GetQName() : ZolStringP());
    writer->SetTableName(m_table.name);
    writer->SetRootTableName(m_table.rootName);
    writer->SetIsFixedTable(m_fixedTable);
    writer->SetIsTableCreator(m_tableCreator);
    return writer;
}

// Sets only what a stored class may change: abstractness, description and unique keys. Name, type,
// base class and table are added by GetPhysicalAddWriter alone, so a modification does not send
// them.
ZolObjectP<KytSmPhClassWriter> KytSmLpClassDefinition::GetPhysicalModifyWriter() const
{
    auto writer = PeekPhysicalSchema().GetClassWriter();
    writer->SetIsAbstract(m_abstract);
    writer->SetDescription(GetDescription());
    WriteUniqueConstraints(*writer);
    return writer;
}

void KytSmLpClassDefinition::XmlSerialize(std::ostream& out, bool ref) const
{
    out << ZolStringP::Format(L"<class xsi:type=\"%ls\" name=\"%ls\"",
                              KytSmLpClassTypeMapper::Type2String(GetClassType()), GetName());
    // A reference returns before Finalize, so it can be written even for a class that is still
    // being finalised.
    if (ref) {
        out << " />\n";
        return;
    }

    Finalize();
    out << ZolStringP::Format(L" description=\"%ls\"\n baseClass=\"%ls\" abstract=\"%ls\"\n"
                              L" tableName=\"%ls\" tblCreator=\"%ls\" fixedTbl=\"%ls\" >\n",
                              GetDescription(), m_baseClass ? m_baseClass->GetName() : ZolStringP(),
                              XmlFlag(m_abstract), m_table.name, XmlFlag(IsDbObjectCreator()), XmlFlag(m_fixedTable));
    XmlSerializeSubElements(out);
    out << "<tableMapping>" << KytRdbmsOvTableMappingMapper::Type2String(GetTableMapping()) << "</tableMapping>\n";
    WriteList(out, "identityProperties", *m_identity, true);
    WriteList(out, "properties", *m_properties, false);
    if (m_mainView) {
        m_mainView->XmlSerialize(out, false);
        WriteList(out, "tables", *m_tableViews, true);
    }
    // Writes the attribute dictionary, which has to come before the closing tag to be inside the
    // class element.
    KytSmLpSchemaElement::XmlSerialize(out, false);
    out << "</class>\n";
}
