/*
 * Finds the sections of one kind under the root, or takes the root itself as the only section, and
 * puts a root around written sections where none is open.
 */
#include "api/xml/KytXmlDocument.h"

#include "common/xml/ZolXmlWriter.h"

#include <span>

std::vector<const ZolXmlElement*> KytXmlDocument::FindSections(const ZolXmlReader& reader, std::wstring_view kind)
{
    const ZolXmlElement& root = reader.GetRoot();
    std::vector<const ZolXmlElement*> found;
    for (const ZolXmlElement& section : root.name == kRoot ? std::span(root.children) : std::span(&root, 1)) {
        // Other known kinds are passed over, since a caller asks for one kind at a time.
        if (section.name == kind)
            found.push_back(&section);
        else if (section.name != kSpatialContext && section.name != kSchema && section.name != kSchemaMapping)
            section.Refuse();
    }
    return found;
}

void KytXmlDocument::WriteSections(ZolXmlWriter& writer, const std::function<void()>& writeSections)
{
    if (writer.IsInsideElement())
        writeSections();
    else
        writer.WriteElement(kRoot, writeSections);
}
