/*
 * Converts between a list of column names and one text. Create reads the text character by
 * character, with quotes protecting separators, and ToString quotes the names that need it to be
 * read back. Empty names are dropped, so repeated separators do no harm.
 */
#include "schema/physical/KytSmPhColumnList.h"

#include "dbaccess/SqlText.h"
#include "schema/physical/KytSmPhMgr.h"

#include <utility>

ZolObjectP<KytSmPhColumnList> KytSmPhColumnList::Create(const KytSmPhMgr& manager, std::wstring_view text,
                                                        std::wstring_view separators)
{
    const auto list = ZolMake<KytSmPhColumnList>(manager);
    ZolStringP name;
    const auto endName = [&] {
        if (!name.IsEmpty())
            list->Add(std::exchange(name, {}));
    };
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Inside quotes a doubled quote stands for one, so "x""y" is read as x"y. This test must
        // precede the next, which would end the name.
        if (quoted && text.substr(at).starts_with(L"\"\"")) {
            name += text[++at];
        } else if (text[at] == L'"') {
            quoted = !quoted;
            endName();
        } else if (!quoted && separators.find(text[at]) != separators.npos) {
            endName();
        } else {
            name += text[at];
        }
    }
    endName();
    return list;
}

ZolStringP KytSmPhColumnList::GetDbString(std::int32_t index) const
{
    return m_manager.FormatName(GetString(index));
}

ZolStringP KytSmPhColumnList::ToString(std::wstring_view separator) const
{
    // Space, comma and quote count even under another separator, since Create splits at the first
    // two by default.
    const ZolStringP special = ZolStringP(L" ,\"") + separator;
    return ZolStringP::Join(*this, separator, [&](const ZolStringP& name) {
        const bool plain = m_manager.IsColumnListUnquoted() && name.View().find_first_of(special) == name.npos;
        return plain ? name : QuoteIdentifier(name);
    });
}
