#pragma once

class CDevice;

// The reducer ("ikei") pipe check: when an installation's pipes are reused
// with a new outdoor model, every pipe of the outdoor unit, joints, headers
// and indoor units is judged against the reducer chart and marked in its
// device's attribute. A working object of one call.
class CIkeiPipeCheck {
public:
    CIkeiPipeCheck() = default;
    ~CIkeiPipeCheck() = default;
    CIkeiPipeCheck(const CIkeiPipeCheck&) = delete;
    CIkeiPipeCheck& operator=(const CIkeiPipeCheck&) = delete;

    // 1 when the system passes or has no chart, 0 when a pipe fails or outdoor is null.
    int Check(CDevice* outdoor);
    // Judges a subtree; 1 when no pipe of it fails.
    int CompareWithChart(CDevice* device, int depth = 0);
    // Clears both marks of every device of the subtree.
    void ClearMarks(CDevice* device, int depth = 0);
    // Adds the capacity codes of the subtree's indoor units; false for a null device.
    bool SumIndoorCodes(CDevice* device, int& sum, int depth = 0);

    // Mark values written into the attribute per chart judgement.
    static int MarkFor(int judgement, double chartValue, double liquidCharge, double equivalentLength);
    static bool MarkFails(int mark) { return mark == 17 || mark == 9 || mark == 33; }

private:
    double m_liquidCharge = 0.0;
    CDevice* m_outdoor = nullptr;
    int m_outdoorCode = 0;
};
