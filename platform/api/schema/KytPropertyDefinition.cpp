#include "api/schema/KytPropertyDefinition.h"

#include "api/schema/KytClassDefinition.h"

void KytPropertyDefinition::ChangeLink(KytClassLink& link, const ZolObjectP<KytClassDefinition>& target)
{
    if (target == link.Get())
        return;
    link.Set(target);
    MarkModified();
    // Starting from the property's own class loosens the way back to it rather than the new link.
    for (const auto& start : {ZolCast<KytClassDefinition>(GetParent()), target})
        if (start)
            KytClassLink::BreakCircles(*start);
}
