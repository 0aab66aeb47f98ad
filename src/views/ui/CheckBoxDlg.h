#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>
#include "app/ui/QuorDialog.h"

namespace Ui {
class CheckBoxDlg;
}

class CDesignCondition;
class CDeviceTotalStatus;
class CQuorProjectDoc;
class CRevision;
class CSystem;

// The "Check Box" tool window (228) beside the piping diagram: the current
// system's unit count and capacity against the outdoor unit's range, pipe
// lengths against their limits, correction factors, available capacity,
// water data, refrigerant charge and the design conditions. Every cell is
// "ctl<id>"; nothing is editable but the "PDF" button, which opens the unit
// data document of the user's sales area.
//
// The piping view owns it: it creates it with itself as parent, hands it the
// system's records whenever a system is attached (SetSystemData; nulls when
// there is none) and calls Update after every edit. Closing only hides it;
// onHidden tells the view, whose View menu toggle then shows it unchecked.
class QUORGUI_API CCheckBoxDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CCheckBoxDlg(QWidget* parent = nullptr);
    ~CCheckBoxDlg() override;

    void SetDocument(CQuorProjectDoc* doc) { m_doc = doc; }
    void SetSystemData(CDeviceTotalStatus* totals, CRevision* revision, CDesignCondition* condition);
    // Refills every cell from the records and the system (null: no current
    // system) and shows or hides the rows.
    void Update(CSystem* system);
    // Empties every value cell.
    void ClearTexts();
    // The placement stored under "checkboxplace"; false when none is. The
    // panel stores its placement when it goes, once it has been shown.
    bool RestorePlacement();
    void SavePlacement() const;
    // Puts the panel's frame at the point (kept on the screen) and takes it
    // as the panel's place, as a stored placement is.
    void PlaceFrameAt(QPoint frameTopLeft);
    // What a cell shows now: its text, its text colour (black, red or
    // blue) and whether its row is shown.
    QString CellText(int id) const;
    QColor CellColor(int id) const;
    bool IsRowShown(int id) const;
    // Opens the unit data document of the sales area; see GetUnitDataPdfFileName.
    void OnUnitDataPdf();

    // Runs when the panel hides itself (close button, Enter, Esc).
    std::function<void()> onHidden;

    // The unit data document of the current sales area named by "pdf.csv"
    // in the program folder; empty when the file or the area's line is
    // missing, or when the line's file name is not a plain name.
    static QString GetUnitDataPdfFileName();

public slots:
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The cell "ctl<id>", found by name once: every refresh sets some two
    // hundred cells, and each search by name walks all of the panel's widgets.
    QWidget* Cell(int id) const;
    void SetCell(int id, const QString& text);
    void SetColor(int id, const QColor& color);
    void ShowRow(int id, bool shown);
    void ShowCells(std::initializer_list<int> ids, bool shown);
    void ShowCell(int id, bool shown);
    void HideSelf();
    void FillCells(CSystem* system);
    // Sets the cell strings and colours a refresh collected, only where they differ.
    void ApplyCollected();

    std::unique_ptr<Ui::CheckBoxDlg> m_ui;
    CQuorProjectDoc* m_doc = nullptr;
    CDeviceTotalStatus* m_totals = nullptr;
    CRevision* m_revision = nullptr;
    CDesignCondition* m_condition = nullptr;
    bool m_conditionSection = true;
    bool m_rowsChanged = true;
    bool m_placed = false;
    // The panel's place (its client's top left: stored, default or where
    // the user or the main window last moved it) and where that put it.
    // Rows that come or go put it back at its place, moved only as far as
    // its new size needs to lie on the screen: grown at the place it was
    // lifted to, it ran past the screen's bottom edge, and lifted for rows
    // that went again it stayed away from where it was left.
    bool m_hasPlace = false;
    QPoint m_place;
    QPoint m_placedAt;
    mutable QHash<int, QPointer<QWidget>> m_cells;
    // While a refresh fills the cells, what each cell is to show: a label
    // given a new text or palette lays the panel out again, and most cells
    // show what they showed before the edit.
    bool m_collecting = false;
    QHash<int, QString> m_texts;
    QHash<int, QColor> m_colors;
};
