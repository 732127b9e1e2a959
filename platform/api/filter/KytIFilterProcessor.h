/*
 * Declares one pure operation per kind of filter, so a concrete processor has to handle each kind
 * before it can be instantiated. The filters are taken by reference, so forward declarations are
 * enough here.
 */
#pragma once

class KytBinaryLogicalOperator;
class KytComparisonCondition;
class KytDistanceCondition;
class KytInCondition;
class KytNullCondition;
class KytSpatialCondition;
class KytUnaryLogicalOperator;

/// A visitor of filters: KytFilter::Process calls the operation for the filter's own kind.
class KytIFilterProcessor {
public:
    virtual void ProcessBinaryLogicalOperator(const KytBinaryLogicalOperator& filter) = 0;
    virtual void ProcessUnaryLogicalOperator(const KytUnaryLogicalOperator& filter) = 0;
    virtual void ProcessComparisonCondition(const KytComparisonCondition& condition) = 0;
    virtual void ProcessInCondition(const KytInCondition& condition) = 0;
    virtual void ProcessNullCondition(const KytNullCondition& condition) = 0;
    virtual void ProcessSpatialCondition(const KytSpatialCondition& condition) = 0;
    virtual void ProcessDistanceCondition(const KytDistanceCondition& condition) = 0;

protected:
    // Protected and not virtual: nobody can delete a processor through this interface.
    ~KytIFilterProcessor() = default;
};
