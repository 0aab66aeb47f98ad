#pragma once
#include <memory>
#include <unordered_map>
#include <vector>
#include <QFont>
#include <QHash>
#include <QPen>
#include <QString>
#include "GuiExport.h"
#include "controlviews/DropController.h"
#include "controlviews/SheetCell.h"
#include "controlviews/ui/Fpspread.h"

class CAerwyn;
class CDCMC;
class CGeneralSpec;
class CGroup;
class CIndoorDevice;
class CProject;
class CQuorProjectDoc;
class CRemoteController;
class CSystem;
class CDevice;
class CSystemController;
class CUniqueId;
class CVXC;

// The arrangement sheet of one centralized-control system: one block of rows
// per group (indoor units, remote controllers, VXC item) and one column pair
// per interface, system controller, ventilation unit and PI/AI/DIDO
// controller, with the link check boxes. The cells carry the items' text
// forms; the sheet changes no model object and reports drops, link clicks
// and selections to its listener.
class QUORGUI_API CODAViewFpSpread : public CFpspread {
    Q_OBJECT
public:
    // What the sheet asks of its owner; a query refuses with non-zero.
    class CUIListener {
    public:
        virtual ~CUIListener() = default;
        virtual void OnSystemControllerDropped(CGeneralSpec* spec, CSystemController* last) = 0;
        virtual void OnAerwynDropped(CGeneralSpec* spec, CAerwyn* last) = 0;
        virtual void OnRemoteControllerDropped(CGeneralSpec* spec, CGroup* group) = 0;
        virtual void OnSystemControllerMarkClicked(CGroup* group, CSystemController* controller, int wasTicked) = 0;
        virtual void OnAerwynMarkClicked(CGroup* group, CIndoorDevice* unit, CAerwyn* aerwyn, int wasTicked) = 0;
        virtual void OnSelectionChanged(const CSheetCell& anchor) = 0;
        virtual int CanDropSystemController(CGeneralSpec* spec) = 0;
        virtual int CanDropRemoteController(CGeneralSpec* spec, CGroup* group) = 0;
        virtual int CanDropAerwyn(CGeneralSpec* spec) = 0;
        virtual void OnRemoteControllerDroppedOnHeader(CGeneralSpec* spec) = 0;
        virtual void OnDcmcDropped(CGeneralSpec* spec, CDCMC* last) = 0;
        virtual int CanDropDcmc(CGeneralSpec* spec) = 0;
        virtual void OnInterfaceDropped(CGeneralSpec* spec, CSystemController* none) = 0;
        virtual int CanDropInterface(CGeneralSpec* spec) = 0;
        virtual void OnVxcDropped(CGeneralSpec* spec, CGroup* group) = 0;
        virtual int CanDropVxc(CGeneralSpec* spec, CGroup* group) = 0;
        // The message of the rule behind the last refusing query; empty when
        // it has none.
        virtual QString RefusalText() const { return {}; }
    };

    // Hit kinds.
    enum : int {
        kHitNone = 0, kHitGroup = 1, kHitIndoorUnit = 2, kHitRemoteController = 3, kHitSystemController = 4,
        kHitAerwyn = 5, kHitAerwynCheck = 6, kHitSystemControllerCheck = 7, kHitDcmc = 8, kHitInterface = 9,
        kHitVxc = 10
    };
    static constexpr int kGroupBitmap = 202;
    static constexpr int kAerwynGroupBitmap = 227;
    static constexpr int kCheckMarkBitmap = 226;
    static constexpr int kAutoScrollInterval = 300;
    static constexpr COLORREF kSelectionColor = 0xFF0000;
    static constexpr COLORREF kPromptColor = 0x646464;
    // The form's widths of the group name and unit picture columns, in twips.
    static constexpr double kGroupColumnWidth = 1400;
    static constexpr double kUnitColumnWidth = 1200;

    explicit CODAViewFpSpread(QWidget* parent = nullptr);
    ~CODAViewFpSpread() override;

    void SetDropSource(CDropController::CMyDropSouce* source) { m_pDropSource = source; }
    void SetListener(CUIListener* listener) { m_pListener = listener; }
    CUIListener* GetListener() const { return m_pListener; }
    void AddCategorySpec(int list, const CGeneralSpec* spec);

