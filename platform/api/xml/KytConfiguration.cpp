/*
 * Reads and writes a whole configuration document by handing the contexts, the schemas and the
 * mappings to their own readers and writers.
 */
#include "api/xml/KytConfiguration.h"

#include "api/xml/KytXmlDocument.h"

KytConfiguration KytConfiguration::ReadXml(const ZolObjectP<ZolIoStream>& document)
{
    KytConfiguration configuration;
    configuration.spatialContexts = KytSpatialContextDefinition::ReadXml(*ZolXmlReader::Create(document));
    configuration.schemas->ReadXml(document);
    configuration.mappings->ReadXml(document);
    return configuration;
}

void KytConfiguration::_writeXml(ZolXmlWriter& writer, const KytXmlFlags& flags) const
{
    // The nested writers find an element already open here, so together they yield one root.
    KytXmlDocument::WriteSections(writer, [&] {
        for (const KytSpatialContextDefinition& context : spatialContexts)
            context.WriteXml(writer);
        schemas->WriteXml(writer, flags);
        mappings->WriteXml(writer, flags);
    });
}
