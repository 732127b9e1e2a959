/*
 * Gives out the manager that the constructor stored or inherited.
 */
#include "schema/physical/KytSmPhSchemaElement.h"

#include "schema/physical/KytSmPhMgr.h"

ZolObjectP<KytSmPhMgr> KytSmPhSchemaElement::GetManager() const
{
    return m_manager;
}
