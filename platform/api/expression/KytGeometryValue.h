/*
 * Holds a literal geometry as bytes. The text overload of Create builds a geometry, the geometry
 * overload turns that into bytes, and both end in the overload that takes bytes, where no argument
 * means the null. Bytes given directly are kept without a look at their form.
 */
#pragma once

#include "api/expression/KytExpression.h"
#include "common/ZolArray.h"
#include "geometry/ZolGeometryFactory.h"

#include <utility>

/// A literal geometry in its byte-array form, or null.
class KytGeometryValue final : public KytValueExpression {
public:
    ~KytGeometryValue() override;

    explicit KytGeometryValue(ZolObjectP<ZolByteArray> bytes) : m_bytes(std::move(bytes)) {}

    static ZolObjectP<KytGeometryValue> Create(ZolObjectP<ZolByteArray> bytes = {})
    {
        return ZolMake<KytGeometryValue>(std::move(bytes));
    }

    static ZolObjectP<KytGeometryValue> Create(const ZolGeometry& geometry)
    {
        return Create(ZolGeometryFactory::GetInstance()->GetBytes(geometry));
    }

    /// From text such as "POINT (10.75 59.91)".
    static ZolObjectP<KytGeometryValue> Create(std::wstring_view text)
    {
        // The dereference picks the geometry overload; the geometry itself is needed only until
        // its bytes are made.
        return Create(*ZolGeometryFactory::GetInstance()->CreateGeometryFromText(text));
    }

    bool IsNull() const { return !m_bytes; }
    /// Empty for the null.
    ZolObjectP<ZolByteArray> GetGeometry() const { return m_bytes; }
    void SetGeometry(ZolObjectP<ZolByteArray> bytes) { m_bytes = std::move(bytes); }

    void Process(KytIExpressionProcessor& processor) const override { processor.ProcessGeometryValue(*this); }

private:
    ZolObjectP<ZolByteArray> m_bytes;
};
