#include "schema/io/KytSmPhOptionsReader.h"

#include "schema/io/KytSmPhRdQueryReader.h"
#include "schema/physical/KytSmPhDbObject.h"
#include "schema/physical/KytSmPhMgr.h"
#include "schema/physical/KytSmPhOwner.h"

ZolObjectP<KytSmPhReader> KytSmPhOptionsReader::MakeReader(KytSmPhMgr& manager, std::wstring_view ownerName)
{
    return manager.CreateQueryReader(ZolMake<KytSmPhRowCollection>(MakeRow(manager, ownerName)), {});
}

ZolObjectP<KytSmPhRow> KytSmPhOptionsReader::MakeRow(KytSmPhMgr& manager, std::wstring_view ownerName)
{
    constexpr std::wstring_view kTable = L"f_options";
    const auto owner = manager.FindOwner(ownerName, {}, true);
    auto table = owner ? owner->FindMetaschemaTable(kTable) : nullptr;
    // An ordinary data source may have a table of its own by that name.
    if (table && !(table->GetColumns()->Contains(L"name") && table->GetColumns()->Contains(L"value")))
        table = nullptr;

    const auto row = ZolMake<KytSmPhRow>(manager, kTable, table);
    row->AddField(L"name");
    row->AddField(L"value");
    return row;
}
