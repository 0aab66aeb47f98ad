#pragma once
#include <vector>
#include <QString>
#include "app/ui/QuorDialog.h"
#include "catalogue/GeneralSpec.h"
#include "dialogs/TypeNameTable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class CGroup;
class CProject;
class CQuorProjectDoc;

// The base of the control items' property dialogs: the type and model
// lists of the catalogue records the opener hands over, offered by their
// availability in the sales area and their release flag, the address edit
// and its check, and the common end of OK (type and model stored through
// the subclass). Each form names its controls alike: type 1001, model 1002,
// address label 9003 and edit 1003, "Unit Data PDF" 1004, OK 1, Cancel 2.
//
// The opener: construct, AddSpec for every selectable record, SetCaptionId
// with the mode's title, SetLocks(3) for Detail or SetNewItem(true) for New,
// ValidateModels (true: message 239 and no dialog; see ReportUnavailable),
// DoModal, and after kIdOk the subclass's GetResult.
class QUORGUI_API CODADlgBase : public CQuorDialog {
    Q_OBJECT
public:
    enum : int { kTypeCombo = 1001, kModelCombo = 1002, kAddressLabel = 9003, kAddressEdit = 1003, kUnitData = 1004 };
    enum : UINT { kNotAvailableText = 239, kAddressRangeText = 473, kAddressRangeOrZeroText = 474 };

    explicit CODADlgBase(QWidget* parent = nullptr);
    ~CODADlgBase() override;

    void AddSpec(const CGeneralSpec& spec);
    int GetSpecCount() const { return int(m_specs.size()); }
    void SetCaptionId(UINT id) { m_captionId = id; }
    void SetNewItem(bool newItem) { m_newItem = newItem; }
    bool IsNewItem() const { return m_newItem; }

    // Bit 1 locks the type, bit 2 the model.
    virtual void SetLocks(int flags);
    // True when the item cannot be edited since none of its models is
    // available; the base: no listed record is offered.
    virtual bool ValidateModels();
    virtual bool IsTypeLocked() const { return m_typeLocked; }
    virtual bool IsModelLocked() const { return m_modelLocked; }
    virtual QString GetTypeNameOfModel() const;
    virtual QString GetModel() const { return QString(); }
    virtual void SetType(const QString& catalogueType);
    virtual void SetModel(const QString& model);
    // Item kind of the first listed record of that model (with case); 0 none.
    int GetItemKindOfListedModel(const QString& model) const;

    QString GetSelectedModel() const;
    QString GetSelectedTypeName() const;
    void FillModelCombo(const QString& catalogueType);
    static CQuorProjectDoc* GetDocument();
    // The document's current centralized-control system, or null.
    static CProject* GetControlSystem();
    // Its groups; empty without one.
    static std::vector<CGroup*> GetGroups();

    // The offer rule of one record: availability a in the sales area.
    static bool IsOffered(int availability, bool released, bool newItem, const QString& model,
                          const QString& initialModel);
    // Message 239 with the error icon, for the opener when ValidateModels is true.
    static void ReportUnavailable();
    // The address text of a value: empty for -1.
    static QString AddressText(int address);

    // Fills the controls once (DoModal runs it when the caller did not);
    // false when the dialog cannot open (it then answers Cancel).
    bool OnInitDialog();
    int DoModal();

protected:
    // Called by the subclass after SetupForm: binds the shared controls.
    void BindBase();
    // The subclass's part of the opening, after the base's; false closes.
    virtual bool OnOpen() { return true; }
    // After the base reaction to a new type or model.
    virtual void OnTypeChanged() {}
    virtual void OnModelChanged() {}
    // The address check of OK: -1 for an empty text; false (after message
    // 473, or 474 when 0 is allowed, and the focus on the edit) when the
    // value is outside lo..hi and not an allowed 0.
    bool CheckAddress(int lo, int hi, bool zeroAllowed, int* address);
    bool IsAddressShown() const;
    void SetAddressShown(bool shown);
    // The end of every OK: type and model stored and the dialog closed;
    // nothing (the dialog stays open) when either is not selected.
    void BaseOK();
    // All addresses of the item from first on, sized for the model chosen
    // in the dialog (the item's own model is kept).
    template <class Item>
    static void AssignAddressesFor(Item& item, const QString& model, int first)
    {
        const QString own = item.m_strModel;
        item.m_strModel = model;
        item.AssignAddresses(first);
        item.m_strModel = own;
    }

    QComboBox* TypeCombo() const { return m_type; }
    QComboBox* ModelCombo() const { return m_model; }
    QLineEdit* AddressEdit() const { return m_address; }
    const std::vector<CGeneralSpec>& Specs() const { return m_specs; }
    const CTypeNameTable& TypeNames() const { return m_typeNames; }
    bool IsFilling() const { return m_filling; }

    QString m_strInitialModel;

private:
    bool Offers(const CGeneralSpec& spec, int areaIndex) const;
    void OnTypeSelected();

    std::vector<CGeneralSpec> m_specs;
    QComboBox* m_type = nullptr;
    QComboBox* m_model = nullptr;
    QLineEdit* m_address = nullptr;
    UINT m_captionId = 0;
    bool m_typeLocked = false;
    bool m_modelLocked = false;
    bool m_newItem = false;
    bool m_filling = false;
    bool m_initialised = false;
    bool m_openable = true;
    CTypeNameTable m_typeNames;
};
