/*
 * Passes on the property rows of the catalogue reader after rewriting them in place for the
 * generated class. ReadNext keeps pulling rows until AdaptRow accepts one.
 */
#include "schema/io/config/KytSmPhCfgReaders.h"

namespace {

// A geometry's "attributetype" is a set of bits: 1 for points, 2 for curves, 4 for surfaces and 8 for solids.
constexpr std::wstring_view kAnyGeometry = L"15";
// The sum 1 + 2 + 4, which is the 15 above without the 8 for solids.
constexpr std::wstring_view kPlaneGeometry = L"7";

}  // namespace

bool KytSmPhCfgPropertyReader::ReadNext()
{
    while (KytSmPhRdPropertyReader::ReadNext())
        if (AdaptRow())
            return true;
    return false;
}

bool KytSmPhCfgPropertyReader::AdaptRow()
{
    SetString(L"f_classdefinition", L"classname", m_className);
    const ZolStringP type = GetString({}, L"attributetype");
    if (GetString({}, L"columntype") == kAssociation) {
        const ZolStringP associated = ResolveAssociatedClass(type.Right(L":"));
        SetString({}, L"attributetype", associated);
        // An empty name drops the row, so without an override of ResolveAssociatedClass no
        // association is delivered.
        return !associated.IsEmpty();
    }
    if (type == kAnyGeometry)
        SetDefaults();
    return true;
}

void KytSmPhCfgPropertyReader::SetDefaults()
{
    SetString({}, L"attributetype", kPlaneGeometry);
    SetBoolean({}, L"hasmeasure", false);
    SetBoolean({}, L"haselevation", false);
}
