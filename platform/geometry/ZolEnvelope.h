#pragma once

#include <cmath>
#include <limits>

/// What stands for an ordinate that is not there.
inline constexpr double kZolNoOrdinate = std::numeric_limits<double>::quiet_NaN();

/// A place: `{10.75, 59.91}`, or with its elevation `{10.75, 59.91, 23}`.
struct ZolPosition {
    double x = kZolNoOrdinate;
    double y = kZolNoOrdinate;
    double z = kZolNoOrdinate;
};

/// The smallest box with sides along the axes that holds some positions. A bound that no position gave is NaN.
class ZolEnvelope {
public:
    ZolEnvelope() = default;

    /// From two opposite corners.
    ZolEnvelope(const ZolPosition& corner, const ZolPosition& opposite) : m_min(corner), m_max(corner)
    {
        Expand(opposite);
    }

    double GetMinX() const { return m_min.x; }
    double GetMinY() const { return m_min.y; }
    double GetMinZ() const { return m_min.z; }
    double GetMaxX() const { return m_max.x; }
    double GetMaxY() const { return m_max.y; }
    double GetMaxZ() const { return m_max.z; }
    bool IsEmpty() const { return std::isnan(m_min.x) || std::isnan(m_min.y); }

    void Expand(const ZolPosition& position)
    {
        m_min = {std::fmin(m_min.x, position.x), std::fmin(m_min.y, position.y), std::fmin(m_min.z, position.z)};
        m_max = {std::fmax(m_max.x, position.x), std::fmax(m_max.y, position.y), std::fmax(m_max.z, position.z)};
    }

private:
    ZolPosition m_min;
    ZolPosition m_max;
};
