#pragma once

#include "schema/io/KytSmPhWriter.h"

struct KytSmPhMtRow;

/// Writes the rows of f_sad: the attributes of schemas, classes and properties.
class KytSmPhSADWriter : public KytSmPhWriter {
public:
    explicit KytSmPhSADWriter(KytSmPhMgr& manager);

    ZolStringP GetName() const { return GetString({}, L"name"); }
    ZolStringP GetValue() const { return GetString({}, L"value"); }

    void SetOwnerName(std::wstring_view value) { SetString({}, L"ownername", value); }
    void SetElementName(std::wstring_view value) { SetString({}, L"elementname", value); }
    void SetElementType(std::wstring_view value) { SetString({}, L"elementtype", value); }
    void SetName(std::wstring_view value) { SetString({}, L"name", value); }
    void SetValue(std::wstring_view value) { SetString({}, L"value", value); }

    /// The type tells a schema from a class of the same name in it.
    void DeleteByElement(std::wstring_view ownerName, std::wstring_view elementName, std::wstring_view elementType);

protected:
    /// For another table of the same shape.
    KytSmPhSADWriter(const KytSmPhMtRow& row, KytSmPhMgr& manager);
};
