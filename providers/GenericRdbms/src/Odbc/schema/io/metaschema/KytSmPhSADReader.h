#pragma once

#include "schema/io/KytSmPhGroupReader.h"
#include "schema/io/KytSmPhReader.h"

struct KytSmPhMtRow;
class KytSmPhOwner;

/// Reads the attributes of one schema element.
class KytSmPhISADReader {
public:
    virtual bool ReadNext() = 0;
    virtual ZolStringP GetName() const = 0;
    virtual ZolStringP GetValue() const = 0;

protected:
    ~KytSmPhISADReader() = default;
};

/// Makes a reader of named values a KytSmPhISADReader.
template <class Reader>
class KytSmPhSADFields : public Reader, public KytSmPhISADReader {
public:
    bool ReadNext() override { return Reader::ReadNext(); }
    ZolStringP GetName() const override { return this->GetString({}, L"name"); }
    ZolStringP GetValue() const override { return this->GetString({}, L"value"); }

protected:
    using Reader::Reader;
};

/// Reads the rows of f_sad for one element type, by element and name. An empty name selects every element.
class KytSmPhSADReader : public KytSmPhSADFields<KytSmPhReader> {
public:
    KytSmPhSADReader(std::wstring_view elementType, KytSmPhMgr& manager, std::wstring_view schemaName = {},
                     std::wstring_view className = {}, std::wstring_view propertyName = {});

    ZolStringP GetOwnerName() const { return GetString({}, L"ownername"); }
    ZolStringP GetElementName() const { return GetString({}, L"elementname"); }

protected:
    /// For another table of the same shape.
    KytSmPhSADReader(const KytSmPhMtRow& row, KytSmPhOwner& owner, std::wstring_view elementType,
                     std::wstring_view schemaName, std::wstring_view className, std::wstring_view propertyName);
};

/// The attributes of one class, out of a reader of those of several.
class KytSmPhClassSADReader : public KytSmPhSADFields<KytSmPhGroupReader> {
public:
    KytSmPhClassSADReader(std::wstring_view schemaName, std::wstring_view className,
                          ZolObjectP<KytSmPhSADReader> entries);

private:
    ZolStringP GetGroupKey() const override;

    ZolObjectP<KytSmPhSADReader> m_entries;
};

/// The attributes of one property, out of a reader of those of several.
class KytSmPhClassPropertySADReader : public KytSmPhSADFields<KytSmPhGroupReader> {
public:
    KytSmPhClassPropertySADReader(std::wstring_view schemaName, std::wstring_view className,
                                  std::wstring_view propertyName, ZolObjectP<KytSmPhSADReader> entries);

private:
    ZolStringP GetGroupKey() const override;

    ZolObjectP<KytSmPhSADReader> m_entries;
};
