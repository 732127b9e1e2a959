/*
 * Turns SpatialContext sections into definitions and back again. Reading picks the sections out of
 * the document, converts them one at a time, admits only the listed attributes and child elements,
 * and raises on a repeated name. Writing uses the same two tables, kExtentTypes and kBounds, so
 * the words and attribute names of both directions stay in step.
 */
#include "api/xml/KytSpatialContextDefinition.h"

#include "api/xml/KytXmlDocument.h"
#include "api/xml/KytXmlMessages.h"
#include "common/xml/ZolXmlWriter.h"

namespace {

using Definition = KytSpatialContextDefinition;

constexpr std::wstring_view kExtent = L"Extent";
constexpr std::wstring_view kWkt = L"Wkt";

// Static has to stay first: WriteXml passes the first entry's word as the default of extentType.
constexpr ZolXmlWord<KytSpatialContextExtentType> kExtentTypes[]{
    {KytSpatialContextExtentType::Static, L"static"},
    {KytSpatialContextExtentType::Dynamic, L"dynamic"},
};

// Ties each attribute name to its member, so that one loop reads the bounds and one writes them.
constexpr std::pair<std::wstring_view, double Definition::Extent::*> kBounds[]{
    {L"minX", &Definition::Extent::minX},
    {L"minY", &Definition::Extent::minY},
    {L"maxX", &Definition::Extent::maxX},
    {L"maxY", &Definition::Extent::maxY},
};

Definition ReadDefinition(const ZolXmlElement& element)
{
    const ZolXmlAttributeCollection& attributes = element.attributes;
    attributes.AllowOnly({L"name", L"description", L"coordinateSystem", L"extentType", L"xyTolerance", L"zTolerance"});

    Definition context;
    context.name = attributes.GetRequired(L"name");
    context.description = attributes.GetString(L"description");
    context.coordinateSystem = attributes.GetString(L"coordinateSystem");
    context.extentType = attributes.GetEnum(L"extentType", kExtentTypes);
    // The fallback is the member's initial value, kDefaultTolerance, which WriteXml also gives as
    // the default.
    context.xyTolerance = attributes.GetDouble(L"xyTolerance", context.xyTolerance);
    context.zTolerance = attributes.GetDouble(L"zTolerance", context.zTolerance);

    // Both child elements are optional: without Extent the bounds keep their initial values, and a
    // later Wkt or Extent overwrites an earlier one.
    for (const ZolXmlElement& child : element.children) {
        if (child.name == kWkt) {
            context.coordinateSystemWkt = ZolStringUtility::Trim(child.text);
        } else if (child.name == kExtent) {
            child.attributes.AllowOnly({L"minX", L"minY", L"maxX", L"maxY"});
            for (const auto& [name, bound] : kBounds)
                context.extent.*bound = child.attributes.GetDouble(name);
        } else {
            child.Refuse();
        }
    }
    return context;
}

}  // namespace

std::vector<Definition> KytSpatialContextDefinition::ReadXml(const ZolXmlReader& reader)
{
    std::vector<Definition> contexts;
    for (const ZolXmlElement* element : KytXmlDocument::FindSections(reader, KytXmlDocument::kSpatialContext)) {
        Definition context = ReadDefinition(*element);
        // Compares with the contexts accepted so far, so the error is raised at the second element
        // of a name, not at the first.
        if (std::ranges::find(contexts, context.name, &Definition::name) != contexts.end())
            element->Fail(Message(KytMessage::XmlNameTaken, context.name));
        contexts.push_back(std::move(context));
    }
    return contexts;
}

void KytSpatialContextDefinition::WriteXml(ZolXmlWriter& writer) const
{
    writer.WriteStartElement(KytXmlDocument::kSpatialContext);
    writer.WriteAttribute(L"name", name);
    writer.WriteOptionalAttribute(L"description", description);
    writer.WriteOptionalAttribute(L"coordinateSystem", coordinateSystem);
    writer.WriteOptionalAttribute(L"extentType", ZolXmlWordFor(extentType, kExtentTypes), kExtentTypes[0].text);
    writer.WriteOptionalAttribute(L"xyTolerance", xyTolerance, kDefaultTolerance);
    writer.WriteOptionalAttribute(L"zTolerance", zTolerance, kDefaultTolerance);
    if (!coordinateSystemWkt.IsEmpty())
        writer.WriteElement(kWkt, [&] { writer.WriteCharacters(coordinateSystemWkt); });
    // Written without a condition, even for the default bounds.
    writer.WriteElement(kExtent, [&] {
        for (const auto& [attribute, bound] : kBounds)
            writer.WriteAttribute(attribute, ZolStringP::FromNumber(extent.*bound));
    });
    writer.WriteEndElement();
}
