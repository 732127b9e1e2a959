/*
 * Builds the standard set of expression functions, with a fresh collection and fresh definitions
 * for each call, so a caller that alters its result does not affect another's.
 */
#include "api/connection/KytCapabilities.h"

#include <utility>

ZolObjectP<KytFunctionDefinitionCollection> KytIExpressionCapabilities::GetWellKnownFunctions()
{
    using enum KytDataType;
    // Names the third member of Signature. Entries that leave it out, such as Ceil, keep the
    // default of false.
    constexpr bool kAggregate = true;

    auto functions = KytFunctionDefinitionCollection::Create(/*caseSensitive=*/false);
    // The signature comes by value so that the braced lists below can build it, and its argument
    // vector is then moved on.
    const auto add = [&](std::wstring_view name, std::wstring_view what, KytFunctionDefinition::Signature signature) {
        functions->Add(KytFunctionDefinition::Create(name, what, std::move(signature)));
    };
    add(L"Avg", L"The mean of the values", {Double, {Double}, kAggregate});
    add(L"Ceil", L"The smallest whole number that is not below the value", {Double, {Double}});
    add(L"Concat", L"The first text followed by the second", {String, {String, String}});
    // Unlike the other aggregates, its result type differs from its argument type: Double in,
    // Int64 out.
    add(L"Count", L"The number of values that are not null", {Int64, {Double}, kAggregate});
    add(L"Floor", L"The largest whole number that is not above the value", {Double, {Double}});
    add(L"Lower", L"The text in lower case", {String, {String}});
    add(L"Max", L"The largest of the values", {Double, {Double}, kAggregate});
    add(L"Min", L"The smallest of the values", {Double, {Double}, kAggregate});
    add(L"Sum", L"The sum of the values", {Double, {Double}, kAggregate});
    add(L"Upper", L"The text in upper case", {String, {String}});
    return functions;
}
