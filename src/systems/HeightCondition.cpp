/*
 * Writes and reads the five heights in one fixed order behind an int32.
 */
#include "systems/HeightCondition.h"
#include "framework/Archive.h"

QUOR_IMPLEMENT_SERIAL(CHeightCondition, CObject, 1)

CHeightCondition::~CHeightCondition() = default;

void CHeightCondition::Serialize(CArchive& ar)
{
    // Heights are typed like lengths: from 0 up, a save as the reader.
    auto check = [this, &ar] {
        for (const double h : {m_outdoor, m_indoorHighest, m_indoorLowest, m_controllerMain, m_controllerSub})
            ar.CheckLength(h, "height");
    };
    if (ar.IsStoring()) {
        // The test runs before the first write when storing, but on loading it has to wait until
        // the heights have been read.
        check();
        ar << std::int32_t(1) << m_outdoor << m_indoorHighest << m_indoorLowest << m_controllerMain << m_controllerSub;
    } else {
        std::int32_t version = 0;
        ar >> version >> m_outdoor >> m_indoorHighest >> m_indoorLowest >> m_controllerMain >> m_controllerSub;
        check();
    }
}
