/*
 * Reads schemas from a configuration document into the collection and writes them back, passing
 * its loop over the schemas to KytXmlDocument::WriteSections as a callback.
 */
#include "api/schema/KytFeatureSchemaCollection.h"

#include "api/xml/KytSchemaXml.h"
#include "api/xml/KytXmlDocument.h"

void KytFeatureSchemaCollection::ReadXml(const ZolObjectP<ZolIoStream>& document)
{
    KytSchemaXml::Read(*ZolXmlReader::Create(document), *this);
}

void KytFeatureSchemaCollection::_writeXml(ZolXmlWriter& writer, const KytXmlFlags&) const
{
    KytXmlDocument::WriteSections(writer, [&] {
        for (const auto& schema : *this)
            KytSchemaXml::Write(writer, *schema);
    });
}
