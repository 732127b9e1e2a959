#pragma once

#include "common/ZolStringP.h"

#include <map>

class KytFilter;
class KytIdentifier;

/// For as long as it lives, a filter on a scoped class speaks from the class at the scope's head: with the class
/// "Parcel.Owner", the identifier Name reads Owner.Name. Afterwards the filter is exactly as it was.
class QualifiedFilter {
public:
    /// Changes nothing without a filter or a scope. The filter must outlive this object.
    QualifiedFilter(const KytIdentifier& className, const KytFilter* filter);
    QualifiedFilter(const QualifiedFilter&) = delete;
    ~QualifiedFilter();

private:
    std::map<KytIdentifier*, ZolStringP> m_originalTexts;
};
