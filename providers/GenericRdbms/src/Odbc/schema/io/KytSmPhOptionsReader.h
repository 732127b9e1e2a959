#pragma once

#include "schema/io/KytSmPhReader.h"

/// Reads the fields "name" and "value" of an owner's f_options; nothing when it has no such table.
class KytSmPhOptionsReader : public KytSmPhReader {
public:
    KytSmPhOptionsReader(KytSmPhMgr& manager, std::wstring_view ownerName)
        : KytSmPhReader(MakeReader(manager, ownerName))
    {
    }

    static ZolObjectP<KytSmPhReader> MakeReader(KytSmPhMgr& manager, std::wstring_view ownerName);
    static ZolObjectP<KytSmPhRow> MakeRow(KytSmPhMgr& manager, std::wstring_view ownerName);
};
