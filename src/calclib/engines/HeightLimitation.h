#pragma once
// The height check of one refrigerant system: the heights the user entered
// against the limits of the outdoor model, as ten pass/fail flags.
#include <cstdint>

#include "calclib/interface/CorvalisLists.h"
#include "framework/Types.h"

class CDevice;
class CHeightCondition;

class CHeightLimitCheck {
public:
    CHeightLimitCheck(CDevice* outdoor, CHeightCondition* heights, BYTE* flags, const CSeriesMixedSpecList* seriesMix);
    CHeightLimitCheck(const CHeightLimitCheck&) = delete;
    CHeightLimitCheck& operator=(const CHeightLimitCheck&) = delete;

    // 0 every flag kept, 1 a flag cleared, 2 no outdoor record or attribute.
    int Check();

private:
    double F(double d) const;
    double FA(double d) const;
    // The standard/extended test of v with the up (flags 1, 7) or down (2, 8) limits.
    void StandardExtended(double v, double standard, double extended, int flag, int rangeFlag);
    void Clear(int flag) { m_flags[flag] = 0; }

    CDevice* m_outdoor;
    CHeightCondition* m_heights;
    BYTE* m_flags;
    const CSeriesMixedSpecList* m_seriesMix;
    std::uint8_t m_american = 0;
};
