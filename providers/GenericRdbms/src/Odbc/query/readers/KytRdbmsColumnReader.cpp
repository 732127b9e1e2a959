/*
 * Parses stored geometry bytes through the factory and writes them out again, so unsupported bytes
 * raise a command exception that carries the factory's as cause.
 */
#include "query/readers/KytRdbmsColumnReader.h"

#include "geometry/ZolGeometryFactory.h"
#include "query/readers/ReaderMessages.h"

ZolObjectP<ZolByteArray> ReadStoredGeometry(const GdbiColumn& column)
{
    const auto factory = ZolGeometryFactory::GetInstance();
    try {
        return factory->GetBytes(*factory->CreateGeometryFromBytes(column.GetBinaryValue()));
    } catch (const ZolException& cause) {
        throw KytCommandException::Create(Message(RdbmsMessage::UnsupportedGeometryType), cause);
    }
}
