/*
 * Defines the messages that the physical layer raises for things a database kind cannot do, each
 * as a number with a text whose numbered placeholders the raising code fills in order.
 */
#pragma once

#include "schema/physical/SmMessages.h"

namespace SmMessage {

inline constexpr auto ScriptFolderUnknown =
    Entry(2900, L"", L"Cannot run '%1$ls': the folder of the metaschema scripts is not known.");
inline constexpr auto StoresUnsupported =
    Entry(2901, L"", L"Cannot create or destroy data store '%1$ls': this kind of database has no data stores.");
inline constexpr auto SpatialIndexUnsupported = Entry(2902, L"", L"Table '%1$ls' cannot have a spatial index.");
inline constexpr auto ViewOfOtherDatabase =
    Entry(2903, L"", L"View '%1$ls' cannot read from the other database '%2$ls'.");
// Unlike the others, this text has no placeholder and so takes no arguments.
inline constexpr auto SchemasNotStored =
    Entry(2905, L"",
          L"Cannot apply a schema: this kind of database has no data stores, and schemas are stored only in one that "
          L"the provider has created.");

}  // namespace SmMessage