    // --- filling (in the view's order) ---
    void BindDocument(CQuorProjectDoc* doc);
    CQuorProjectDoc* GetDocument() const { return m_pDocument; }
    CProject* GetProject() const;
    void AppendInterfaceItem(const CSystemController* item, CSheetCell* out, int select);
    void AppendSystemControllerItem(const CSystemController* item, CSheetCell* out, int select);
    void AppendAerwynItem(const CAerwyn* item, CSheetCell* out, int select);
    void AppendDcmcItem(const CDCMC* item, CSheetCell* out, int select);
    void AppendGroupBlock(CGroup* group, CSheetCell* out);
    void AddIndoorUnitToBlock(CIndoorDevice* unit, const CSheetCell& block, CSheetCell* out);
    void AddRemoteControllerToBlock(const CRemoteController* rc, const CSheetCell& block, CSheetCell* out);
    void AddVxcToBlock(const CVXC* vxc, const CSheetCell& block, CSheetCell* out);
    void SetBlockVxcFlag(const CSheetCell& block, int value);
    void MarkSystemControllerLink(const CSheetCell& block, const CSystemController* controller, int on);
    void MarkAerwynUnitLink(const CSheetCell& block, const CUniqueId& unitId, const CAerwyn* aerwyn, int on);
    void MarkAerwynGroupLink(const CSheetCell& block, const CAerwyn* aerwyn, int on);
    void AppendTrailingRows(CSheetCell* out);
    // Every item of the control system, in the order the view shows them.
    void FillFrom(CQuorProjectDoc* doc, CProject& project);

    struct ScrollPosition {
        int topRow = 4;
        int leftCol = 8;
    };
    void SaveScrollPosition(ScrollPosition* pos) const;
    void RestoreScrollPosition(const ScrollPosition& pos);

    // --- positions ---
    bool GetFirstBlockCell(CSheetCell* cell) const;
    bool GetNextBlockCell(CSheetCell* cell) const;
    bool GetBlockRange(const CSheetCell& block, CSheetRange* range) const;
    int GetLastBlockRow() const;
    bool GetFirstSystemControllerCell(CSheetCell* cell) const;
    bool GetFirstAerwynCell(CSheetCell* cell) const;
    bool GetFirstDcmcCell(CSheetCell* cell) const;
    bool GetFirstInterfaceCell(CSheetCell* cell) const;
    bool GetNextSystemControllerCell(CSheetCell* cell) const;
    bool GetNextAerwynCell(CSheetCell* cell) const;
    bool GetNextDcmcCell(CSheetCell* cell) const;
    int GetBlockUnitCount(const CSheetCell& block) const;
    int GetBlockRemoteCount(const CSheetCell& block) const;
    int GetBlockVxcFlag(const CSheetCell& block) const;
    int InterfaceCount() const { return m_interfaceCount; }
    int SystemControllerCount() const { return m_systemControllerCount; }
    int AerwynCount() const { return m_aerwynCount; }
    int DcmcCount() const { return m_dcmcCount; }
    int FirstSystemControllerColumn() const { return 9 + 2 * m_interfaceCount; }
    int FirstAerwynColumn() const { return 10 + 2 * (m_interfaceCount + m_systemControllerCount); }
    int FirstDcmcColumn() const { return 11 + 2 * (m_interfaceCount + m_systemControllerCount + m_aerwynCount); }
    int InterfaceDropColumn() const { return 8 + 2 * m_interfaceCount; }
    int SystemControllerDropColumn() const { return FirstAerwynColumn() - 1; }
    int AerwynDropColumn() const { return FirstDcmcColumn() - 1; }
    int DcmcDropColumn() const { return 11 + 2 * (m_interfaceCount + m_systemControllerCount + m_aerwynCount + m_dcmcCount); }

    // --- cells and records ---
    void SetCellText(int col, int row, const QString& text);
    void SetCellPicture(int col, int row, const QImage& picture);
    bool GetCellText(int col, int row, QString* text) const;
    bool GetCellRecord(int col, int row, QString* record) const;
    void StoreInterfaceRecord(const CSheetCell& cell, const CSystemController* item);
    void StoreSystemControllerRecord(const CSheetCell& cell, const CSystemController* item);
    void StoreAerwynRecord(const CSheetCell& cell, const CAerwyn* item);
    void StoreDcmcRecord(const CSheetCell& cell, const CDCMC* item);
    void StoreRemoteControllerRecord(const CSheetCell& cell, const CRemoteController* item);
    void StoreVxcRecord(const CSheetCell& cell, const CVXC* item);
    void StoreIndoorUnitRecord(const CSheetCell& cell, CIndoorDevice* unit);
    bool ReadSystemControllerRecord(const CSheetCell& cell, CSystemController* out) const;
    bool ReadAerwynRecord(const CSheetCell& cell, CAerwyn* out) const;
    bool ReadDcmcRecord(const CSheetCell& cell, CDCMC* out) const;
    bool ReadRemoteControllerRecord(const CSheetCell& cell, CRemoteController* out) const;
    bool ReadVxcRecord(const CSheetCell& cell, CVXC* out) const;
    // A detached copy (attribute copy, id, parent, system) of the placed unit.
    bool ReadIndoorUnitRecord(const CSheetCell& cell, CIndoorDevice* out) const;
    bool ReadBlockGroup(const CSheetCell& block, CGroup* out) const;
    // The placed unit of the unit list whose id the cell's record holds.
    CIndoorDevice* FindListedUnit(const CSheetCell& cell) const;
    const std::vector<CGroup*>& GroupList() const { return m_groups; }
    const std::vector<CIndoorDevice*>& UnitList() const { return m_units; }

