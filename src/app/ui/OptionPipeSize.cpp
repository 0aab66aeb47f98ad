/*
 * Offers eight two-way choices whose buttons follow from kFirsts: entry i and the next id belong
 * to m_nValue[i]. The constructor groups the buttons and relabels them for inch users; showEvent
 * selects from the opener's values, and accept reads them back.
 */
#include "app/ui/OptionPipeSize.h"

#include <vector>
#include <QPushButton>
#include "services/QuorPipingApp.h"
#include "app/ui/RadioGroups.h"
#include "services/GraphicsContext.h"
#include "ui_OptionPipeSize.h"

namespace {
// The first control of each choice; the second is the next id.
constexpr int kFirsts[8] = {1249, 1251, 1253, 1255, 1257, 1265, 1267, 1269};
} // namespace

COptionPipeSize::COptionPipeSize(QWidget* parent) : CQuorDialog(parent), m_ui(std::make_unique<Ui::OptionPipeSize>())
{
    SetupForm(*m_ui);
    for (int first : kFirsts)
        MakeExclusive(this, {first, first + 1});
    int inch = 0;
    if (QuorApp() && QuorApp()->GetUnitInch(&inch) && inch != 0) {
        // Diameters in millimetres with the buttons that show them. Each of the sixteen ids is
        // listed once; one left out would keep the form's text.
        const std::pair<double, std::vector<int>> sizes[] = {
            {25.4, {1249, 1266, 1270}},        {28.58, {1250, 1265, 1267, 1269}}, {31.75, {1251, 1254, 1268}},
            {34.93, {1252, 1253, 1255, 1258}}, {38.1, {1256, 1257}},
        };
        for (const auto& [mm, ids] : sizes) {
            for (int id : ids) {
                if (auto* b = ControlAs<QAbstractButton>(id))
                    b->setText(FormatPipeSizeInch(mm));
            }
        }
    }
    connect(m_ui->ctl1, &QPushButton::clicked, this, &COptionPipeSize::accept);
    connect(m_ui->ctl2, &QPushButton::clicked, this, &COptionPipeSize::reject);
}

COptionPipeSize::~COptionPipeSize() = default;

void COptionPipeSize::showEvent(QShowEvent* event)
{
    for (int i = 0; i < 8; ++i)
        SetRadioIndex({kFirsts[i], kFirsts[i] + 1}, m_nValue[i]);
    CQuorDialog::showEvent(event);
}

void COptionPipeSize::accept()
{
    // A negative index becomes 0, the first button of the pair.
    for (int i = 0; i < 8; ++i)
        m_nValue[i] = std::max(0, RadioIndex({kFirsts[i], kFirsts[i] + 1}));
    CQuorDialog::accept();
}
