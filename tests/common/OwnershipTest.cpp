/*
 * Checks the shared base types: the reference-counting holder, the named collection and the
 * exception with its chain of causes. Small dictionary elements serve as the counted objects and
 * as the named items. The collection test runs the same steps on a short and a longer list, so
 * that both ways of finding a name must agree.
 */
#include "api/KytException.h"
#include "common/ZolDictionary.h"
#include "support/Raises.h"

#include <algorithm>

namespace {

ZolObjectP<ZolDictionaryElement> Named(std::wstring_view name)
{
    return ZolDictionaryElement::Create(name, L"");
}

}  // namespace

TEST(Holder, KeepsOneReferenceAndRefusesToDereferenceNothing)
{
    const auto first = Named(L"a");
    ZolObjectP<ZolIDisposable> second = first;
    // The holder is assigned from a cast of itself, and the count must still be two: one for each
    // holder.
    second = ZolCast<ZolDictionaryElement>(second);
    EXPECT_EQ(first->GetRefCount(), 2);
    // An element is not a dictionary, so the cast gives null and the assignment releases the
    // second reference.
    second = ZolCast<ZolDictionary>(second);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_RAISES(*second, ZolException, L"ZOL_2_BADPARAMETER");
}

TEST(Holder, OfAPartKeepsTheWholeAlive)
{
    auto whole = ZolDictionary::Create();
    whole->Add(Named(L"part"));
    whole->Add(Named(L"sibling"));
    const ZolDictionaryElement* sibling = whole->PeekItemAt(1);

    // This holder points at the element but keeps the dictionary, which is why the bare sibling
    // pointer stays valid too.
    const ZolObjectP<ZolDictionaryElement> part(whole, whole->PeekItemAt(0));
    whole = nullptr;
    EXPECT_EQ(part->GetName(), L"part");
    EXPECT_EQ(sibling->GetName(), L"sibling");
}

TEST(NamedCollection, BehavesAlikeScannedAndIndexed)
{
    for (const int fillers : {0, 60}) {
        const auto list = ZolDictionary::Create(/*caseSensitive=*/false);
        for (int filler = 0; filler < fillers; ++filler)
            list->Add(Named(ZolStringP::FromNumber(filler)));

        // The position equals the number of fillers, 0 or 60.
        const std::int32_t at = list->Add(Named(L"Road"));
        EXPECT_RAISES(list->Add(Named(L"ROAD")), ZolException, L"Item 'ROAD' is already in the collection.");
        // An item may replace one of the same name; only a second item of that name is a
        // duplicate.
        list->SetItem(at, Named(L"ROAD"));
        EXPECT_EQ(list->GetItem(L"road")->GetName(), L"ROAD");

        list->Insert(0, Named(L"Rail"));
        EXPECT_EQ(list->IndexOf(L"road"), at + 1);
        // The list now holds at + 2 items, so at + 3 lies one beyond the end.
        EXPECT_RAISES(list->Insert(at + 3, Named(L"x")), ZolException, L"ZOL_5_INDEXOUTOFBOUNDS");
        // Removal goes by the object, not its name: another item called Rail is not found.
        EXPECT_RAISES(list->Remove(Named(L"Rail").Peek()), ZolException, L"ZOL_6_OBJECTNOTFOUND");

        list->Remove(list->PeekItem(L"road"));
        EXPECT_RAISES(list->GetItem(L"road"), ZolException, L"ZOL_38_ITEMNOTFOUND");
        EXPECT_TRUE(list->Contains(L"RAIL"));
        list->Clear();
        EXPECT_FALSE(list->Contains(L"RAIL"));
    }
}

TEST(Exception, ACauseKeepsItsOwnType)
{
    // The reference hides the type, so the copy kept as the cause must preserve it for Raise to
    // throw the right class.
    const ZolException& cause = KytSchemaException::Create(L"東京");
    const auto error = KytCommandException::Create(L"failed", cause);
    EXPECT_THROW(error.GetCause()->Raise(), KytSchemaException);
    EXPECT_STREQ(error.PeekCause()->what(), "東京");
    EXPECT_EQ(error.GetFullMessage(), L"failed\n  caused by: 東京");
    // A wrapper that only repeats its cause's text adds no line to the full message.
    EXPECT_EQ(KytSchemaException::Create(L"failed", error).GetFullMessage(), error.GetFullMessage());
}

TEST(Exception, AFullMessageWritesTenCausesAndCountsTheRest)
{
    for (const int causes : {10, 11, 25}) {
        SCOPED_TRACE(causes);
        ZolExceptionP chain;
        // Built from the innermost cause outwards, so e0 ends up outermost. With 25 causes, e1 to
        // e10 are written and 15 are counted.
        for (int cause = causes; cause >= 0; --cause)
            chain = ZolException::Create(ZolStringP::Format(L"e%d", cause), chain).Clone();
        ZolStringP expected = L"e0";
        for (int cause = 1; cause <= std::min(causes, 10); ++cause)
            expected += ZolStringP::Format(L"\n  caused by: e%d", cause);
        if (causes > 10)
            expected += ZolStringP::Format(L"\n  \u2026 and %d more causes", causes - 10);
        EXPECT_EQ(chain->GetFullMessage(), expected);
    }
}