    // --- mouse, selection, drag and drop ---
    int HitTest(const CSheetCell& cell, CSheetCell* anchor, CSheetRange* range) const;
    int HitTestScreenPoint(const QPoint& global, CSheetCell* anchor, CSheetRange* range) const;
    void SelectItem(const CSheetCell& anchor, const CSheetRange& range);
    void ClearSelection();
    void RedrawSelection(int flag);
    bool GetSelectedCell(CSheetCell* cell) const;
    const CSheetCell& SelectedAnchor() const { return m_selectedAnchor; }
    const CSheetRange& SelectedRange() const { return m_selectedRange; }
    bool IsCheckBoxAt(const QPoint& point, int convert) const;
    bool GetCheckBoxState(int col, int row, bool* ticked) const;
    bool IsCellValid(const CSheetCell& cell) const;
    // The drag-over and drop events of the grid (points in twips).
    bool OnDragOver(const QMimeData* data, int x, int y, int state);
    void OnDragDrop(const QMimeData* data, int x, int y);
    bool CanDropAt(const QString& keyText, const QPoint& point);
    // Where a model let go on a place of another kind goes instead.
    QString WrongPlaceText(const QString& keyText) const;
    void AutoScrollNearEdge(const QPoint& point);
    bool GetTextTip(int col, int row, bool* multiLine, int* tipWidth, QString* tip) const;
    // The model of a dragged key text in each category list; null when none.
    CGeneralSpec* FindCategorySpec(int list, const QString& keyText) const;
    // 1 ordinary system controller, 2 interface, 3 VXC, 4 neither (class 4).
    int SystemControllerKindOf(const CGeneralSpec* spec) const;
    QString TypeNameOf(const QString& keyText) const;
    bool CanDropAtPlace(const QString& keyText, const QPoint& point);
    static constexpr UINT kColumnPlaceText = 99357;
    static constexpr UINT kGroupPlaceText = 99358;
    static constexpr UINT kNoPlaceText = 99359;
    static constexpr UINT kRuleRefusedText = 99360;
    static constexpr UINT kUnitGroupText = 99361;

