/*
 * Carries values between the widgets of the component dialogs and their members, converting to and
 * from the units the user sees. The Show and Fill functions write a field and the Read functions
 * take it back, so each pair must agree on its conventions: entry 0 of a size list is "Auto" and
 * means 0.0, and a blank address means -1. Nothing is kept between calls; units come from the
 * settings or the project each time.
 */
#include "dialogs/ui/ComponentDialogSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/ui/EditFilter.h"
#include "framework/FieldLimits.h"
#include "services/DisplayUnits.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueUtils.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "document/Project.h"
#include "framework/SafeFormat.h"
#include "framework/UiHooks.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"

namespace {
enum : UINT { kAddressRangeText = 473 };
} // namespace

void CComponentDialogSupport::ShowLength(QLineEdit* edit, QLabel* unit, double metres)
{
    const CDisplayUnits units = CDisplayUnits::FromSettings();
    edit->setText(units.FormatLength(metres));
    unit->setText(units.LengthUnit());
}

double CComponentDialogSupport::ReadLength(const QLineEdit* edit)
{
    // The settings are read again here, so the unit must not change between ShowLength and this
    // call, or the same text would give another length. Text that is no number reads as 0.
    return CDisplayUnits::FromSettings().LengthFromShown(edit->text().toDouble());
}

void CComponentDialogSupport::ShowBends(QLineEdit* edit, int bends)
{
    edit->setText(QString::number(bends));
}

void CComponentDialogSupport::FilterLengthAndBends(QLineEdit* length, QLineEdit* bends)
{
    CEditFilter::InstallDecimal(length, field_limits::kLengthDigits, field_limits::kLengthDecimals);
    CEditFilter::InstallInteger(bends, field_limits::kBendDigits);
}

void CComponentDialogSupport::FilterAddress(QLineEdit* address)
{
    CEditFilter::InstallInteger(address, 3);
}

bool CComponentDialogSupport::InchUnits(CSystem* system)
{
    // A missing system or project counts as millimetres.
    return system && system->GetProject() && system->GetProject()->GetUnitInch() != 0;
}

void CComponentDialogSupport::FillPipeSizes(QComboBox* list, CSystem* system, const QString& series, int position,
                                            int line, double storedMm, Qt::CaseSensitivity cs)
{
    const bool inch = InchUnits(system);
    // "Auto" must stay first, because ReadPipeSize knows it by its index. Without the application
    // or its size map it is the only entry.
    QStringList sizes{QStringLiteral("Auto")};
    if (CQuorPipingApp* app = QuorApp(); app && app->GetReplacePipeSizeMap())
        app->GetReplacePipeSizeMap()->FillSizeCombo(&sizes, series, position, line, inch);
    list->clear();
    list->addItems(sizes);
    int index = 0;
    if (storedMm != 0.0) {
        // The list holds formatted text, so the stored size is formatted in the same unit and
        // compared as text. A size the list lacks leaves "Auto" selected.
        const QString text = FormatPipeDiameter(storedMm, inch ? 1 : 0);
        for (int i = 1; i < sizes.size(); ++i)
            if (sizes[i].compare(text, cs) == 0) {
                index = i;
                break;
            }
    }
    list->setCurrentIndex(index);
}

double CComponentDialogSupport::ReadPipeSize(const QComboBox* list, CSystem* system)
{
    // Covers both "Auto" at index 0 and a list without a selection at -1.
    if (list->currentIndex() <= 0)
        return 0.0;
    const QString text = list->currentText();
    return InchUnits(system) ? ParsePipeSizeInch(text) : text.toDouble();
}

QString CComponentDialogSupport::ReuseResult(int liquidStatus, int gasStatus)
{
    // The second argument is 1 for the liquid line and 0 for the gas line; liquid comes first.
    return CReplacePipeSizeMap::FormatReuseStatus(liquidStatus, 1) + QLatin1Char('\n') +
           CReplacePipeSizeMap::FormatReuseStatus(gasStatus, 0);
}

QString CComponentDialogSupport::AddressText(int address)
{
    return address == -1 ? QString() : QString::number(address);
}

int CComponentDialogSupport::ReadAddress(const QLineEdit* edit, int lo, int hi, bool* ok)
{
    const QString text = edit->text();
    // Blank becomes -1 and passes whatever the range. Text that is no number reads as 0, so it
    // fails when lo is 1. With a range of 1 to 64, both 0 and 65 are refused.
    const int address = text.isEmpty() ? -1 : text.toInt();
    *ok = address == -1 || (address >= lo && address <= hi);
    if (!*ok)
        QuorMessageBox(FormatQuorString(kAddressRangeText, {lo, hi}), kMbOk);
    // A refused address is returned too, so callers must test ok before using it.
    return address;
}

void CComponentDialogSupport::OpenUnitData(const QString& modelOrKey)
{
    // The dialog is handed a pointer to a changeable string, so it gets a local copy and the
    // caller's text stays as it is.
    QString key = modelOrKey;
    QuorRunDialog(kUnitDataPdfDialogId, &key);
}
