#pragma once
#include <QSplitter>
#include "GuiExport.h"

// Two side-by-side panes whose right one can be hidden and shown again with
// the left one's width restored. The user cannot drag the bars.
class QUORGUI_API CSplitterWndEx : public QSplitter {
    Q_OBJECT
public:
    explicit CSplitterWndEx(QWidget* parent = nullptr);

    // Hides the second column, remembering the first one's width.
    void HideColumn();
    // Shows the second column again with the first at its remembered
    // width; 0 when nothing was hidden (nothing changes then), else 1.
    int ShowColumn();
    bool IsColumnHidden() const { return m_hidden != 0; }
    int RememberedWidth() const { return m_width0; }

protected:
    QSplitterHandle* createHandle() override;
    void showEvent(QShowEvent* event) override;

private:
    int m_hidden = 0;
    int m_width0 = 0;
};