    // --- look-ups and in-place updates ---
    bool FindGroupBlock(const CGroup* group, CSheetCell* cell) const;
    bool FindSystemControllerColumn(const CSystemController* item, CSheetCell* cell) const;
    bool FindAerwynColumn(const CAerwyn* item, CSheetCell* cell) const;
    bool FindDcmcColumn(const CDCMC* item, CSheetCell* cell) const;
    bool FindUnitRowInBlock(const CSheetCell& block, const CIndoorDevice* unit, CSheetCell* cell) const;
    bool FindRemoteControllerRow(const CSheetCell& block, const CUniqueId& id, CSheetCell* cell) const;
    bool IsVxcInBlock(const CSheetCell& block, const CUniqueId& id, CSheetCell* cell) const;
    bool GetUnitSystem(const CUniqueId& id, CSystem** system) const;
    bool GetUnitRootDevice(const CUniqueId& id, CDevice** root) const;
    bool IsStandardRemoteOfPackagedGroup(const CSheetCell& cell) const;
    bool ReadRemoteInBlock(const CSheetCell& cell, CGroup* group, CRemoteController* item) const;
    bool ReadVxcInBlock(const CSheetCell& cell, CGroup* group, CVXC* item) const;
    bool FindBlockStartAbove(const CSheetCell& cell, CSheetCell* block) const;
    void SelectSystemControllerItem(const CSystemController* item);
    void SelectAerwynItem(const CAerwyn* item);
    void SelectDcmcItem(const CDCMC* item);
    void SelectInterfaceItem();
    void UpdateSystemControllerTexts(const CSystemController* item, const CSheetCell& cell, int blank);
    void UpdateInterfaceTexts(const CSystemController* item, const CSheetCell& cell, int blank);
    void UpdateDcmcTexts(const CDCMC* item, const CSheetCell& cell, int blank);
    void UpdateAerwynTexts(const CAerwyn* item, const CSheetCell& cell, int blank);
    void UpdateRemoteControllerTexts(const CRemoteController* item, const CSheetCell& block, CSheetCell* out, int index,
                                     int blank);
    void UpdateVxcTexts(const CVXC* item, const CSheetCell& block, CSheetCell* out, int index, int blank);
    void UpdateIndoorUnitTexts(CIndoorDevice* unit, const CSheetCell& block, CSheetCell* out, int index, int blank);
    void SetSystemControllerLink(const CGroup* group, const CSystemController* controller, int on);
    void SetAerwynGroupLink(const CGroup* group, const CAerwyn* aerwyn, int on);
    void SetAerwynUnitLink(const CGroup* group, const CIndoorDevice* unit, const CAerwyn* aerwyn, int on);
    void ClearAerwynUnitLinks(const CGroup* group, const CIndoorDevice* unit);
    void ReplaceSystemControllerItem(const CSystemController* oldItem, const CSystemController* newItem);
    void ReplaceDcmcItem(const CDCMC* oldItem, const CDCMC* newItem);
    void ReplaceInterfaceItem(const CSystemController* oldItem, const CSystemController* newItem, int select);
    void ReplaceRemoteControllerInBlock(const CUniqueId& oldId, const CRemoteController* item, const CGroup* group,
                                        int flags);
    void ReplaceVxcInBlock(const CUniqueId& oldId, const CVXC* item, const CGroup* group, int flags);
    void AddRemoteControllerToGroup(const CRemoteController* item, const CGroup* group, int reformat, int select);
    void AddVxcToGroup(const CVXC* item, const CGroup* group, int reformat, int select);
    void RemoveRemoteControllerFromGroup(const CUniqueId& id, const CGroup* group, int reformat);
    void RemoveVxcFromGroup(const CUniqueId& id, const CGroup* group, int reformat);

    // --- formatting and display options ---
    void FinishLayout();
    void FormatGroupBlock(const CSheetCell& block);
    void FormatUnitSlot(const CSheetCell& unitCell, const CSheetRange& blockRange);
    void FormatItemHeader(const CSheetCell& cell);
    void FormatAerwynHeader(const CSheetCell& cell);
    void FormatInterfaceHeader();
    void FormatRemoteRow(const CSheetCell& cell);
    // Column 4 as wide as the widest unit model of the sheet, so that a name
    // shows whole also when the address column beside it is hidden.
    void FitUnitColumn();
    // Column 2 wide enough that every group's name, in the sheet's font and
    // wrapped at its words (inside a word longer than its line), has the
    // lines it needs within the height of its block.
    void FitGroupColumn();
    void WriteCategoryHeaders();
    void SetShowUnitName(int on);
    void SetShowUnitDescription(int on);
    void SetShowUnitAddress(int on);
    int GetShowUnitName() const { return m_showUnitName; }
    int GetShowUnitDescription() const { return m_showUnitDescription; }
    int GetShowUnitAddress() const { return m_showUnitAddress; }
    // 255, 510 or 765 by the text's length in bytes; 8 with descriptions hidden.
    double DescriptionHeight(const QString& text) const;

