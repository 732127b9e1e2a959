// The problems that a logical class records about itself. None is raised until the errors are chained.

#include "schema/logical/classes/KytSmLpClassDefinition.h"
#include "schema/logical/classes/KytSmLpClassMessages.h"
#include "schema/logical/classes/KytSmLpTypeMappers.h"
#include "schema/physical/KytSmPhMgr.h"

namespace {

// Words each kind of problem a class can have and adds it to that class's own error list through
// AddError, so the caller carries on after reporting. The callers decide whether a problem exists;
// nothing here tests for it. Messages about the class or its table name the class by its qualified
// name, while those about a column name the property through NameOf. Two kinds also carry an error
// type, by which they can be found in the list later. The order of the arguments differs from
// message to message, so it has to stay in step with the message it belongs to.
ZolStringP NameOf(const KytSmLpPropertyDefinition* property)
{
    // A column can be checked without a property, so null is legal and gives a fixed text instead
    // of a name.
    return property ? property->GetQName() : L"{none}";
}

}  // namespace

// The error type matters here: ResolveBaseClass looks for it on a base class that is already
// finalised, and then refuses to inherit from that class.
void KytSmLpClassDefinition::ReportBaseClassLoopError(const KytSmLpClassDefinition& base) const
{
    AddError(Message(SmMessage::BaseClassLoop, base.GetQName(), GetQName()), KytSmErrorType::BaseClassLoop);
}

// There is no class object to ask for its name, so the message shows the name as the class stores
// it.
void KytSmLpClassDefinition::ReportBaseClassNotFoundError() const
{
    AddError(Message(SmMessage::BaseClassNotFound, m_baseClassName, GetQName()), KytSmErrorType::BaseClassNotFound);
}

void KytSmLpClassDefinition::ReportBaseClassDeletedError(const KytSmLpClassDefinition& base) const
{
    AddError(Message(SmMessage::BaseClassDeleted, base.GetQName(), GetQName()));
}

// The class comes before its base here, the reverse of the loop and deletion messages.
void KytSmLpClassDefinition::ReportBaseClassTypeError(const KytSmLpClassDefinition& base) const
{
    AddError(Message(SmMessage::BaseClassOfOtherType, GetQName(), base.GetQName()));
}

void KytSmLpClassDefinition::ReportHostBaseClassError(std::wstring_view baseName) const
{
    AddError(Message(SmMessage::BaseClassWithoutSchema, baseName, GetQName()));
}

void KytSmLpClassDefinition::ReportClassTypeChangeError(KytClassType wanted) const
{
    AddError(Message(SmMessage::ClassTypeChange, GetQName(), KytSmLpClassTypeMapper::Type2String(GetClassType()),
                     KytSmLpClassTypeMapper::Type2String(wanted)));
}

// Must run while m_baseClassName still holds the present name, as the message sets it beside the
// wanted one.
void KytSmLpClassDefinition::ReportBaseClassChangeError(std::wstring_view wanted) const
{
    AddError(Message(SmMessage::BaseClassChange, GetQName(), m_baseClassName, wanted));
}

void KytSmLpClassDefinition::ReportAbstractChangeError() const
{
    // The present flag selects the message, so this must run before m_abstract changes. A class
    // that is abstract now can only be asked to become concrete, hence MadeConcrete for true.
    AddError(Message(m_abstract ? SmMessage::MadeConcrete : SmMessage::MadeAbstract, GetQName()));
}

void KytSmLpClassDefinition::ReportPropertyExistsError(std::wstring_view name) const
{
    AddError(Message(SmMessage::PropertyExists, name, GetQName()));
}

void KytSmLpClassDefinition::ReportPropertyMissingError(std::wstring_view name) const
{
    AddError(Message(SmMessage::PropertyToModifyNotFound, GetQName(), name));
}

void KytSmLpClassDefinition::ReportGeometryPropertyError(std::wstring_view name) const
{
    AddError(Message(SmMessage::GeometryInPlainClass, name, GetQName()));
}

// Both arguments are whole identities, the property names joined by ", " as CheckIdentity builds
// them. This one is for a class with a base class; the next is for a class without.
void KytSmLpClassDefinition::ReportIdentityChangeError(std::wstring_view wanted, std::wstring_view resolved) const
{
    AddError(Message(SmMessage::InheritedIdentityChange, GetQName(), wanted, resolved));
}

void KytSmLpClassDefinition::ReportRootIdentityChangeError(std::wstring_view wanted, std::wstring_view resolved) const
{
    AddError(Message(SmMessage::IdentityChange, GetQName(), wanted, resolved));
}

void KytSmLpClassDefinition::ReportNullableIdentityError(const KytSmLpPropertyDefinition& property) const
{
    AddError(Message(SmMessage::NullableIdentity, property.GetQName()));
}

void KytSmLpClassDefinition::ReportReadOnlyIdentityError(const KytSmLpPropertyDefinition& property) const
{
    AddError(Message(SmMessage::ReadOnlyIdentity, property.GetQName()));
}

// The reason is the text of the exception that CheckFeatId caught, so the cause is kept in the
// recorded error.
void KytSmLpClassDefinition::ReportFeatIdError(std::wstring_view reason) const
{
    AddError(Message(SmMessage::FeatIdNotFound, GetQName(), reason));
}

void KytSmLpClassDefinition::ReportInvalidDbObjectNameError(std::wstring_view name) const
{
    AddError(Message(SmMessage::InvalidTableName, GetQName(), name));
}

void KytSmLpClassDefinition::ReportDbObjectNameLengthError(std::wstring_view name, std::int32_t maximum) const
{
    AddError(Message(SmMessage::TableNameTooLong, GetQName(), maximum, name));
}

void KytSmLpClassDefinition::ReportReservedDbObjectNameError(std::wstring_view name) const
{
    AddError(Message(SmMessage::ReservedTableName, GetQName(), name));
}

void KytSmLpClassDefinition::ReportInvalidColumnNameError(const KytSmLpPropertyDefinition* property,
                                                          std::wstring_view name) const
{
    AddError(Message(SmMessage::InvalidColumnName, NameOf(property), name));
}

void KytSmLpClassDefinition::ReportColumnNameLengthError(const KytSmLpPropertyDefinition* property,
                                                         std::wstring_view name) const
{
    // The limit is read from the physical schema here, while the message for table names gets it
    // from the caller.
    AddError(Message(SmMessage::ColumnNameTooLong, NameOf(property), PeekPhysicalSchema().GetDbNameMaxLen(), name));
}

void KytSmLpClassDefinition::ReportReservedColumnNameError(const KytSmLpPropertyDefinition* property,
                                                           std::wstring_view name) const
{
    AddError(Message(SmMessage::ReservedColumnName, NameOf(property), name));
}

void KytSmLpClassDefinition::ReportColumnNameUsedError(const KytSmLpPropertyDefinition* property,
                                                       std::wstring_view columnName) const
{
    AddError(Message(SmMessage::ColumnNameUsed, columnName, NameOf(property)));
}

// m_table.name must still be the present table, since the message shows it beside the refused one.
void KytSmLpClassDefinition::ReportNameChangeError(std::wstring_view tableName)
{
    AddError(Message(SmMessage::TableChange, GetQName(), m_table.name, tableName));
}
