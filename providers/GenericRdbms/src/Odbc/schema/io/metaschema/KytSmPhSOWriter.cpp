/*
 * Collects options in a map and turns them into one row each when the element they belong to is
 * added or modified. The schema and class writers only supply the key columns; the deleting and
 * inserting is shared in their base.
 */
#include "schema/io/metaschema/KytSmPhSOWriter.h"

#include "schema/io/metaschema/KytSmPhMtRows.h"
#include "schema/physical/KytSmNames.h"
#include "schema/physical/KytSmPhMgr.h"

KytSmPhSOWriter::KytSmPhSOWriter(KytSmPhMgr& manager) : KytSmPhSADWriter(MtSchemaOptionsRow, manager) {}

KytSmPhElementSOWriter::KytSmPhElementSOWriter(KytSmPhMgr& manager)
{
    // Without the table m_writer stays null, which the methods below test before they use it.
    if (MtSchemaOptionsRow.FindTable(*manager.GetOwner()))
        m_writer = ZolMake<KytSmPhSOWriter>(manager);
}

ZolStringP KytSmPhElementSOWriter::GetOption(std::wstring_view name) const
{
    const auto option = m_options.find(name);
    return option == m_options.end() ? ZolStringP() : option->second;
}

void KytSmPhElementSOWriter::AddOptions(std::wstring_view ownerName, std::wstring_view elementName,
                                        std::wstring_view elementType)
{
    // The map is emptied before anything can return or throw, so options set for one element never
    // pass to the next.
    const auto options = std::exchange(m_options, {});
    if (!m_writer)
        return;
    m_writer->SetOwnerName(ownerName);
    m_writer->SetElementName(elementName);
    m_writer->SetElementType(elementType);
    // The three key columns are set once above and count on staying set from one Add to the next.
    for (const auto& [name, value] : options) {
        m_writer->SetName(name);
        m_writer->SetValue(value);
        m_writer->Add();
    }
}

void KytSmPhElementSOWriter::ModifyOptions(std::wstring_view ownerName, std::wstring_view elementName,
                                           std::wstring_view elementType)
{
    // Old rows go first, as the new ones can bear the same names. With a=1 and b=2 stored and only
    // a=3 set, a=3 alone remains.
    if (m_writer)
        m_writer->DeleteByElement(ownerName, elementName, elementType);
    AddOptions(ownerName, elementName, elementType);
}

void KytSmPhElementSOWriter::DeleteOptions(std::wstring_view ownerName, std::wstring_view elementName,
                                           std::wstring_view elementType)
{
    // With nothing pending, ModifyOptions removes the stored rows and inserts none.
    DiscardOptions();
    ModifyOptions(ownerName, elementName, elementType);
}

void KytSmPhSchemaSOWriter::AddSchema(std::wstring_view schemaName)
{
    // A schema is its own owner: for "Roads" both ownername and elementname are "Roads".
    AddOptions(schemaName, schemaName, KytSmName::SchemaType);
}

void KytSmPhSchemaSOWriter::Modify(std::wstring_view schemaName)
{
    ModifyOptions(schemaName, schemaName, KytSmName::SchemaType);
}

void KytSmPhSchemaSOWriter::Delete(std::wstring_view schemaName)
{
    DeleteOptions(schemaName, schemaName, KytSmName::SchemaType);
}

void KytSmPhClassSOWriter::Add(std::wstring_view schemaName, std::wstring_view className)
{
    AddOptions(schemaName, className, KytSmName::ClassType);
}

void KytSmPhClassSOWriter::Modify(std::wstring_view schemaName, std::wstring_view className)
{
    ModifyOptions(schemaName, className, KytSmName::ClassType);
}

void KytSmPhClassSOWriter::Delete(std::wstring_view schemaName, std::wstring_view className)
{
    DeleteOptions(schemaName, className, KytSmName::ClassType);
}
