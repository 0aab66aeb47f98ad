#pragma once
#include "app/ui/InitListCtrl.h"

class CAcDrawingPages;
class CProject;
class QComboBox;

// The systems of a control system with their page feeds: a checked row ends
// its page. The last system row and the row of the ventilation units without
// system always end their pages; neither mouse nor keyboard unchecks them.
class QUORGUI_API CAcPageSettingLstCtrl : public CInitListCtrl {
    Q_OBJECT
public:
    enum { kColumnName = 0, kColumnFeed = 1, kColumnPage = 2 };

    explicit CAcPageSettingLstCtrl(QWidget* parent = nullptr);

    void Init(CProject* project, QComboBox* pageCombo);
    void Fill(CProject* project);
    void Clear();
    void CollectPages(CAcDrawingPages& pages) const;
    void CheckAll();
    void UncheckAllButLast();
    bool HasVentilationRow() const { return m_hasVentilationRow; }
    int GetSystemRowCount() const { return m_systemRows; }
    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);

private:
    void Renumber();
    void RebuildCombo();
    QComboBox* m_combo = nullptr;
    int m_systemRows = 0;
    bool m_hasVentilationRow = false;
    bool m_filling = false;
};
