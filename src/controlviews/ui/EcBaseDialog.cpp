/*
 * Lets the user pick a model and enter the symbol, name and IP address of a controller or adapter.
 * The caller sets the kind and the preset values in the members before the dialog is first shown.
 * OnOpen then fills the controls from them, and accept writes the controls back and closes only if
 * the name passes its tests. The kind selects a row of kKinds, which settles the caption, the
 * models offered and whether the list can be changed.
 */
#include "controlviews/ui/EcBaseDialog.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "app/ui/IPAddressCtrl.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "document/ProjectDoc.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "ui_EcBaseDialog.h"

namespace {
enum : UINT { kCentralCaption = 246, kExpansionCaption = 570, kAdapterCaption = 596 };

// Catalogue item kind and whether only available, released records count.
struct KindRow {
    int itemKind;
    bool availableOnly;
    UINT caption;
    bool listEnabled;
};
// The position in this table is the kind number that callers pass, so rows must keep their order.
constexpr KindRow kKinds[] = {
    {79, false, kCentralCaption, true},    // 0 central controller without a Q-BUS of its own
    {82, false, kExpansionCaption, false}, // 1 expansion controller
    {83, false, kAdapterCaption, true},    // 2 RZ adapter
    {218, true, kCentralCaption, false},   // 3 central controller of a control system
    {219, true, kExpansionCaption, false}, // 4 expansion controller
};

const KindRow* RowOf(int kind)
{
    // A kind outside the table, such as -1 or 5, gives null, and callers then go without caption
    // and models.
    return kind >= 0 && kind < int(std::size(kKinds)) ? &kKinds[kind] : nullptr;
}
} // namespace

CEcBaseDialog::CEcBaseDialog(QWidget* parent, CQuorProjectDoc* doc)
    : CQuorDialog(parent), m_ui(std::make_unique<Ui::EcBaseDialog>()), m_doc(doc)
{
    SetupForm(*m_ui);
    connect(m_ui->ctl1, &QPushButton::clicked, this, &CEcBaseDialog::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &CEcBaseDialog::reject);
}

CEcBaseDialog::~CEcBaseDialog() = default;

QStringList CEcBaseDialog::ModelsOfKind(int kind)
{
    // The list comes back in catalogue order, and empty for an unknown kind or without a
    // catalogue.
    QStringList models;
    const KindRow* row = RowOf(kind);
    const CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    if (!row || !catalogue)
        return models;
    for (int i = 0; i < catalogue->GetSystemControllerCount(); ++i) {
        const CSystemControllerSpec* spec = catalogue->GetSystemController(i);
        if (spec->GetItemKind() != row->itemKind)
            continue;
        // Only kinds 3 and 4 drop records that are unavailable or unreleased; kinds 0 to 2 list
        // every record of their item kind.
        if (row->availableOnly && (IsGeneralSpecAvailableInArea(spec) != 1 || !spec->IsReleased()))
            continue;
        models.push_back(spec->GetModelName());
    }
    return models;
}

void CEcBaseDialog::showEvent(QShowEvent* event)
{
    // The controls are filled on the first show only. Filling them again would add the models
    // twice and overwrite what the user has typed.
    if (!m_opened) {
        m_opened = true;
        OnOpen();
    }
    CQuorDialog::showEvent(event);
}

void CEcBaseDialog::OnOpen()
{
    // Field 3 of the address accepts 1 to 254, which keeps out 0 and 255.
    m_ui->ctl1365->SetFieldRange(3, 1, 254);
    m_ui->ctl1363->setMaxLength(20);
    m_ui->ctl1364->setMaxLength(20);
    if (const KindRow* row = RowOf(m_nKind)) {
        setWindowTitle(LoadQuorString(row->caption));
        m_ui->ctl1016->setEnabled(row->listEnabled);
        QStringList models = ModelsOfKind(m_nKind);
        // Sorted by the rules of the user's language; models that compare equal keep their
        // catalogue order.
        std::stable_sort(models.begin(), models.end(),
                         [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
        m_ui->ctl1016->addItems(models);
    }
    m_ui->ctl1505->setVisible(m_nKind == 2);
    // The first model that begins with the preset one, else the first.
    int selected = m_ui->ctl1016->count() ? 0 : -1;
    // A preset that begins no model leaves the first one selected, and an empty list leaves -1, no
    // selection. The preset also works where the list is disabled and the user cannot choose.
    if (!m_strModel.isEmpty()) {
        for (int i = 0; i < m_ui->ctl1016->count(); ++i) {
            if (m_ui->ctl1016->itemText(i).startsWith(m_strModel, Qt::CaseInsensitive)) {
                selected = i;
                break;
            }
        }
    }
    m_ui->ctl1016->setCurrentIndex(selected);
    m_ui->ctl1363->setText(m_strSymbol);
    m_ui->ctl1364->setText(m_strName);
    m_ui->ctl1365->SetAddress(m_nIpAddress);
    // The box is set for the other kinds too, although only kind 2 shows it, because accept reads
    // it back whatever the kind.
    m_ui->ctl1505->setChecked(m_nToBms != 0);
    ShrinkToFit();
}

void CEcBaseDialog::accept()
{
    // The members take the input before the tests, so they already hold it when a test fails and
    // the dialog stays open. They count as confirmed only once the dialog is accepted.
    m_strSymbol = m_ui->ctl1363->text();
    m_strName = m_ui->ctl1364->text();
    m_nIpAddress = m_ui->ctl1365->GetAddress();
    // Any non-zero preset comes back as 1.
    m_nToBms = m_ui->ctl1505->isChecked() ? 1 : 0;
    m_strModel = m_ui->ctl1016->currentText();
    // The duplicate test comes first: an empty name another item also has is a duplicate.
    if (m_doc && !m_doc->IsNameUnique(m_strName, m_nKind, m_pControlSystem, m_pEntry, m_pAdapter)) {
        // Kind 1 has its own message for a name already taken. The focus then returns to the name
        // field for another try.
        QuorMessageBoxId(m_nKind == 1 ? kNameExistsControlSystem : kNameExists, kMbOk | kMbIconInformation);
        FocusControl(1364);
        return;
    }
    if (m_strName.isEmpty()) {
        QuorMessageBoxId(kNameEmpty, kMbOk | kMbIconInformation);
        FocusControl(1364);
        return;
    }
    CQuorDialog::accept();
}
