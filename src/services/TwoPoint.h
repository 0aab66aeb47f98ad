#pragma once
#include <cstdint>
#include "EngineExport.h"
#include "framework/DesignLimits.h"
#include "framework/Geometry.h"
#include "framework/Object.h"

// A line segment on the diagram.
class QUORENGINE_API C2Point : public CObject {
    QUOR_DECLARE_SERIAL(C2Point)
public:
    C2Point() = default;
    C2Point(int ax1, int ay1, int ax2, int ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}
    C2Point(const C2Point& o) : CObject(), x1(o.x1), y1(o.y1), x2(o.x2), y2(o.y2) {}
    C2Point& operator=(const C2Point& o)
    {
        x1 = o.x1; y1 = o.y1; x2 = o.x2; y2 = o.y2;
        return *this;
    }
    ~C2Point() override;
    void Serialize(CArchive& ar) override;
    // The reader's bounds of the points, kept by a save too.
    void CheckPoints(const CArchive& ar) const;

    CPoint Start() const { return {x1, y1}; }
    CPoint End() const { return {x2, y2}; }
    // A segment placed on the diagram keeps its points within what the
    // project reader takes: every pipe made or moved is set through here.
    void Set(int ax1, int ay1, int ax2, int ay2)
    {
        x1 = Held(ax1);
        y1 = Held(ay1);
        x2 = Held(ax2);
        y2 = Held(ay2);
    }
    bool operator==(const C2Point& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }

    static constexpr std::int32_t Held(std::int64_t v)
    {
        return field_limits::ClampedCoordinate(v, field_limits::kMaxDiagramCoordinate);
    }

    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};