    // --- the arrangement picture ---
    int GetPictureWidth() const;
    int GetPictureHeight();
    void DrawArrangement(QPainter* painter);
    int HeaderHeight() const { return m_headerHeight; }
    // Where the whole picture's blocks begin, below the column headers.
    int PictureHeading() { return MeasureHeaderHeight() + 6; }
    // The whole picture's rows a print keeps whole: each group's block, each
    // of its units' rows and the rows its name stands across, the picture's
    // full width.
    std::vector<QRect> PictureRows();
    // Its item columns, which a print cut across keeps whole likewise.
    std::vector<QRect> PictureColumns();
    // The pixels of the picture's text.
    int PictureTextPixels() const { return m_font.pixelSize(); }

protected:
    void OnLButtonDown(int flags, const QPoint& point) override;
    void OnLButtonUp(int flags, const QPoint& point) override;
    void OnRButtonDown(int flags, const QPoint& point) override;
    void OnMouseMove(int flags, const QPoint& point) override;
    bool OnDragOverEvent(const QMimeData* data, double x, double y, int state) override;
    void OnDropEvent(const QMimeData* data, double x, double y) override;
    bool OnTextTip(int col, int row, bool* multiLine, int* tipWidth, QString* tip) override;

private:
    void AppendItemPair(int category, const QImage* picture, bool hasPicture, const QString& model, int address,
                        bool showAddress, const CSheetCell& unused, CSheetCell* out, int select, int* column);
    void InsertSheetRows(int row, int count);
    void WriteMark(int col, int row, int on);
    bool CellAtPoint(const QPoint& point, bool convert, CSheetCell* cell) const;
    CSheetCell SpanAnchor(const CSheetCell& cell) const;
    void ToggleLink(const CSheetCell& anchor, bool wasTicked, bool aerwyn);
    bool IsSystemControllerLinkCell(const CSheetCell& anchor) const;
    bool GroupAbove(int row, CGroup* out) const;
    CGroup* ProjectGroupOfBlock(const CSheetCell& block) const;
    QString RemoteText(const CRemoteController* rc, const CGroup* projectGroup) const;
    QString UnitAddressText(CIndoorDevice* unit) const;
    // The item's first address in its cell (empty when blank or below the
    // lowest address shown), and the item's record kept with the cell.
    template <class Item>
    void WriteAddressCell(const Item* item, const CSheetCell& cell, int lowest, int blank,
                          void (CODAViewFpSpread::*store)(const CSheetCell&, const Item*));
    // A header item's column shows the new item: model, address, picture,
    // record, header format and selection.
    template <class Item>
    void ShowColumnItem(const Item* item, const CSheetCell& cell,
                        void (CODAViewFpSpread::*store)(const CSheetCell&, const Item*));
    int UnitAddress(CIndoorDevice* unit) const;
    void WriteBorders(const CSheetRange& range, const CSheetCell& anchor, bool select);
    void ReformatBlockOf(const CGroup* group, int flags);
    bool EnsureVxcRow(const CSheetCell& block);
    int BlockRowCount(const CSheetCell& block) const;
    std::vector<CGroup*> ShownGroups() const;
    // Picture helpers.
    // Where a group's name stands in its box, in pixels of the picture, and
    // the least room between its lines and the box's rules.
    static constexpr int kGroupNameLeft = 41;
    static constexpr int kGroupNameRight = 102;
    static constexpr int kGroupNameMargin = 2;
    // The name's lines in the picture's font.
    QStringList GroupNameLines(const CGroup* group) const;
    int UnitHeight(const CGroup* group) const;
    int BlockHeight(const CGroup* group) const;
    // The height of the placed member `index` of `members` in a block of
    // `blockHeight`: the last reaches down to the block's end.
    static int MemberHeight(int unitHeight, size_t members, int blockHeight, size_t index);
    int GroupNameHeight(const CGroup* group) const;
    int MeasureHeaderHeight();

    // The columns of the pairs by item id (system controllers, ventilation
    // units, PI/AI/DIDO controllers), read from the records once per change.
    int CachedColumn(int category, const CUniqueId& id) const;
    void ForgetColumns() { m_columnsValid = false; }
    mutable std::unordered_map<quint64, int> m_columnOf[3];
    mutable bool m_columnsValid = false;

    std::vector<CGroup*> m_groups;
    std::vector<CIndoorDevice*> m_units;
    int m_aerwynCount = 0;
    int m_systemControllerCount = 0;
    int m_dcmcCount = 0;
    int m_interfaceCount = 0;
    std::vector<std::unique_ptr<CGeneralSpec>> m_categorySpecs[4];
    CDropController::CMyDropSouce* m_pDropSource = nullptr;
    QString m_lastRefusal; // the rule's message of the last refused place
    bool m_placeFits = false; // the last refused place was of the model's kind
    CSheetCell m_pressedUnit; // the unit under the left button's press
    CUIListener* m_pListener = nullptr;
    CSheetCell m_selectedAnchor;
    CSheetRange m_selectedRange;
    COLORREF m_gridColor = 0xC0C0C0;
    QPoint m_pressPoint{-1, -1};
    CQuorProjectDoc* m_pDocument = nullptr;
    QPen m_pen;
    QFont m_font;
    int m_headerHeight = 54;
    int m_showUnitName = 1;
    int m_showUnitDescription = 1;
    int m_showUnitAddress = 1;
    QFont m_addressFont;
    // The group names' lines in the picture's font, by name.
    mutable QHash<QString, QStringList> m_nameLines;
};
