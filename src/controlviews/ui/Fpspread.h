#pragma once
#include <vector>
#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include "GuiExport.h"
#include "services/GraphicsContext.h"

class QMimeData;

// The painted grid under the arrangement sheet: rows and columns from 1,
// frozen header rows 1-3 and group columns 1-7, cells of three kinds (text,
// picture, check box), each with a hidden record, spans and per-edge
// borders that the sheet reads back. Sizes are in twips. The grid has no
// editing, selection, drag start, scrolling of its own while dragging,
// clipboard or printing: it paints what it is told and reports the mouse,
// the drags, the tool tips and double clicks to its subclass.
class QUORGUI_API CFpspread : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum : int { kTypeEdit = 1, kTypePicture = 9, kTypeCheckBox = 10 };
    enum : int { kEdgeLeft = 1, kEdgeRight = 2, kEdgeTop = 4, kEdgeBottom = 8 };
    enum : int { kBorderGrid = 0, kBorderSolid = 1, kBorderNone = 6 };
    enum : int { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };
    enum : int { kAlignTop = 0, kAlignBottom = 1, kAlignMiddle = 2 };
    static constexpr int kFixedRows = 3;
    static constexpr int kFixedCols = 7;
    static constexpr double kDefaultRowHeight = 255;
    static constexpr double kDefaultColWidth = 1200;

    explicit CFpspread(QWidget* parent = nullptr);
    ~CFpspread() override;

    // --- counts; lowering one drops what lies beyond ---
    int GetMaxRows() const { return m_rows; }
    int GetMaxCols() const { return int(m_cells.size()); }
    void SetMaxRows(int rows);
    void SetMaxCols(int cols);
    // Insert within the sheet: what is pushed beyond the last row or column
    // is dropped; a span that the insert point cuts grows.
    void InsertRows(int row, int count);
    void InsertCols(int col, int count);
    // Texts and pictures of a block; records, types and formats stay.
    void ClearRange(int col1, int row1, int col2, int row2);

    // --- cells (outside the sheet: reads give nothing, writes do nothing) ---
    bool IsCell(int col, int row) const;
    int GetCellType(int col, int row) const;
    void SetCellType(int col, int row, int type);
    QString GetText(int col, int row) const;
    void SetText(int col, int row, const QString& text);
    QString GetRecord(int col, int row) const;
    void SetRecord(int col, int row, const QString& record);
    void SetPicture(int col, int row, const QImage& picture);
    QImage GetPicture(int col, int row) const;
    void SetForeColor(int col, int row, COLORREF colour);
    COLORREF GetForeColor(int col, int row) const;
    void SetHAlign(int col, int row, int align);
    int GetHAlign(int col, int row) const;
    void SetVAlign(int col, int row, int align);
    int GetVAlign(int col, int row) const;
    void SetMultiLine(int col, int row, bool on);
    bool GetMultiLine(int col, int row) const;
    // A text kept whole in the sheet's own font, never shrunk: on the lines
    // of WholeLines. Its owner gives it the room they need.
    void SetWrapsWhole(int col, int row, bool on);
    bool GetWrapsWhole(int col, int row) const;
    // Text read downward, for the narrow drop columns.
    void SetDownward(int col, int row, bool on);
    bool GetDownward(int col, int row) const;

    // --- sizes in twips ---
    double GetColWidth(int col) const;
    void SetColWidth(int col, double twips);
    double GetRowHeight(int row) const;
    void SetRowHeight(int row, double twips);
    // The row-height unit is the twip.
    double TwipsToRowHeight(int row, double twips) const { Q_UNUSED(row); return twips; }

    // --- geometry in twips of the viewport ---
    // The cell under a point; false (col and row -1) when none.
    bool CellAtTwips(int x, int y, int* col, int* row) const;
    // Position and size; false for a cell scrolled out of sight or outside.
    bool GetCellPos(int col, int row, int* x, int* y, int* w, int* h) const;
    void GetClientArea(int* w, int* h) const;
    int PixelsToTwipsX(int px) const;
    int PixelsToTwipsY(int py) const;
    int TwipsToPixelsX(double twips) const;
    int TwipsToPixelsY(double twips) const;

    // --- spans ---
    // False, nothing changed, when the block leaves the sheet or overlaps
    // another span; the same span again is harmless.
    bool AddCellSpan(int col, int row, int cols, int rows);
    // The span holding a cell; a cell outside any span is its own 1 x 1.
    bool GetCellSpan(int col, int row, int* anchorCol, int* anchorRow, int* cols, int* rows) const;
    void RemoveCellSpan(int col, int row);

    // --- borders: edge mask, colour and style per edge of every cell ---
    void SetCellBorder(int col1, int row1, int col2, int row2, int edges, COLORREF colour, int style);
    // The border of one edge (a single edge bit) of a cell.
    void GetCellBorder(int col, int row, int edge, COLORREF* colour, int* style) const;

    // --- view ---
    int GetTopRow() const { return m_topRow; }
    void SetTopRow(int row);
    int GetLeftCol() const { return m_leftCol; }
    void SetLeftCol(int col);
    int GetFixedRows() const { return kFixedRows; }
    int GetFixedCols() const { return kFixedCols; }
    COLORREF GetGridColor() const { return m_gridColor; }
    int GetCursorStyle() const { return m_cursorStyle; }
    // 1 arrow, 2 pointing hand.
    void SetCursorStyle(int style);
    void SetFontName(const QString& face);
    QString GetFontName() const { return m_font.family(); }
    const QFont& GetCellFont() const { return m_font; }
    // The font a cell's text is drawn with: the sheet's, or a smaller one
    // where the whole text would not fit its room otherwise.
    QFont GetTextFont(int col, int row) const;
    // The smallest share of the sheet's font size a text is shrunk to.
    static constexpr double kMinTextScale = 0.6;
    // The lines a text takes in `width` pixels of `font`: broken between its
    // words, and inside a word longer than a line, so that no line is wider
    // (a single character wider than the width has a line of its own).
    static QStringList WholeLines(const QString& text, const QFont& font, int width);
    // The pitch of those lines: whole pixels that hold the font's ascent and
    // descent, so that no two lines overlap.
    static int LinePitch(const QFont& font);
    // One step as a scroll bar's arrow would.
    void ScrollLine(bool horizontal, bool forward);

