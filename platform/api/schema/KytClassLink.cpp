#include "api/schema/KytClassLink.h"

#include "api/schema/KytClassDefinition.h"

ZolObjectP<KytClassDefinition> KytClassLink::Get() const
{
    return static_cast<KytClassDefinition*>(m_target.lock().get());
}

void KytClassLink::Set(const ZolObjectP<KytClassDefinition>& target)
{
    m_target = target ? target->GetWeak() : KytSchemaElement::WeakElement();
    m_kept = target.Peek();
}

void KytClassLink::BreakCircles(KytClassDefinition& start)
{
    Visits visits;
    BreakCircles(start, visits);
}

void KytClassLink::BreakCircles(KytClassDefinition& from, Visits& visits)
{
    visits[&from] = Visit::Open;
    for (KytClassLink* link : from.GetClassLinks()) {
        if (!link->m_kept)
            continue;
        const auto visit = visits.find(link->m_kept.Peek());
        if (visit == visits.end())
            BreakCircles(*link->m_kept, visits);
        else if (visit->second == Visit::Open)
            link->m_kept = nullptr;
    }
    visits[&from] = Visit::Done;
}
