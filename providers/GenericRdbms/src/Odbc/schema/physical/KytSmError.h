#pragma once

#include "common/ZolException.h"
#include "schema/physical/KytSmCollection.h"

#include <iosfwd>

enum class KytSmErrorType {
    FinalizeLoop = 0,
    BaseClassLoop = 1,
    BaseClassNotFound = 2,
    ColumnMissing = 3,
    NotChained = 6,  ///< never raised
    Autogeneration = 7,
    Other = 9,
};

/// A problem that was recorded on an element, to be raised later with the others.
class KytSmError : public KytSmDisposable {
public:
    KytSmError(KytSmErrorType type, const ZolException& exception) : m_type(type), m_exception(exception.Clone()) {}

    KytSmErrorType GetErrorType() const noexcept { return m_type; }
    const ZolException& GetException() const noexcept { return *m_exception; }

    /// A KytAutogenerationException or KytSchemaException with this error's message and the given cause.
    ZolExceptionP CreateException(ZolExceptionP cause) const;
    void XmlSerialize(std::ostream& out, bool ref) const;

private:
    KytSmErrorType m_type;
    ZolExceptionP m_exception;
};

/// Raises the errors that ChainErrors has linked, the last found outermost. Up to kErrorsShown of them are raised as
/// they are linked. More are raised as one exception of the outermost's type, which counts them and gives the first
/// kErrorsShown found whole; its cause is the whole chain.
[[noreturn]] void RaiseCollectedErrors(const ZolException& errors);
inline constexpr int kErrorsShown = 10;

class KytSmErrorCollection : public KytSmCollection<KytSmError> {
public:
    std::int32_t AddError(KytSmErrorType type, const ZolException& exception)
    {
        return Add(ZolMake<KytSmError>(type, exception));
    }
    /// The first error of that kind; empty when there is none.
    ZolObjectP<KytSmError> FindItemByType(KytSmErrorType type) const;
};
