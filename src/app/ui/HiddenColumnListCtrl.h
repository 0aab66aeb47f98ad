#pragma once
#include <QList>
#include "GuiExport.h"
#include "app/ui/InitListCtrl.h"

// A marker list whose protected columns the user cannot resize, so a column
// kept at width 0 for data stays out of sight.
class QUORGUI_API CHiddenColumnListCtrl : public CInitListCtrl {
    Q_OBJECT
public:
    explicit CHiddenColumnListCtrl(QWidget* parent = nullptr);

    // Protects the column (once; columns added later are protected too).
    void AddHiddenColumn(int column);
    // 1 when resizing the column is refused, else 0.
    int OnBeginTrack(int column) const;
    const QList<int>& HiddenColumns() const { return m_hidden; }

private:
    void ApplyResizeModes();

    QList<int> m_hidden;
};
