#pragma once

// An association is written through values named "Association.Identity". They go either into properties of the class
// itself, its reverse identity, or, when the association names none, into join columns that no property has.

#include "edit/KytRdbmsPvcBind.h"

class KytSmLpAssociationPropertyDefinition;

/// Gives each reverse identity property the association's value. Raises when both are set and differ.
void CarryAssociationValues(const KytSmLpAssociationPropertyDefinition& association,
                            KytPropertyValueCollection& values);

/// Raises when every object must have an associated one and the values name none.
void CheckAssociationRequired(const KytSmLpAssociationPropertyDefinition& association,
                              const KytPropertyValueCollection& values);

/// Appends the join columns that no property has: all of them or, with `onlyGiven`, those that have a value.
void BindAssociationColumns(KytRdbmsConnection& connection, const KytSmLpAssociationPropertyDefinition& association,
                            const KytPropertyValueCollection& values, KytRdbmsPvcBinds& binds, bool onlyGiven = false);
