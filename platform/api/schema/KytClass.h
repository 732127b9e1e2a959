/*
 * Adds to the general class definition only a fixed class type and Create, which outside code
 * needs because the constructor is not public.
 */
#pragma once

#include "api/schema/KytClassDefinition.h"

/// A class whose objects have no geometry.
class KytClass : public KytClassDefinition {
public:
    static ZolObjectP<KytClass> Create(std::wstring_view name, std::wstring_view description = {})
    {
        return ZolAdopt(new KytClass(name, description));
    }

    KytClassType GetClassType() const override { return KytClassType::Class; }

private:
    using KytClassDefinition::KytClassDefinition;
};
