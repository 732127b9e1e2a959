#pragma once

#include "api/schema/KytClassDefinition.h"
#include "query/readers/KytRdbmsFeatureReader.h"

/// The host's definition of the class that a reader reads, cut down to the selected properties and with the computed
/// ones added. Empty when the class is no longer in the schema.
ZolObjectP<KytClassDefinition> DescribeSelectedClass(const KytRdbmsReaderSource& source);
