#pragma once
#include <array>
#include <QString>
#include "EngineExport.h"
#include "framework/Types.h"
#include "systems/HeightCondition.h"

class CDevice;
class CSystem;

// Layouts of the height limitation check by series.
enum HeightLayoutKind : int {
    kHeightLayoutK = 0, kHeightLayoutQ3 = 1, kHeightLayoutN = 2, kHeightLayoutGuHu = 5, kHeightLayoutTu = 6,
    kHeightLayoutDlv = 7, kHeightLayoutPackaged = 8,
};

// What dialog 169 shows and does, apart from its widgets: the heights of one
// system, their entry and range tests, the row layout and the library check.
// The dialog runs with a pointer to this object as its data.
class QUORENGINE_API CHeightLimitationCheck {
public:
    static constexpr int kDialogId = 169;
    enum Field { kOutdoor = 0, kHighest = 1, kLowest = 2, kUpper = 3, kLower = 4, kFieldCount = 5 };
    // Which rows are shown and how they read.
    struct Layout {
        bool lowestRow = true;
        bool upperRow = false;
        bool lowerRow = false;
        bool notice = false;
        bool branchBoxLabels = false;     // rows read "Branch Box (Higher)/(Lower)"
        int shrinkRows = 0;               // rows the dialog loses at the bottom
    };

    CHeightLimitationCheck();

    void SetOutdoor(CDevice* root);
    void SetCondition(CHeightCondition* condition);
    // Reads the feet setting and formats the five texts; call before showing.
    void InitTexts();

    // The text an edit may hold: digits and one '.', at most three digits
    // before it and one after.
    static bool ValidateNumberText(const QString& text);
    // Leaving a field: stores its value; 0 after showing the limit message
    // when it is out of range (the dialog then gives the field the focus again).
    int LeaveField(int field);
    int IsWithinUnitLevels(double x) const;
    // 0, or the id of the message about the branch-box rows.
    int CheckBranchBoxLevels() const;
    // The Check button: the first message shown, in order, then the library check.
    int OnCheck();
    // The OK button: 1 when the heights were stored and the dialog may close.
    int OnOk();
    // Runs the library check and reports it; 1 when the check raised no limit message.
    int RunCheck();
    Layout ComputeLayout() const;

    int GetLayoutKind() const { return m_layoutKind; }
    int GetMainController() const { return m_mainController; }
    int GetSingleUnit() const { return m_singleUnit; }
    bool IsFeet() const { return m_feet; }
    const QString& GetText(int field) const { return m_texts[size_t(field)]; }
    void SetText(int field, const QString& text) { m_texts[size_t(field)] = text; }
    double GetValue(int field) const { return m_values[size_t(field)]; }
    QString HighestLabel() const;
    QString UnitLabel() const;
    QString NoticeText() const;
    bool NoticeApplies() const;
    const BYTE* LastResult() const { return m_result; }

private:
    double TextValue(int field) const;
    void FillCondition(CHeightCondition& target) const;
    bool BranchBoxRowsVisible() const;

    std::array<QString, kFieldCount> m_texts;
    std::array<double, kFieldCount> m_values{};
    std::array<double, kFieldCount> m_minimum{};
    std::array<double, kFieldCount> m_maximum{};
    int m_layoutKind = kHeightLayoutK;
    int m_mainController = 0;
    int m_singleUnit = 0;
    bool m_feet = false;
    CHeightCondition* m_condition = nullptr;   // the system's; not owned
    CDevice* m_root = nullptr;                 // not owned
    BYTE m_result[10] = {};
};
