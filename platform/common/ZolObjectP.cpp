/*
 * Deletes an object after its last release and raises the error for missing ones.
 */
#include "common/ZolObjectP.h"

#include "common/ZolException.h"

void ZolIDisposable::Dispose() const noexcept
{
    delete this;
}

void ZolThrowBadParameter()
{
    throw ZolException::Create(Message(CommonMessage::BadParameter));
}
