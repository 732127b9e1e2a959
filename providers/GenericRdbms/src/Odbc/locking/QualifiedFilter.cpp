/*
 * Prefixes the identifiers of a filter in place and puts their texts back on destruction. The
 * constructor first collects every identifier it is to change, with its text, through a filter
 * processor, and only then writes to them. The map is thus both the work list and the undo record.
 */
#include "locking/QualifiedFilter.h"

#include "api/expression/KytIdentifier.h"
#include "api/filter/KytGeometricConditions.h"
#include "query/filter/KytRdbmsBaseFilterProcessor.h"

#include <ranges>

namespace {

/// Finds the identifiers to fix, each once even when a filter uses it twice.
class FixFilterIdentifiers final : public KytRdbmsBaseFilterProcessor {
public:
    explicit FixFilterIdentifiers(std::map<KytIdentifier*, ZolStringP>& texts) : m_texts(texts) {}

    void ProcessIdentifier(const KytIdentifier& identifier) override
    {
        m_texts.emplace(const_cast<KytIdentifier*>(&identifier), identifier.GetText());
    }

    // The condition names its property outside any expression, so the name is visited here to
    // reach ProcessIdentifier.
    void ProcessSpatialCondition(const KytSpatialCondition& condition) override
    {
        Visit(condition.GetPropertyName().Peek());
    }
    void ProcessDistanceCondition(const KytDistanceCondition& condition) override
    {
        Visit(condition.GetPropertyName().Peek());
    }

private:
    std::map<KytIdentifier*, ZolStringP>& m_texts;
};

}  // namespace

QualifiedFilter::QualifiedFilter(const KytIdentifier& className, const KytFilter* filter)
{
    if (!filter || className.GetScope().empty())
        return;
    filter->Process(*ZolMake<FixFilterIdentifiers>(m_originalTexts));

    // The scope's head is left out: for the class A.B.C the prefix is "B.C.", and Name becomes
    // B.C.Name.
    ZolStringP prefix;
    for (const ZolStringP& step : className.GetScope() | std::views::drop(1))
        prefix += step + L".";
    prefix += className.GetName() + L".";
    for (const auto& [identifier, text] : m_originalTexts)
        identifier->SetText(prefix + text);
}

QualifiedFilter::~QualifiedFilter()
{
    for (const auto& [identifier, text] : m_originalTexts)
        identifier->SetText(text);
}
