#pragma once

#include "schema/io/metaschema/KytSmPhSADReader.h"

#include <map>

/// Reads the rows of f_schemaoptions, selected as KytSmPhSADReader selects those of f_sad.
class KytSmPhSOReader : public KytSmPhSADReader {
public:
    KytSmPhSOReader(std::wstring_view elementType, KytSmPhOwner& owner, std::wstring_view schemaName = {},
                    std::wstring_view className = {}, std::wstring_view propertyName = {});
};

/// The options of one element, out of a reader of those of several. Its one row is all of them.
class KytSmPhElementSOReader : public KytSmPhGroupReader {
public:
    KytSmPhElementSOReader(std::wstring_view key, ZolObjectP<KytSmPhSOReader> options);

    bool ReadNext() override;
    /// Empty when the element has no such option.
    ZolStringP GetOption(std::wstring_view name) const;

protected:
    const ZolObjectP<KytSmPhSOReader> m_rows;

private:
    std::map<ZolStringP, ZolStringP, std::less<>> m_options;
    bool m_read = false;
};

/// Its key is the schema's name.
class KytSmPhSchemaSOReader : public KytSmPhElementSOReader {
public:
    using KytSmPhElementSOReader::KytSmPhElementSOReader;

private:
    ZolStringP GetGroupKey() const override { return m_rows->GetElementName(); }
};

/// Its key is the class's qualified name.
class KytSmPhClassSOReader : public KytSmPhElementSOReader {
public:
    using KytSmPhElementSOReader::KytSmPhElementSOReader;

private:
    ZolStringP GetGroupKey() const override { return m_rows->GetOwnerName() + L":" + m_rows->GetElementName(); }
};
