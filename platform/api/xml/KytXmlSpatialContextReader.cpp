/*
 * Parses the contexts at construction and keeps only the results, then answers from the one the
 * cursor stands on.
 */
#include "api/xml/KytXmlSpatialContextReader.h"

#include "common/ZolException.h"
#include "geometry/ZolGeometryFactory.h"

ZolObjectP<KytXmlSpatialContextReader> KytXmlSpatialContextReader::Create(const ZolObjectP<ZolXmlReader>& document)
{
    return ZolAdopt(new KytXmlSpatialContextReader(*document));
}

KytXmlSpatialContextReader::KytXmlSpatialContextReader(const ZolXmlReader& document)
    : m_contexts(KytSpatialContextDefinition::ReadXml(document))
{
}

ZolObjectP<ZolByteArray> KytXmlSpatialContextReader::GetExtent() const
{
    const auto [minX, minY, maxX, maxY] = Current().extent;
    const auto factory = ZolGeometryFactory::GetInstance();
    return factory->GetBytes(*factory->CreateGeometry(factory->CreateEnvelopeXY(minX, minY, maxX, maxY)));
}

const KytSpatialContextDefinition& KytXmlSpatialContextReader::Current() const
{
    // m_read counts from 1: with two contexts, 1 and 2 select indexes 0 and 1, while 0 (before
    // ReadNext) and 3 (past the end) raise.
    if (m_read == 0 || m_read > m_contexts.size())
        throw ZolException::Create(Message(CommonMessage::Unready));
    return m_contexts[m_read - 1];
}