protected:
    // --- events for the subclass (points in viewport pixels) ---
    virtual void OnLButtonDown(int flags, const QPoint& point);
    virtual void OnLButtonUp(int flags, const QPoint& point);
    virtual void OnRButtonDown(int flags, const QPoint& point);
    virtual void OnMouseMove(int flags, const QPoint& point);
    virtual void OnDblClick(int col, int row);
    // state 0 enter, 1 leave, 2 over; x and y in twips. Answers whether a
    // drop is allowed there.
    virtual bool OnDragOverEvent(const QMimeData* data, double x, double y, int state);
    // Reached after the drag has ended, by a queued call.
    virtual void OnDropEvent(const QMimeData* data, double x, double y);
    // False: no tip.
    virtual bool OnTextTip(int col, int row, bool* multiLine, int* tipWidth, QString* tip);
    virtual void OnContextMenu(const QPoint& globalPos);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

signals:
    void cellDoubleClicked(int col, int row);
    void contextMenuAt(const QPoint& globalPos);

public:
    struct Edge {
        qint8 style = kBorderGrid;
        COLORREF colour = 0;
    };
    struct Cell {
        qint8 type = kTypeEdit;
        qint8 hAlign = kAlignLeft;
        qint8 vAlign = kAlignMiddle;
        bool multiLine = false;
        bool wrapsWhole = false;
        bool downward = false;
        COLORREF fore = 0;
        QString text;
        QString record;
        QImage picture;
        Edge right, bottom, left, top;
        int span = -1;
    };
    // Paints the cells of the given area onto any painter (the grid's own
    // paint and tests).
    void PaintCells(QPainter& p, const QRect& clip) const;

private:
    struct Span {
        int col = 0;
        int row = 0;
        int cols = 0;
        int rows = 0;
        bool alive = false;
    };
    Cell* At(int col, int row);
    const Cell* At(int col, int row) const;
    // x of a column's left edge in pixels (negative when scrolled past).
    int ColX(int col) const;
    int RowY(int row) const;
    int ColPx(int col) const;
    int RowPx(int row) const;
    int FixedWidthPx() const;
    int FixedHeightPx() const;
    // The furthest the sheet scrolls: the first scrolling row (column) from
    // which the last one is still wholly in view, never below the first.
    int LastTopRow() const;
    int LastLeftCol() const;
    QRect CellRectPx(int col, int row) const;
    // The pixel rectangle of a cell's span (or the cell alone).
    QRect OwnerRectPx(int col, int row, int* anchorCol, int* anchorRow) const;
    bool CellAtPx(const QPoint& p, int* col, int* row) const;
    void UpdateScrollBars();
    // Where a cell's text is drawn: its span, and for a single-line text
    // aligned left also the empty cells to its right that it runs on over.
    QRect TextRectPx(int anchorCol, int anchorRow, const QRect& ownerRect) const;
    // The font and the flags that show the whole text in the room, or as
    // much of it as the smallest font allows.
    QFont FittingFont(const Cell& cell, const QRect& inner, int* flags) const;
public:
    // The rule of FittingFont for any text and font: shrunk in steps of 5 %
    // down to kMinTextScale, a multi-line text wrapped at its words when a
    // line does not hold it. `flags` holds the alignment and gets the wrap.
    static QFont FitTextFont(const QFont& base, const QString& text, const QRect& inner, bool multiLine, int* flags);
private:
    void DrawCell(QPainter& p, const Cell& cell, const QRect& r) const;
    void DrawEdges(QPainter& p, int col, int row, int cols, int rows, const QRect& r) const;
    void DropSpansBeyond();
    void DeliverDrop(const QMimeData* data, double x, double y);

    std::vector<std::vector<Cell>> m_cells; // by column, then row
    std::vector<double> m_colWidth;
    std::vector<double> m_rowHeight;
    std::vector<Span> m_spans;
    int m_rows = 0;
    int m_topRow = kFixedRows + 1;
    int m_leftCol = kFixedCols + 1;
    COLORREF m_gridColor = 0xC0C0C0;
    int m_cursorStyle = 1;
    QFont m_font;
};
