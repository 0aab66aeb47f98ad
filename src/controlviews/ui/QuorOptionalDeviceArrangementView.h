#pragma once
#include <utility>
#include <functional>
#include <memory>
#include <vector>
#include <QImage>
#include <QRect>
#include <QWidget>
#include "GuiExport.h"
#include "app/CmdTarget.h"
#include "controlviews/DropController.h"
#include "controlviews/WinMessageListener.h"
#include "controlviews/ui/ODAViewFpSpread.h"

class CAerwynPropertyDlg;
class CControllerToolbox;
class CDCMCPropertyDlg;
class CDescriptionBoxDlg;
class CFileException;
class CMenuNode;
class CObject;
class CPdfPage;
class CQuorProjectDoc;
class CRemoteControllerPropertyDlg;
class CSystemControllerPropertyDlg;
class CTWRZDialog;
class CVXCPropertyDlg;

// The controller arrangement view of the control mode: one centralized-control
// system on the arrangement sheet, with the controller toolbox and the
// legend box beside it. It keeps the sheet in step with the control model
// and turns the sheet's drops and link clicks into changes of the model.
class QUORGUI_API CQuorOptionalDeviceArrangementView : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    // The toolbox's notices: its placement is kept when it goes.
    class CMyWinMessageListener : public CWinMessageListener {
    public:
        explicit CMyWinMessageListener(CQuorOptionalDeviceArrangementView* view) : m_view(view) {}
        int OnWindowNotice(QObject* window, int code, int, int) override;

    private:
        CQuorOptionalDeviceArrangementView* m_view;
    };
    // The sheet's events, forwarded to the view.
    class CSpreadUIListener : public CODAViewFpSpread::CUIListener {
    public:
        explicit CSpreadUIListener(CQuorOptionalDeviceArrangementView* view) : m_view(view) {}
        void OnSystemControllerDropped(CGeneralSpec* spec, CSystemController* last) override;
        void OnAerwynDropped(CGeneralSpec* spec, CAerwyn* last) override;
        void OnRemoteControllerDropped(CGeneralSpec* spec, CGroup* group) override;
        void OnSystemControllerMarkClicked(CGroup* group, CSystemController* controller, int wasTicked) override;
        void OnAerwynMarkClicked(CGroup* group, CIndoorDevice* unit, CAerwyn* aerwyn, int wasTicked) override;
        void OnSelectionChanged(const CSheetCell&) override {}
        int CanDropSystemController(CGeneralSpec* spec) override;
        int CanDropRemoteController(CGeneralSpec* spec, CGroup* group) override;
        int CanDropAerwyn(CGeneralSpec* spec) override;
        void OnRemoteControllerDroppedOnHeader(CGeneralSpec* spec) override;
        void OnDcmcDropped(CGeneralSpec* spec, CDCMC* last) override;
        int CanDropDcmc(CGeneralSpec*) override { return 0; }
        void OnInterfaceDropped(CGeneralSpec* spec, CSystemController*) override;
        int CanDropInterface(CGeneralSpec* spec) override;
        void OnVxcDropped(CGeneralSpec* spec, CGroup* group) override;
        int CanDropVxc(CGeneralSpec* spec, CGroup* group) override;
        QString RefusalText() const override { return m_refusal; }

    private:
        // The query's answer; a refusal keeps its first rule's message.
        int Answer(int refused, const std::vector<int>& codes);
        CQuorOptionalDeviceArrangementView* m_view;
        QString m_refusal;
    };

    static constexpr int kMaxSystemControllers = 50;
    static constexpr UINT kPartlyLinkedText = 99401;
    static constexpr int kMaxDcmcs = 50;
    static constexpr int kMaxUnitsWithAerwyns = 50;
    // Modes of the property dialogs.
    enum : int { kModeChange = 1, kModeDetail = 2, kModeNew = 3 };
    // What CanEditActiveItem is asked for.
    enum : int { kEditChange = 1, kEditDetail = 2, kEditRemove = 4 };

    CQuorOptionalDeviceArrangementView(CQuorProjectDoc* doc, QWidget* parent = nullptr);
    ~CQuorOptionalDeviceArrangementView() override;

    void OnInitialUpdate();
    // Every document update rebuilds the sheet; the address pools too when
    // another control system became current.
    void OnUpdate(CObject* hint);
    // Becoming the frame's active view rebuilds the address pools.
    void OnActivateView();
    void RebuildSheet();
    void TidyControlModel();
    void FillSheet();
    // Rewrites the address texts from the model.
    void RefreshSheet();
    void OnSetAddress();
    void OnResetAddress();
    // --- exports of the arrangement picture ---
    void OnExportImage();
    // 1 when the file was written; the format comes from the extension.
    int SaveArrangementImage(const QString& path, CFileException* failure = nullptr);
    void OnCopyToClipboard();
    void CopyArrangementToClipboard();
    // The full picture on white; null when it cannot be made.
    QImage DrawFullPicture();
    // --- the PDF document of the arrangement, page by page ---
    void OnExportPdf();
    // The pages of the document: logo, header table and picture placed.
    std::vector<CPdfPage> ComposePdfPages();
    // The whole document in memory; empty when it cannot be made.
    QByteArray BuildPdf();

    QRect GetToolboxRect() const;
    // Stores the toolbox's placement and the description box's.
    void SaveToolboxPlacement();

    CODAViewFpSpread* Sheet() const { return m_sheet; }
    CControllerToolbox* Toolbox() const { return m_toolbox.get(); }
    CDescriptionBoxDlg* DescriptionBox() const { return m_descriptionBox.get(); }
    CProject* GetProject() const;

    // --- finders: the model's own objects ---
    CGroup* FindGroup(const CGroup* copy) const;
    CIndoorDevice* FindGroupUnit(const CGroup* groupCopy, const CIndoorDevice* unitCopy) const;
    CSystemController* FindSystemController(const CSystemController* copy) const;
    CAerwyn* FindAerwyn(const CAerwyn* copy) const;
    CDCMC* FindDcmc(const CDCMC* copy) const;
    CRemoteController* FindRemoteController(const CGroup* groupCopy, const CRemoteController* copy,
                                            int* index = nullptr) const;
    CVXC* FindVxc(const CVXC* copy, const CGroup* groupCopy) const;

    // --- the model choices handed to the property dialogs ---
    int PrepareSystemControllerDialog(CSystemControllerPropertyDlg& dlg, const QString& filter, int mode);
    int PrepareRemoteControllerDialog(CRemoteControllerPropertyDlg& dlg, const QString& filter, int mode,
                                      CGroup* group);
    int PrepareAerwynDialog(CAerwynPropertyDlg& dlg, const QString& filter, int mode);
    int PrepareDcmcDialog(CDCMCPropertyDlg& dlg, const QString& filter, int mode);
    int PrepareInterfaceDialog(CTWRZDialog& dlg, const QString& filter, int mode);
    int PrepareVxcDialog(CVXCPropertyDlg& dlg, const QString& filter, int mode);

    // --- Change, Detail and the double click ---
    void EditActiveItem(int mode);
    void UpdateAerwynInterlockGroups(const CAerwyn& before, const CAerwyn& after);

    // --- Remove, All Delete, Select all group and the context menu ---
    int CanEditActiveItem(int command);
    void OnRemove();
    int RemoveRemoteController(const CGroup* groupCopy, const CRemoteController* copy);
    int RemoveSystemController(const CSystemController* copy);
    int RemoveAerwyn(const CAerwyn* copy);
    int RemoveDcmc(const CDCMC* copy);
    int RemoveVxc(const CGroup* groupCopy, const CVXC* copy);
    int RemoveInterface();
    bool IsAllDeleteEnabled(int id) const;
    void OnAllDelete(int id);
    bool CanSelectAllGroup();
    void OnSelectAllGroup();
    // The Component popup with its states for the sheet cell under the
    // screen point; false where no menu opens.
    bool ContextMenuAt(const QPoint& global, CMenuNode* menu);
    void ShowContextMenu(const QPoint& global);
    // Runs a popup and answers the chosen command (0 none); tests replace it.
    void SetMenuRunner(std::function<int(const CMenuNode&, const QPoint&)> runner) { m_menuRunner = std::move(runner); }

    // --- model changes of the drops and marks ---
    // A controller of 50 units or more is linked to every shown group where a
    // tick would be accepted; TakeLinkNote() then says what was left out (empty
    // when it was linked everywhere).
    CSystemController* AddSystemController(const CSystemController& item);
    QString TakeLinkNote() { return std::exchange(m_linkNote, QString()); }
    CDCMC* AddDcmc(const CDCMC& item);
    CRemoteController* AddRemoteController(const CGroup* groupCopy, const CRemoteController& item);
    CAerwyn* AddAerwyn(const CAerwyn& item);
    CVXC* AddVxc(const CGroup* groupCopy, const CVXC& item);
    CSystemController* SetInterface(const CSystemController& item);
    void SetSystemControllerMark(const CGroup* groupCopy, const CSystemController* controller, int on);
    void SetAerwynGroupMark(const CGroup* groupCopy, const CAerwyn* aerwyn, int on);
    void SetAerwynInterlock(const CGroup* groupCopy, const CIndoorDevice* unit, const CAerwyn* aerwyn, int on);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SaveDescriptionBoxPlacement();
    void RegisterCommands();
    // A white picture of the size with the arrangement drawn on it.
    QImage DrawPicture(int width, int height);
    // Raises the error of the first code a failed check reported.
    static void ThrowFirstCode(const std::vector<int>& codes);
    void WriteAddressTexts(int blank);
    void MarkModified();
    // Exports warn about the control network and go on.
    void CheckControlNetwork();
    // The save-file dialog of the exports, from the last export folder; empty on Cancel.
    static QString AskExportPath(const QString& extension, const QStringList& filters);
    // The models of the dragged record's type that are sold here and released.
    std::vector<const CGeneralSpec*> Candidates(const CGeneralSpec& dragged, int list) const;
    // The drops that may open a dialog.
    void DropSystemController(CGeneralSpec* spec);
    void DropDcmc(CGeneralSpec* spec);
    void DropAerwyn(CGeneralSpec* spec);
    void DropRemoteController(CGeneralSpec* spec, CGroup* groupCopy);
    void DropRemoteControllerOnHeader(CGeneralSpec* spec);
    void DropInterface(CGeneralSpec* spec);
    void DropVxc(CGeneralSpec* spec, CGroup* groupCopy);
    int LanConnection() const;
    int AerwynOnly() const;
    // The Change/Remove and Detail states of a remote-controller cell.
    void RemoteStates(const CSheetCell& cell, bool* changeable, bool* detailable);
    void EditGroup(const CSheetCell& cell);
    void EditIndoorUnit(const CSheetCell& cell);
    void EditRemoteController(const CSheetCell& cell, int mode);
    void EditSystemController(const CSheetCell& cell, int mode);
    void EditAerwyn(const CSheetCell& cell, int mode);
    void EditDcmc(const CSheetCell& cell, int mode);
    void EditInterface(const CSheetCell& cell, int mode);
    void EditVxc(const CSheetCell& cell, int mode);

    CQuorProjectDoc* m_doc;
    CMyWinMessageListener m_messageListener;
    CSpreadUIListener m_sheetListener;
    CODAViewFpSpread* m_sheet = nullptr;
    CDropController::CMyDropSouce m_dropSource;
    std::unique_ptr<CControllerToolbox> m_toolbox;
    int m_showUnitName = 1;
    int m_showUnitDescription = 1;
    int m_showUnitAddress = 1;
    std::unique_ptr<CDescriptionBoxDlg> m_descriptionBox;
    int m_descriptionBoxShown = 1;
    bool m_initialised = false;
    // The control system the address pools were last built from (compared only).
    const CProject* m_poolsOf = nullptr;
    std::function<int(const CMenuNode&, const QPoint&)> m_menuRunner;
    QString m_linkNote;
};
