// The <model> section of "temp.csv": one line of 125 tab-separated fields per
// piece of equipment, grouped by control system.
#include "reports/ProposalCSVGenerator.h"

#include <algorithm>

#include "services/UnitConversion.h"
#include "document/ControlPredicates.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/AerwynSpec.h"
#include "catalogue/BranchBoxSpec.h"
#include "systems/SystemFamily.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/CatalogueUtils.h"
#include "catalogue/DCMCSpec.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/RemoteControllerSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/Aerwyn.h"
#include "control/ControllerKinds.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/EcController.h"
#include "document/HubItem.h"
#include "dialogs/TypeNameTable.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/TextFile.h"
#include "model/DVControllerAttribute.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFactory.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/OutdoorAttribute.h"
#include "model/PipeDevice.h"
#include "reports/ProposalStrings.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"

namespace {

// Fields are addressed by zero-based index, so column n of the line is f[n - 1] and the last one
// is f[124]. Writers assign by index into a list of this size, so a new column means changing this
// number together with the indexes used below.
constexpr int kFieldCount = 125;

// Case-insensitive match for system types, series names and item keys. A missing record usually
// reaches it as an empty string, which matches none of the literals used here, so callers need no
// separate null check.
bool Same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A text counts as a real value when it is neither empty nor the "-" placeholder. This decides
// where footnote marks may be attached.
bool Usable(const QString& t)
{
    return !t.isEmpty() && t != QLatin1String("-");
}

QString OrDash(const QString& t)
{
    // Leaves a "-" that is already there alone, so it can be applied to catalogue texts that may
    // carry the placeholder themselves.
    return t.isEmpty() ? QStringLiteral("-") : t;
}

// Pads to at least three digits: 7 gives "007". The value must not be negative, because -1 is the
// sign for an unset address; callers test for that first.
QString Address3(int address)
{
    return QString::asprintf("%03d", address);
}

// An unset address (-1) leaves its field empty, as in every unit line.
QString AddressOrEmpty(int address)
{
    // Zero is a valid address and prints as "000"; the empty field is kept for negative values.
    return address >= 0 ? Address3(address) : QString();
}

// "3N~380-415V" is the phase "3N~" and the voltage "380-415V".
QPair<QString, QString> SplitSupply(const QString& supply)
{
    return CProposalCSVGenerator::SplitPowerSupply(supply);
}

// Rebuilds the supply text with a blank between phase and voltage and the frequency at the end:
// "3N~380-415V" with 50 becomes "3N~ 380-415V 50Hz".
QString PowerSupplyText(const QString& supply, int hz)
{
    const auto [phase, voltage] = SplitSupply(supply);
    return phase + QLatin1Char(' ') + voltage + QString::asprintf(" %dHz", hz);
}

// The kind tag is checked before the static_cast, so a null pointer and a record of another kind
// both come back as null. Callers then have a single pointer to test.
const COutDoorSpec* AsOutdoor(const CDeviceSpec* s)
{
    return s && s->GetSpecKind() == kSpecOutdoor ? static_cast<const COutDoorSpec*>(s) : nullptr;
}

// Same contract as AsOutdoor, for indoor records.
const CInDoorSpec* AsIndoor(const CDeviceSpec* s)
{
    return s && s->GetSpecKind() == kSpecIndoor ? static_cast<const CInDoorSpec*>(s) : nullptr;
}

// The outdoor record's columns the lines read.
QString OutdoorSupply(const COutDoorSpec* s) { return s->m_texts76[0]; }   // 76
QString OutdoorCurrent(const COutDoorSpec* s) { return s->m_texts76[1]; }  // 77
QString OutdoorClass(const COutDoorSpec* s) { return s->m_texts76[2]; }    // 78
// The index is the module slot, 0 to 2. A slot may be unfilled, so pass the text through
// IsModuleAbsent before counting it as a module.
QString ModuleModel(const COutDoorSpec* s, int i) { return s->m_outputTexts[i]; } // 79-81
// Non-zero marks a record that is put together from modules; WriteOutdoorRow then derives the
// quantity from the module slots.
int CombinationFlag(const COutDoorSpec* s) { return s->m_values41[0]; }     // 41
// Zero means no selectable heating mode as far as WriteOutdoorRow is concerned. Value 4 is special
// there: the mode is then taken from the unit and not from this number.
int HeatingModeKind(const COutDoorSpec* s) { return s->m_values41[1]; }     // 42
// Reduces the stored number to 0 or 1, so a negative value counts as not set.
int WaterFlag(const COutDoorSpec* s) { return s->m_values131[2] > 0 ? 1 : 0; } // 133

bool IsModuleAbsent(const QString& m)
{
    return m.isEmpty() || m == QLatin1String("-");
}

// dynamic_cast yields null for a missing attribute and for one of another class, so the result
// covers a null device, no attribute and a wrong type in one test.
CIndoorAttribute* IndoorAttr(CDevice* d)
{
    return d ? dynamic_cast<CIndoorAttribute*>(d->Attribute()) : nullptr;
}

// Falls back to 50 when there is no document or no project property, so a supply text still ends
// in a frequency.
int Frequency(const CQuorProjectDoc* doc)
{
    return doc && doc->GetProjectProperty() ? doc->GetProjectProperty()->m_frequency : 50;
}

// Gets the relative humidity for a dry and wet bulb pair through the output argument of
// GetCoolingWetBulb. The temperatures are by-value copies, so passing their addresses cannot
// change the caller's values. If the call leaves rh alone, the result is 0.
int Humidity(double dryBulb, double wetBulb)
{
    int rh = 0;
    GetCoolingWetBulb(&dryBulb, &rh, &wetBulb, true, 0);
    return rh;
}

} // namespace

// Turns a capacity into text for the chosen unit. The convert flag matters for unit 2 alone:
// callers pass false when they have already picked the record's own unit 2 figure, and true when
// the value still needs conversion. Unit 1 prints the value as it is, and unit 3 converts whatever
// the flag says.
QString CProposalCSVGenerator::FormatCapacity(double value, bool convert) const
{
    // An exact zero stands for no figure and prints as a dash. A tiny non-zero value passes this
    // test and prints as a rounded number.
    if (value == 0)
        return QStringLiteral("-");
    switch (m_capacityUnit) {
    case 1: return QString::asprintf("%.2f", value);
    case 2: return QString::asprintf("%.0f", convert ? ConvertCapacityUnit(value, 1) : value);
    case 3: return QString::asprintf("%.0f", ConvertCapacityUnit(value, 0));
    // An unknown unit setting gives an empty field, which differs from the dash for a zero
    // capacity.
    default: return {};
    }
}

// Input is in Celsius; setting 2 converts to Fahrenheit. For example 35 becomes 35 * 1.8 + 32 and
// prints as "95.0".
QString CProposalCSVGenerator::FormatTemperature(double celsius) const
{
    return QString::asprintf("%.1f", m_temperatureUnit == 2 ? celsius * 1.8 + 32 : celsius);
}

// Joins without quoting or escaping, so field texts must not contain a tab or a line break. The
// 125 fields give 124 tabs, and empty fields keep their place between them.
void CProposalCSVGenerator::WriteModelLine(CTextFile& file, const QStringList& fields)
{
    file.WriteString(fields.join(QLatin1Char('\t')) + QLatin1Char('\n'));
}

// Fills f[41] to f[52] from the proposal spec. mark19 goes onto text 19, while markTexts goes onto
// the first six texts. The list must already have its full length, because fields are assigned and
// not appended.
void CProposalCSVGenerator::SpecGroups(QStringList& f, const CProposalSpec* spec, const QString& mark19,
                                       const QString& markTexts)
{
    // Dashes go in first so that a missing spec leaves a complete group. With a spec all twelve
    // fields are overwritten, even by an empty text, so dashes from this loop survive only when
    // spec is null.
    for (int i = 42; i <= 53; ++i)
        f[i - 1] = QStringLiteral("-");
    if (!spec)
        return;
    const QString texts[6] = {spec->text[15], spec->PowerGroup(), spec->text[10], spec->text[11], spec->text[12],
                              spec->text[13]};
    // The mark is added only to a real value: with " *3", a text "1.5" becomes "1.5 *3", while "-"
    // and an empty text stay as they are.
    for (int i = 0; i < 6; ++i)
        f[41 + i] = texts[i] + (!markTexts.isEmpty() && Usable(texts[i]) ? markTexts : QString());
    // Unlike the six texts above, this one takes its mark without a Usable test.
    f[47] = spec->text[19] + mark19;
    f[48] = spec->trans[0];
    f[49] = spec->trans[1];
    f[50] = spec->trans[2];
    f[51] = spec->text[17];
    f[52] = spec->text[18];
}

namespace {
// A line of 125 empty fields with the document columns in place.
QStringList EmptyLine(const QString& documents)
{
    // The elements have to be appended here, since reserve only sets aside memory and assigning to
    // f[i] needs an existing element.
    QStringList f;
    f.reserve(kFieldCount);
    for (int i = 0; i < kFieldCount; ++i)
        f << QString();
    const QStringList docs = documents.split(QLatin1Char('\t'));
    // Document columns occupy f[105] to f[116], right behind the third module block. The double
    // bound drops surplus parts and leaves fields empty when the text has fewer than twelve.
    for (int i = 0; i < 12 && i < docs.size(); ++i)
        f[105 + i] = docs[i];
    return f;
}
} // namespace

// Writes the cooling triple to f[25] to f[27] and the heating triple to f[28] to f[30]. Humidity
// is computed from the Celsius values before formatting, so the display unit has no effect on it.
void CProposalCSVGenerator::AirColumns(QStringList& f, double coolDb, double coolWb, double heatDb,
                                       double heatWb) const
{
    f[25] = FormatTemperature(coolDb);
    f[26] = FormatTemperature(coolWb);
    f[27] = QString::number(Humidity(coolDb, coolWb));
    f[28] = FormatTemperature(heatDb);
    f[29] = FormatTemperature(heatWb);
    f[30] = QString::number(Humidity(heatDb, heatWb));
}

// Fills the same six fields as AirColumns, but from the project-wide condition, where humidity is
// stored and not worked out from the temperatures. The pointer must not be null.
void CProposalCSVGenerator::OutdoorDesignColumns(QStringList& f, const CDesignCondition* dc) const
{
    f[25] = FormatTemperature(dc->m_coolOutdoorDb);
    f[26] = FormatTemperature(dc->m_coolOutdoorWb);
    f[27] = QString::number(dc->m_coolOutdoorRh);
    f[28] = FormatTemperature(dc->m_heatOutdoorDb);
    f[29] = FormatTemperature(dc->m_heatOutdoorWb);
    f[30] = QString::number(dc->m_heatOutdoorRh);
}

// --- control-equipment lines ---

QStringList CProposalCSVGenerator::ControlLine(const CProposalSpec* spec, const QString& tag, const QString& model,
                                               const QString& description)
{
    // Builds the part shared by the control and accessory lines. A null spec is allowed: the line
    // then keeps its tag, model and description, with dashes in the spec group. Callers override
    // single fields afterwards, so new defaults belong here and not in WriteControlLine.
    QStringList f = EmptyLine(FormatDocumentColumns(spec));
    f[0] = tag;
    f[1] = model;
    f[3] = description;
    if (spec)
        f[10] = spec->text[8];
    f[38] = f[39] = f[40] = QStringLiteral("-");
    SpecGroups(f, spec, {}, {});
    // Quantity defaults to one; WriteJaceRow replaces it with a count.
    f[53] = QStringLiteral("1");
    f[120] = f[121] = QStringLiteral("0");
    return f;
}

// Last step for lines made by ControlLine: it registers the wiring items of the spec and then
// writes the line. Going through here keeps the wiring data in step with the rows, so call it once
// per printed line.
void CProposalCSVGenerator::WriteControlLine(CTextFile& file, const CProposalSpec* spec, const QStringList& f)
{
    RegisterWiringItems(spec, 0, nullptr);
    WriteModelLine(file, f);
}

// Writes a row for an item known only by its model text, such as a joint kit, an interface or a
// power supply unit. The quantity stays at one, so a caller that needs several pieces calls it
// repeatedly.
void CProposalCSVGenerator::WriteFixedModelRow(CTextFile& file, const QString& model, const QString& tag,
                                               const QString& systemName, unsigned descriptionId,
                                               const CDeviceSpec* record, const QString& remark,
                                               const QString& fallback)
{
    // In this method the area limits the lookup only for rows tagged "SC"; other tags pass -1 in
    // its place.
    const CProposalSpec* spec = FindProposalSpec(model, kSpecScKind, 0, tag == QLatin1String("SC") ? m_ulArea : -1);
    // The description comes from the catalogue record if there is one, else from the string id if
    // it is not 0, else from the fallback. A caller passing a record therefore has its string id
    // ignored, and one passing neither gets the fallback, which may be empty.
    QString description = fallback;
    if (record)
        description = CTypeNameTable().ToCatalogueName(record->GetTypeName());
    else if (descriptionId)
        description = LoadQuorString(descriptionId);
    QStringList f = ControlLine(spec, tag, model, description);
    f[2] = systemName;
    f[118] = remark;
    WriteControlLine(file, spec, f);
}

namespace {
// The catalogue type name of a system controller's record, empty without one.
QString ScTypeName(const QString& model)
{
    // Both the catalogue and the record may be missing; either case gives an empty description and
    // the row is still written.
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const CSystemControllerSpec* record = catalogue ? catalogue->FindSystemControllerSpec(model) : nullptr;
    return record ? CTypeNameTable().ToCatalogueName(record->GetTypeName()) : QString();
}
} // namespace

// Used for the project's own controller, its list of system controllers, the adapter of an EC
// controller and the linked model of a remote controller. The name goes to the remark field
// f[118].
void CProposalCSVGenerator::WriteSystemControllerRow(CTextFile& file, const CSystemController* controller)
{
    const QString type = ScTypeName(controller->GetModelName());
    const CProposalSpec* spec = FindProposalSpec(controller->GetModelName(), kSpecScKind, 0, m_ulArea);
    QStringList f = ControlLine(spec, QStringLiteral("SC"), controller->GetModelName(), type);
    // A controller without an owner has no address to look up and gets "000". An owned one with an
    // unset address gets an empty field instead, so the two cases remain distinguishable in the
    // output.
    f[5] = controller->m_pOwner ? AddressOrEmpty(controller->GetAddress(0)) : QStringLiteral("000");
    f[118] = controller->GetName();
    WriteControlLine(file, spec, f);
}

// Builds the same kind of row as WriteSystemControllerRow for an entry that supplies its model and
// name directly; the address field is fixed at "000".
void CProposalCSVGenerator::WriteEcControllerRow(CTextFile& file, const CEcController* entry)
{
    const QString type = ScTypeName(entry->GetModel());
    const CProposalSpec* spec = FindProposalSpec(entry->GetModel(), kSpecScKind, 0, m_ulArea);
    QStringList f = ControlLine(spec, QStringLiteral("SC"), entry->GetModel(), type);
    f[5] = QStringLiteral("000");
    f[118] = entry->GetName();
    WriteControlLine(file, spec, f);
}

// Written as an "SC" row with the entry's real address; the remark field is left empty.
void CProposalCSVGenerator::WriteVxcRow(CTextFile& file, const CVXC* vxc)
{
    const QString type = ScTypeName(vxc->GetModelName());
    const CProposalSpec* spec = FindProposalSpec(vxc->GetModelName(), kSpecScKind, 0, m_ulArea);
    QStringList f = ControlLine(spec, QStringLiteral("SC"), vxc->GetModelName(), type);
    f[5] = AddressOrEmpty(vxc->GetAddress(0));
    WriteControlLine(file, spec, f);
}

// Combines several items into one row: the spec is looked up by the item's name, while the printed
// model and description come from the string table.
void CProposalCSVGenerator::WriteJaceRow(CTextFile& file, const CHubItem* item, int count)
{
    const CProposalSpec* spec = FindProposalSpec(item->GetName(), kSpecScKind, 0, m_ulArea);
    QStringList f = ControlLine(spec, QStringLiteral("SC"), LoadQuorString(kStrJaceModel),
                                CTypeNameTable().ToCatalogueName(LoadQuorString(kStrJace)));
    f[5] = QStringLiteral("000");
    // Replaces the quantity of one set by ControlLine, so a count of 3 gives one line with "3" and
    // not three lines.
    f[53] = QString::number(count);
    WriteControlLine(file, spec, f);
}

// Looks the model up under its own spec kind with no area limit, then adds addresses, description
// and group name to the common control line.
void CProposalCSVGenerator::WriteAerwynRow(CTextFile& file, const CAerwyn* aerwyn)
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const CAerwynSpec* record = catalogue ? catalogue->FindAerwynSpec(aerwyn->GetModelName()) : nullptr;
    const CProposalSpec* spec = FindProposalSpec(aerwyn->GetModelName(), kSpecAerwynKind, 0, -1);
    QStringList f = ControlLine(spec, QStringLiteral("LC"), aerwyn->GetModelName(),
                                record ? CTypeNameTable().ToCatalogueName(record->GetTypeName()) : QString());
    // The three address fields are f[5] to f[7]; a slot with a negative address stays empty
    // without shifting the others.
    for (int i = 0; i < 3; ++i) {
        const int a = aerwyn->GetAddress(i);
        f[5 + i] = a >= 0 ? Address3(a) : QString();
    }
    f[8] = aerwyn->GetDescription();
    f[9] = aerwyn->m_strGroupName;
    // Replaces the dash from ControlLine with the two record texts and the frequency. Without a
    // record the field becomes empty, not a dash.
    f[38] = record ? record->m_texts[0] + QLatin1Char(' ') + record->m_texts[1] +
                         QString::asprintf(" %dHz", Frequency(m_doc))
                   : QString();
    f[117] = aerwyn->HasGroupName() ? QStringLiteral("1") : QStringLiteral("0");
    WriteControlLine(file, spec, f);
}

// Writes the unit's row and, for one record type, the external adapters its contacts require.
// hasCentral is worked out by WriteModelBlock, which must have gone through the system controllers
// first.
void CProposalCSVGenerator::WriteDidoRow(CTextFile& file, const CDCMC* dcmc, int hasCentral)
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const CDCMCSpec* record = catalogue ? catalogue->FindPiAiDidoSpec(dcmc->GetModelName()) : nullptr;
    const CProposalSpec* spec = FindProposalSpec(dcmc->GetModelName(), kSpecScKind, 0, m_ulArea);
    QStringList f = ControlLine(spec, QStringLiteral("DI"), dcmc->GetModelName(),
                                record ? CTypeNameTable().ToCatalogueName(record->GetTypeName()) : QString());
    f[5] = AddressOrEmpty(dcmc->GetAddress(0));
    WriteControlLine(file, spec, f);
    // Adapters are added only for an ITEM_DCMC2 record in a project with a centralized controller;
    // otherwise the unit's own row is the whole result.
    if (!record || !Same(record->GetItemKey(), "ITEM_DCMC2") || !hasCentral)
        return;
    // Up to 2 contacts need no adapter, 3 or 4 need one, 5 or more need two. With 4 contacts the
    // first test fails, the second holds, and one adapter row follows.
    const int adapters = dcmc->m_nContacts >= 5 ? 2 : dcmc->m_nContacts >= 3 ? 1 : 0;
    for (int i = 0; i < adapters; ++i)
        WriteFixedModelRow(file, record->GetAdapterModel(), QStringLiteral("OTH"), {}, kStrExternalIoAdapter, nullptr,
                           {});
}

// Writes one remote controller row followed by the receiver or companion part that its item type
// calls for. WriteModelBlock may call this several times for the same controller, and the
// accessory rows are then repeated as well.
void CProposalCSVGenerator::WriteRemoteControllerRow(CTextFile& file, const CRemoteController* rc,
                                                     const CGroup* group)
{
    // A controller flagged as standard produces neither its own row nor accessory rows.
    if (rc->m_nStandard)
        return;
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const CRemoteControllerSpec* record =
        catalogue ? catalogue->FindRemoteControllerSpec(rc->GetModelName()) : nullptr;
    const QString key = record ? record->GetItemKey() : QString();
    const CProposalSpec* spec = FindProposalSpec(rc->GetModelName(), kSpecScKind, 0, m_ulArea);
    QStringList f = ControlLine(spec, QStringLiteral("RC"), rc->GetModelName(),
                                record ? CTypeNameTable().ToCatalogueName(record->GetTypeName()) : QString());
    // The address is printed only when IsKE holds; for other controllers the field is empty even
    // if an address is stored.
    f[5] = rc->IsKE() ? AddressOrEmpty(rc->GetAddress(0)) : QString();
    f[9] = GroupLabel(group);
    if (spec && Same(key, "ITEM_RC2")) {
        // The " *1" mark goes to the last usable of the three trans texts, which SpecGroups has
        // put in f[48] to f[50]. With trans[1] filled and trans[2] a dash, part is 1 and f[49]
        // gets the mark. This has to come after ControlLine, which fills those fields.
        const int part = Usable(spec->trans[2]) ? 2 : Usable(spec->trans[1]) ? 1 : 0;
        f[48 + part] += QStringLiteral(" *1");
    }
    f[124] = Same(key, "ITEM_RC8") ? QStringLiteral("1") : QString();
    WriteControlLine(file, spec, f);
    // The accessory models below are read from the record, and the item key is empty without one.
    if (!record)
        return;
    // An ITEM_RC8 controller is followed by a second "RC" row for the model named in its record.
    // This needs no group.
    if (Same(key, "ITEM_RC8")) {
        WriteFixedModelRow(file, record->m_extraText, QStringLiteral("RC"), {}, 0, nullptr, {});
    } else if (Same(key, "ITEM_RC5") && group) {
        // The receiver depends on the group: outside a built-in WA group the record names the
        // model to add for this controller.
        if (!IsBuiltInWaGroup(group)) {
            WriteFixedModelRow(file, record->m_extraText, QStringLiteral("OTH"), {}, kStrWirelessReceiver, nullptr,
                               {});
        } else if (!group->m_remoteControllers.empty() && group->m_remoteControllers.front()->HasSameId(*rc) &&
                   HasNonWaUnitOfWaGroup(group)) {
            WriteFixedModelRow(file, QStringLiteral("KIR-FA32MA"), QStringLiteral("OTH"), {}, kStrWirelessReceiver,
                               nullptr, {});
        }
    }
}

// --- unit lines ---

void CProposalCSVGenerator::WriteOutdoorRow(CTextFile& file, CDevice* outdoor)
{
    // System, catalogue record and attribute can each be missing, so the fields below fall back
    // one by one. The device itself must not be null. The order of steps matters at the end, where
    // the module blocks are formatted before the unit registers its own wiring.
    CSystem* system = outdoor->GetSystem();
    const QString type = system ? system->GetTypeName() : QString();
    const COutDoorSpec* record = AsOutdoor(outdoor->GetSpec());
    auto* attr = dynamic_cast<COutDoorAttribute*>(outdoor->Attribute());
    const bool lhlf = Same(type, "LH") || Same(type, "LF");
    // The seacoast flag adds "-BS" to printed model names here and in the module blocks.
    const int bs = attr ? attr->m_bSeacoast : 0;
    QString model;
    const CProposalSpec* spec = nullptr;
    const QString recordModel = record ? record->GetModelName() : (attr ? attr->m_strModelName : QString());
    if (lhlf) {
        // LH and LF units go through the packaged unit catalogue: the printed model and the spec
        // lookup both use the set's first list name. Without a matching set the model is empty.
        const CSetsubiVuvSpec* set = GetPackagedUnitCatalogue()->FindByModel(recordModel);
        model = set ? set->GetFirstListName(0) : QString();
        spec = FindProposalSpec(model, kSpecOutdoorKind, 0, -1);
    } else {
        // The lookup uses the plain record model; the "-BS" suffix is added only to the printed
        // name.
        spec = FindProposalSpec(recordModel, kSpecOutdoorKind, 0, -1);
        model = recordModel + (bs ? QStringLiteral("-BS") : QString());
    }
    // Module blocks register their rows before the unit's own row.
    QStringList f = EmptyLine(FormatDocumentColumns(spec));
    f[0] = QStringLiteral("OC");
    f[1] = model;
    f[2] = system ? system->GetName() : QString();
    if (record) {
        // toInt returns 0 for an empty text too, so emptiness is ruled out before 0 is read as
        // R22. A number other than 0 and 3 leaves the refrigerant name empty.
        const int refrigerant = record->m_refrigerant.toInt();
        const QString refName = refrigerant == 3 ? QStringLiteral("R410A") : refrigerant == 0 && !record->m_refrigerant.isEmpty() ? QStringLiteral("R22") : QString();
        const QString series = record->GetSeries();
        QString seriesName;
        // The series is tested before the system type, so a ZV record in a DOA system is named by
        // its series. Within DOA, VMQ gives "Q3" and the remaining series give "K".
        if (Same(series, "LH"))
            seriesName = LoadQuorString(kStrCloseControl);
        else if (Same(series, "LF"))
            seriesName = LoadQuorString(kStrLargeFloorStanding);
        else if (Same(series, "ZV"))
            seriesName = QStringLiteral("Zelvo K");
        else if (Same(series, "ZVQ3"))
            seriesName = QStringLiteral("Zelvo Q3");
        else if (Same(type, "DOA"))
            seriesName = Same(series, "VMQ") ? QStringLiteral("Q3") : QStringLiteral("K");
        else if (Same(type, "HVN"))
            seriesName = QStringLiteral("HYBRID VARENTO");
        // A series without a special name appears in the description under its own code.
        if (seriesName.isEmpty())
            seriesName = series;
        f[3] = FormatQuorString(kStrOutdoorDescription, {refName, seriesName});
    }
    f[4] = attr ? attr->GetRefText() : QString();
    for (int i = 0; i < 3; ++i) {
        // The count is checked before an address is read, so devices with fewer than three
        // addresses leave the rest empty.
        const int a = i < outdoor->GetAddressCount() ? outdoor->GetAddress(i) : -1;
        f[5 + i] = a >= 0 ? Address3(a) : QString();
    }
    if (spec)
        f[10] = spec->text[8];

    // Capacities, inputs and COP.
    if (record && system && system->IsGuHuTuOrDlv()) {
        // For these packaged systems the outdoor row shows capacity only when the type is TU and
        // the first child is missing or not an indoor unit. In the other cases f[11] to f[24] stay
        // empty, and WriteIndoorRow prints the rated figures on the indoor rows.
        CDeviceArray* children = outdoor->HasChildren() ? outdoor->GetChildren() : nullptr;
        CDevice* first = children && !children->empty() ? children->front() : nullptr;
        if (Same(type, "TU") && (!first || first->GetDeviceType() != kDeviceTypeIndoor)) {
            double cool = record->m_values12[0], heat = record->m_values12[1];
            // With the UL flag the other pair of rated values is used. They pass through
            // ConvertCapacityUnit first because FormatCapacity may convert them once more for the
            // unit the user chose.
            if (system->GetUlFlag() == 1) {
                cool = ConvertCapacityUnit(record->m_values12[2], 3);
                heat = ConvertCapacityUnit(record->m_values12[3], 3);
            }
            f[11] = FormatCapacity(cool, true);
            f[12] = FormatCapacity(heat, true);
            // The loop counts columns from 1, so it fills f[13] to f[24].
            for (int i = 14; i <= 25; ++i)
                f[i - 1] = QStringLiteral("-");
        }
    } else if (record) {
        double coolInput = 0, heatInput = 0;
        // The status bits tell which actual inputs are unusable: bit 0 for cooling, bit 1 for
        // heating. A set bit later turns the matching input and COP fields into dashes.
        const int status = GetOutdoorActualPowerInput(outdoor, &coolInput, &heatInput);
        const double ratedCool = record->m_values12[0], ratedHeat = record->m_values12[1];
        const double inCool = record->m_values12[4], inHeat = record->m_values12[5];
        const double corrCool = attr ? attr->m_dCoolingCapacity : 0;
        const double corrHeat = attr ? attr->m_dHeatingCapacity : 0;
        // Returns 0 for a zero input to avoid the division. Otherwise the ratio is cut to two
        // decimals, not rounded: 28 / 7.3 is 3.8356, times 100 and truncated gives 383, so the
        // result is 3.83 where rounding would print 3.84.
        auto cop = [](double capacity, double input) {
            if (input == 0)
                return 0.0;
            return double(static_cast<long long>(capacity / input * 100)) * 0.01;
        };
        // Order is rated cooling, rated heating, corrected cooling, corrected heating. The ratios
        // use the unconverted capacities, so the display unit does not influence them.
        double cops[4] = {cop(ratedCool, inCool), cop(ratedHeat, inHeat), cop(corrCool, coolInput),
                          cop(corrHeat, heatInput)};
        // The marker value replaces all four ratios for such systems and prints as "-999.90"
        // wherever the field is not dashed out below.
        if (system && system->HasIndoorKind78())
            for (double& c : cops)
                c = -999.9;
        const bool btu = m_capacityUnit == 2;
        // Unit 2 has its own figures in the record, so they are picked here and printed without
        // conversion. For unit 3 the normal rated value goes on, and FormatCapacity converts it.
        const double writtenCool = btu ? record->m_values12[2] : ratedCool;
        const double writtenHeat = btu ? record->m_values12[3] : ratedHeat;
        const QString dash = QStringLiteral("-");
        const bool c = m_capacityCorrect;
        const bool s1 = (status & 1) == 0, s2 = (status & 2) == 0;
        const int code = record->m_outdoorCode;
        // These three codes suppress the heating input and heating COP fields. The heating
        // capacity fields are not affected, and LH units ignore the test.
        const bool h = code == 301 || code == 302 || code == 303;
        auto num = [](double v) { return QString::asprintf("%.2f", v); };
        f[11] = FormatCapacity(writtenCool, false);
        f[12] = FormatCapacity(writtenHeat, false);
        f[13] = dash;
        f[16] = dash;
        f[17] = num(inCool);
        f[21] = num(cops[0]);
        // LF rows carry rated figures only; the corrected capacities, actual inputs and corrected
        // ratios are dashed whatever the correction setting is.
        if (Same(type, "LF")) {
            f[14] = f[15] = dash;
            f[18] = num(inHeat);
            f[19] = f[20] = dash;
            f[22] = num(cops[1]);
            f[23] = f[24] = dash;
        } else {
            const bool lh = Same(type, "LH");
            // Corrected figures appear only when the capacity correction setting is on. LH units
            // additionally have no corrected heating capacity, though their heating input and COP
            // can still be printed.
            f[14] = c ? FormatCapacity(corrCool, true) : dash;
            f[15] = lh ? dash : (c ? FormatCapacity(corrHeat, true) : dash);
            f[18] = !lh && h ? dash : num(inHeat);
            f[19] = c && s1 ? num(coolInput) : dash;
            f[20] = c && s2 && !(!lh && h) ? num(heatInput) : dash;
            f[22] = !lh && h ? dash : num(cops[1]);
            f[23] = c && s1 ? num(cops[2]) : dash;
            f[24] = c && s2 && !(!lh && h) ? num(cops[3]) : dash;
        }
    }

    // Outdoor and water design temperatures.
    const CDesignCondition* dc = m_doc ? m_doc->GetDesignCondition() : nullptr;
    // Per-unit temperatures need both this project setting and an attribute to read them from. If
    // either is missing, the project-wide condition is used, and with no condition at all the air
    // fields stay empty.
    const bool perUnit = dc && dc->m_perUnitTemperatures == 1;
    if (perUnit && attr)
        AirColumns(f, attr->m_dCoolingDryBulb, attr->m_dCoolingWetBulb, attr->m_dHeatingDryBulb,
                   attr->m_dHeatingWetBulb);
    else if (dc)
        OutdoorDesignColumns(f, dc);
    const bool water = system && IsWaterCooledSystem(system);
    if (water) {
        // Picks the unit's inlet temperature, then the project's, then 0. The 0 is a Celsius value
        // and is formatted like the others, so it reads "0.0" or "32.0" depending on the unit
        // setting.
        f[31] = FormatTemperature(perUnit && attr ? attr->m_dCoolingInletWater : dc ? dc->m_coolInletWater : 0);
        f[32] = FormatTemperature(perUnit && attr ? attr->m_dHeatingInletWater : dc ? dc->m_heatInletWater : 0);
    } else {
        f[31] = f[32] = QStringLiteral("-");
    }
    if (spec) {
        // Texts come in pairs holding the same data for the two settings; a setting other than 1
        // selects the second of the pair.
        f[33] = m_pipeUnit == 1 ? spec->text[1] : spec->text[2];
        f[34] = m_chargeUnit == 1 ? spec->text[3] : spec->text[4];
    }
    f[38] = record ? PowerSupplyText(OutdoorSupply(record), Frequency(m_doc)) : QString();
    f[39] = record ? OrDash(OutdoorCurrent(record)) : QStringLiteral("-");
    f[40] = spec ? OrDash(spec->text[16]) : QStringLiteral("-");
    // Only text 19 gets a mark on outdoor rows; the empty second argument leaves the six texts
    // unmarked.
    SpecGroups(f, spec, QStringLiteral(" *2"), {});

    // Quantity and module blocks.
    int quantity = 1;
    const COutDoorSpec* modules = nullptr;
    if (record && CombinationFlag(record) && !lhlf) {
        const int code = record->m_outdoorCode;
        // Two codes count as one unit although their combination flag is set. For the others the
        // third slot decides: absent means two modules, filled means three.
        quantity = code == 127 || code == 122 ? 1 : IsModuleAbsent(ModuleModel(record, 2)) ? 2 : 3;
        modules = record;
    } else if (lhlf) {
        // For LH and LF the module data is taken from the record of the list name resolved above,
        // not from the unit's own record. If that record is missing or not a combination, the
        // quantity stays 1.
        const COutDoorSpec* first = AsOutdoor(FindDeviceSpec(model));
        if (first && CombinationFlag(first)) {
            quantity = IsModuleAbsent(ModuleModel(first, 2)) ? 2 : 3;
            modules = first;
        }
    }
    f[53] = QString::number(quantity);
    if (quantity >= 2 && modules) {
        // Each block takes 17 fields: module 0 fills f[54] to f[70], module 1 f[71] to f[87],
        // module 2 f[88] to f[104]. Three blocks end exactly before the document columns at
        // f[105], so neither the block width nor the module count can grow without moving those.
        for (int b = 0; b < quantity; ++b) {
            const QStringList block =
                FormatModuleColumns(modules->GetModelName(), ModuleModel(modules, b), bs).split(QLatin1Char('\t'));
            // The formatted block ends in a tab, so the split yields an extra empty part; the
            // limit of 17 keeps it out of the next field.
            for (int i = 0; i < 17 && i < block.size(); ++i)
                f[54 + 17 * b + i] = block[i];
        }
    }
    f[120] = water && record && WaterFlag(record) && attr ? QString::number(attr->m_nBrine) : QStringLiteral("0");
    int category = 0;
    if (record) {
        const int k = HeatingModeKind(record);
        const int v = attr ? attr->m_nHeatingMode : 0;
        // Kind 4 accepts mode 0 as a choice, while other non-zero kinds need a mode above 0. The
        // number passed on is the unit's mode for kind 4 and the kind itself otherwise: kind 2
        // with mode 1 passes 2, kind 4 with mode 3 passes 3.
        if ((k != 0 && v > 0) || (k == 4 && v == 0))
            category = GetModelCategory(record->GetModelName(), record->m_outdoorCode, k == 4 ? v : k);
    }
    f[121] = QString::number(category);
    RegisterWiringItems(spec, 0, nullptr);
    WriteModelLine(file, f);
}

// Maps a model code and heating mode to the category number in f[121]. Code rules are tried first
// and win over the mode; the result is 0 when nothing matches.
int CProposalCSVGenerator::GetModelCategory(const QString& model, int code, int mode)
{
    // The model text is part of the rule: the same codes without "KMU" in the name go on to the
    // mode test at the end.
    if ((code == 178 || code == 179) && model.contains(QLatin1String("KMU")))
        return 104;
    static const int k105[] = {186, 187, 188, 278, 279, 304, 305, 306, 314, 315};
    if (std::find(std::begin(k105), std::end(k105), code) != std::end(k105))
        return 105;
    if (code == 77)
        return 106;
    // Modes other than 0 and 1 fall through for these codes, so mode 2 ends up as 102 below.
    if (code == 280 || code == 281) {
        if (mode == 0)
            return 107;
        if (mode == 1)
            return 108;
    }
    if (mode >= 1 && mode <= 3)
        return 100 + mode;
    return 0;
}

// Formats one module as 17 tab-terminated fields and registers its wiring on the way. Because of
// that side effect it should run once per printed block. Both branches must produce the same
// number of fields, or the blocks after it no longer line up.
QString CProposalCSVGenerator::FormatModuleColumns(const QString& combination, const QString& module, int bsFlag)
{
    // The irregular size belongs to the pair of combination and module. When there is one, its
    // texts replace the module's normal current and size texts.
    const CIrregularSize* irr = FindIrregularSize(combination, module);
    const COutDoorSpec* rec = AsOutdoor(FindDeviceSpecOfKind(module, kSpecOutdoor));
    QString stripped = module;
    // The proposal spec is searched without the "-BS" suffix, while the device record above is
    // searched with the module text unchanged.
    stripped.remove(QStringLiteral("-BS"));
    const CProposalSpec* spec = FindProposalSpec(stripped, kSpecOutdoorKind, 0, -1);
    QStringList f;
    f << module + (bsFlag ? QStringLiteral("-BS") : QString());
    const int hz = Frequency(m_doc);
    if (spec) {
        f << (rec ? PowerSupplyText(OutdoorSupply(rec), hz) : spec->text[9] + QString::asprintf(" %dHz", hz));
        // A module without outdoor record or irregular size has no current text: "-".
        const QString current = irr ? irr->text[7] : rec ? OutdoorCurrent(rec) : QString();
        f << QStringLiteral("(") + OrDash(current) + QStringLiteral(")");
        f << OrDash(spec->text[16]);
        f << spec->text[15] << spec->PowerGroup();
        // Irregular texts 1 to 4 stand in for spec texts 10 to 13, so i = 1 reads either
        // irr->text[1] or spec->text[10].
        for (int i = 1; i <= 4; ++i)
            f << (irr ? irr->text[i] : spec->text[9 + i]);
        f << spec->text[19] + QStringLiteral(" *2") << spec->trans[0] << spec->trans[1] << spec->trans[2]
          << spec->text[17] << spec->text[18] << spec->text[8];
        // Passes the irregular size along, unlike the other registrations in this section, so the
        // wiring data is registered with the same override as the printed block.
        RegisterWiringItems(spec, 0, irr);
    } else {
        f << (rec ? PowerSupplyText(OutdoorSupply(rec), hz) : QStringLiteral("-"));
        // Fields 3 to 15 are dashes; with the module name, the supply and the two empty fields
        // after the loop this makes 17.
        for (int i = 3; i <= 15; ++i)
            f << QStringLiteral("-");
        f << QString() << QString();
    }
    return f.join(QLatin1Char('\t')) + QLatin1Char('\t');
}

// Prefers the record's model over the one stored on the attribute and strips "_C" wherever it
// occurs. The result is for display; WriteIndoorRow does its spec lookup with the unstripped text.
QString CProposalCSVGenerator::IndoorModelName(CDevice* indoor)
{
    const CInDoorSpec* record = AsIndoor(indoor->GetSpec());
    const CIndoorAttribute* attr = IndoorAttr(indoor);
    const QString model = record ? record->GetModelName() : (attr ? attr->m_strModelName : QString());
    return QString(model).remove(QStringLiteral("_C"));
}

// Writes the indoor unit's row and then separate rows for parts that depend on its options, so the
// parts follow directly behind the unit. Packaged systems and other systems take different paths
// for capacity and panels.
void CProposalCSVGenerator::WriteIndoorRow(CTextFile& file, CDevice* indoor)
{
    CSystem* system = indoor->GetSystem();
    const QString type = system ? system->GetTypeName() : QString();
    const bool packaged = system && system->IsGuHuTuOrDlv();
    const CInDoorSpec* record = AsIndoor(indoor->GetSpec());
    CIndoorAttribute* attr = IndoorAttr(indoor);
    const QString recordModel = record ? record->GetModelName() : (attr ? attr->m_strModelName : QString());
    QString lookup = recordModel;
    // For packaged systems the lookup name ends before the first bracket: "AB(C)" is searched as
    // "AB". The printed model keeps the bracket.
    if (packaged && lookup.contains(QLatin1Char('(')))
        lookup = lookup.left(lookup.indexOf(QLatin1Char('(')));
    const CProposalSpec* spec = FindProposalSpec(lookup, kSpecIndoorKind, 0, -1);
    const QString key = record ? record->m_itemKey : QString();
    const CTypeNameTable names;
    QStringList f = EmptyLine(FormatDocumentColumns(spec));
    f[0] = QStringLiteral("IC");
    f[1] = IndoorModelName(indoor);
    f[2] = system ? system->GetName() : QString();
    f[3] = record ? FormatQuorString(kStrIndoorDescription, {names.ToCatalogueName(record->GetTypeName())}) : QString();
    f[4] = attr ? attr->AreaName() : QString();
    for (int i = 0; i < 3; ++i) {
        const int a = i < indoor->GetAddressCount() ? indoor->GetAddress(i) : -1;
        f[5 + i] = a >= 0 ? Address3(a) : QString();
    }
    f[8] = attr ? attr->Description() : QString();
    CGroup* group = indoor->GetGroup();
    f[9] = GroupLabel(group);
    if (spec)
        f[10] = spec->text[8];

    const double corrCool = attr ? attr->m_dCoolingCapacity : 0;
    const double corrHeat = attr ? attr->m_dHeatingCapacity : 0;
    const double corrSens = attr ? attr->GetSensibleCapacity() : 0;
    const QString dash = QStringLiteral("-");
    if (packaged) {
        double cool = 0, heat = 0;
        CDevice* root = system ? system->GetRoot() : nullptr;
        // Rated figures of a packaged unit are asked for relative to the system root. A result of
        // 0, or no root, means there are none, and the three rated fields become dashes.
        const int rated = root ? GetIndoorRatedCapacity(root, indoor, &cool, &heat) : 0;
        if (rated == 0) {
            f[11] = f[12] = f[13] = dash;
        } else {
            f[11] = FormatCapacity(cool, true);
            f[12] = FormatCapacity(heat, true);
            f[13] = dash;
        }
        // Packaged units print their corrected capacities regardless of the correction setting,
        // unlike the branch below.
        f[14] = FormatCapacity(corrCool, true);
        f[15] = FormatCapacity(corrHeat, true);
        // The calculation can flag that the sensible capacity is not to be shown; the flag wins
        // over the stored number.
        f[16] = indoor->m_dwCalcFlags & CDevice::kCalcNoSensibleText ? dash : FormatCapacity(corrSens, true);
    } else if (record) {
        const bool btu = m_capacityUnit == 2;
        // The record arrays are not in the order of the line: element 2 goes to f[12] and element
        // 1 to f[13]. As on outdoor rows, unit 2 has its own figures, hence no conversion.
        f[11] = FormatCapacity(btu ? record->m_values13[0] : record->m_ratedValues[0], false);
        f[12] = FormatCapacity(btu ? record->m_values13[2] : record->m_ratedValues[2], false);
        f[13] = FormatCapacity(btu ? record->m_values13[1] : record->m_ratedValues[1], false);
        if (m_capacityCorrect) {
            f[14] = FormatCapacity(corrCool, true);
            f[15] = Same(type, "LH") ? dash : FormatCapacity(corrHeat, true);
            f[16] = FormatCapacity(corrSens, true);
        } else {
            f[14] = f[15] = f[16] = dash;
        }
        f[17] = QString::asprintf("%.2f", record->m_values13[3]);
        f[18] = QString::asprintf("%.2f", record->m_values13[4]);
    }

    const CDesignCondition* dc = m_doc ? m_doc->GetDesignCondition() : nullptr;
    const bool perUnit = dc && dc->m_perUnitTemperatures == 1;
    // Units that take in outdoor air are rated against outdoor conditions, so they use the outdoor
    // temperatures in f[25] to f[30]. Any one of the three tests is enough.
    const bool outdoorAir = (record && Same(record->GetFreshAirIntakeFlag(), "TRUE")) || Same(key, "ITEM_IDU18") ||
                            Same(type, "DOA");
    if (outdoorAir) {
        if (perUnit && attr)
            AirColumns(f, attr->m_dOutdoorCoolingDryBulb, attr->m_dOutdoorCoolingWetBulb,
                       attr->m_dOutdoorHeatingDryBulb, attr->m_dOutdoorHeatingWetBulb);
        else if (dc)
            OutdoorDesignColumns(f, dc);
    } else {
        if (perUnit && attr) {
            f[25] = FormatTemperature(attr->m_dIndoorCoolingDryBulb);
            f[26] = FormatTemperature(attr->m_dIndoorCoolingWetBulb);
            f[27] = QString::number(Humidity(attr->m_dIndoorCoolingDryBulb, attr->m_dIndoorCoolingWetBulb));
            f[28] = FormatTemperature(attr->m_dIndoorHeatingDryBulb);
        } else if (dc) {
            f[25] = FormatTemperature(dc->m_coolIndoorDb);
            f[26] = FormatTemperature(dc->m_coolIndoorWb);
            f[27] = QString::number(dc->m_coolIndoorRh);
            f[28] = FormatTemperature(dc->m_heatIndoorDb);
        }
        // For ordinary indoor units heating is described by the dry bulb alone, so heating wet
        // bulb and humidity are dashed.
        f[29] = f[30] = dash;
    }
    f[31] = f[32] = dash;
    if (spec) {
        f[33] = m_pipeUnit == 1 ? spec->text[1] : spec->text[2];
        f[34] = m_chargeUnit == 1 ? spec->text[3] : spec->text[4];
        // Air flow has three prepared texts; a setting other than 1 or 2 selects the third.
        f[37] = m_airFlowUnit == 1 ? spec->text[5] : m_airFlowUnit == 2 ? spec->text[6] : spec->text[7];
    }
    if (record) {
        f[35] = record->GetText1();
        f[36] = record->GetText2();
        f[38] = PowerSupplyText(record->GetText3(), Frequency(m_doc));
        f[39] = OrDash(record->GetText3());
    } else {
        f[39] = dash;
    }
    f[40] = spec ? OrDash(spec->text[16]) : dash;
    // Indoor rows mark both parts of the spec group: text 19 with " *4" and the usable ones of the
    // six texts with " *3".
    SpecGroups(f, spec, QStringLiteral(" *4"), QStringLiteral(" *3"));
    f[53] = QStringLiteral("1");
    f[119] = Same(key, "ITEM_IDU15") ? QStringLiteral("1") : QStringLiteral("0");
    f[120] = QStringLiteral("0");
    // The tests are ordered. An LF system gives "2" before the item key is looked at; a
    // water-cooled system with ITEM_IDU12 or ITEM_IDU13 gives "1"; ITEM_IDU18 gives "6".
    QString category = QStringLiteral("0");
    if (Same(type, "LF"))
        category = QStringLiteral("2");
    else if (system && IsWaterCooledSystem(system) && (Same(key, "ITEM_IDU12") || Same(key, "ITEM_IDU13")))
        category = QStringLiteral("1");
    else if (Same(key, "ITEM_IDU18"))
        category = QStringLiteral("6");
    f[121] = category;
    // Panels of packaged systems are not named on the unit's line. CountPanels collects them, and
    // WriteModelBlock writes them as rows of their own at the end of the block.
    if (!packaged && record) {
        f[122] = record->GetAccessory1Model();
        f[123] = record->GetAccessory1Model().isEmpty() ? QString() : LoadQuorString(kStrPanel);
    }
    // Indoor units register with 1 as the second argument, where the other rows pass 0.
    RegisterWiringItems(spec, 1, nullptr);
    WriteModelLine(file, f);

    // The damper controller needs both the record's value and the option on the unit. The CN105
    // interface is nested here, so it appears only together with the damper row.
    if (record && attr && record->m_value53 && attr->m_bAirVolumeControl) {
        WriteFixedModelRow(file, QStringLiteral("Damper System Controller"), QStringLiteral("VAV"), {},
                           kStrFieldSupply, nullptr, {});
        if (attr->m_bCN105)
            WriteFixedModelRow(file, QStringLiteral("DAX-397IF-E"), QStringLiteral("RC"), {}, kStrKaInterface,
                               nullptr, {});
    }
    if (Same(key, "ITEM_IDU19") || Same(key, "ITEM_IDU20")) {
        WriteFixedModelRow(file, QStringLiteral("KAX-LV11M-J"), QStringLiteral("OTH"), {}, kStrConnectionKit, nullptr,
                           {});
        // The interface is an addition to the connection kit, needed when the unit's group has one
        // of the listed remote controllers.
        if (group && group->HasRC1RC4RC5RemoteController())
            WriteFixedModelRow(file, QStringLiteral("DAX-333IF"), QStringLiteral("OTH"), {},
                               kStrSystemControlInterface, nullptr, {});
    }
    // The remote sensor row is limited to VRF types, so the option on a unit in another system has
    // no effect here.
    if (system && system->IsVrfType() && attr && attr->HasRemoteSensor())
        WriteFixedModelRow(file, QStringLiteral("KAX-SE41TS-E"), QStringLiteral("OTH"), {}, kStrRemoteSensor, nullptr,
                           {});
}

void CProposalCSVGenerator::WriteDvControllerRow(CTextFile& file, CDevice* controller)
{
    CSystem* system = controller->GetSystem();
    const CDeviceSpec* s = controller->GetSpec();
    const bool sub = controller->GetDeviceType() == kDeviceTypeSubController;
    double input1 = 0, input2 = 0;
    QString supply, current;
    // The two record classes expose the same data under the same names but are separate types, so
    // each is cast after its own kind check. A record of another kind keeps the zero inputs and
    // empty texts.
    if (s && s->GetSpecKind() == kSpecDvSlave) {
        auto* r = static_cast<const CDVcontrollerSlaveSpec*>(s);
        input1 = r->m_value1;
        input2 = r->m_value2;
        supply = r->GetText1();
        current = r->GetText2();
    } else if (s && s->GetSpecKind() == kSpecDvParent) {
        auto* r = static_cast<const CDVcontrollerParentSpec*>(s);
        input1 = r->m_value1;
        input2 = r->m_value2;
        supply = r->GetText1();
        current = r->GetText2();
    }
    Q_UNUSED(sub);
    const QString model = s ? s->GetModelName() : QString();
    const CProposalSpec* spec = FindProposalSpec(model, kSpecBcconKind, 0, -1);
    QStringList f = ControlLine(spec, QStringLiteral("DV"), model,
                                s ? CTypeNameTable().ToCatalogueName(s->GetTypeName()) : QString());
    f[2] = system ? system->GetName() : QString();
    auto* da = controller->Attribute();
    // GetRefText writes straight into f[4]; the field stays empty if the attribute is missing or
    // of another class.
    if (da)
        if (auto* dv = dynamic_cast<CDVControllerAttribute*>(da))
            dv->GetRefText(f[4]);
    for (int i = 0; i < 3; ++i) {
        const int a = i < controller->GetAddressCount() ? controller->GetAddress(i) : -1;
        f[5 + i] = a >= 0 ? Address3(a) : QString();
    }
    // Printed without a dash rule, so a missing record shows "0.00" in both input fields.
    f[17] = QString::asprintf("%.2f", input1);
    f[18] = QString::asprintf("%.2f", input2);
    if (spec) {
        f[33] = m_pipeUnit == 1 ? spec->text[1] : spec->text[2];
        f[34] = m_chargeUnit == 1 ? spec->text[3] : spec->text[4];
    }
    // Overwrites the dash set by ControlLine; without a record the supply becomes empty while the
    // current on the next line becomes a dash.
    f[38] = s ? PowerSupplyText(supply, Frequency(m_doc)) : QString();
    f[39] = OrDash(current);
    WriteControlLine(file, spec, f);
}

// --- counts ---

int CProposalCSVGenerator::CountPanels(CSystem* system, QList<QPair<QString, int>>& panels) const
{
    // Adds to the caller's list and does not clear it, so calls for several systems build one
    // total. The return value is 1 in each case, even without a root, and carries no information.
    CDevice* root = system ? system->GetRoot() : nullptr;
    if (!root)
        return 1;
    CDeviceDepthPriIterator it(root);
    while (CDevice* d = it.Next()) {
        if (d->GetDeviceType() != kDeviceTypeIndoor)
            continue;
        const CInDoorSpec* record = AsIndoor(d->GetSpec());
        if (!record)
            continue;
        const QPair<QString, QString> accessories[2] = {{record->GetAccessory1Kind(), record->GetAccessory1Model()},
                                                        {record->GetAccessory2Kind(), record->GetAccessory2Model()}};
        // Both accessory slots are examined, so a unit with a panel in each contributes two
        // entries.
        for (const auto& [kind, model] : accessories) {
            if (!Same(kind, "Panel"))
                continue;
            QString key = model;
            if (Same(record->GetRemoteControllerSupply(), "Panel")) {
                CGroup* group = d->GetGroup();
                const bool lead = group && d->GetSequenceNumber() == group->GetMinIndoorNumber();
                // When the controller is supplied with the panel, the full model is kept only for
                // the lowest-numbered unit of a group in a system whose network flag is 0. For
                // other units the last two characters are cut, so "AB-12XY" counts as "AB-12". A
                // unit without a group is never the lead and is cut too.
                if (!(system->GetNetworkFlag() == 0 && lead))
                    key.chop(2);
            }
            // A linear search keeps the panels in the order they were first met, which is also the
            // order of the rows written later.
            auto at = std::find_if(panels.begin(), panels.end(), [&key](const auto& p) { return p.first == key; });
            if (at == panels.end())
                panels.append({key, 1});
            else
                ++at->second;
        }
    }
    return 1;
}

int CProposalCSVGenerator::CountBoosterUnits(CProject* project) const
{
    return m_doc ? m_doc->CountPowerSupplies(project) : 0;
}

// Counts the KA interfaces for one packaged system; the rules differ between TU and the GUHU and
// DLV types, and other types give 0. The system must not be null.
int CProposalCSVGenerator::CountKaInterfaces(CSystem* system) const
{
    const QString type = system->GetTypeName();
    CDevice* root = system->GetRoot();
    if (!root)
        return 0;
    int count = 0;
    if (Same(type, "TU")) {
        const COutDoorSpec* record = AsOutdoor(root->GetSpec());
        if (!record || !Same(OutdoorClass(record), "RAC"))
            return 0;
        CDeviceDepthPriIterator it(root);
        while (CDevice* d = it.Next()) {
            if (d->GetDeviceType() != kDeviceTypeIndoor)
                continue;
            CGroup* g = d->GetGroup();
            // The return inside the loop is intended: for TU the first indoor unit met decides for
            // the whole system, and the result is 0 or 1.
            return g && !g->HasRC8LeadController() && g->GetConnectedUnitCount() > 1 ? 1 : 0;
        }
        return 0;
    }
    if (!Same(type, "GUHU") && !Same(type, "DLV"))
        return 0;
    CDeviceDepthPriIterator it(root);
    while (CDevice* d = it.Next()) {
        if (d->GetDeviceType() != kDeviceTypeIndoor)
            continue;
        CGroup* g = d->GetGroup();
        // A group led by an RC8 controller needs no interface, so this test comes before those
        // that count.
        if (g && g->HasRC8LeadController())
            continue;
        // Counted per indoor unit, not per group: three grouped units in this system add 3. This
        // applies before the record is looked at, so the RAC test below concerns only units that
        // are not in a shared group.
        if (g && g->GetConnectedUnitCount() > 1) {
            ++count;
            continue;
        }
        const CInDoorSpec* record = AsIndoor(d->GetSpec());
        if (!record || !Same(record->m_outputTexts[0], "RAC"))
            continue;
        // A single RAC unit counts if its controller is wired. With "betsukon" it counts only if
        // the group's first remote controller is an ITEM_RC1.
        if (Same(record->m_text47, "Wired"))
            ++count;
        else if (Same(record->GetRemoteControllerSupply(), "betsukon") && g && !g->m_remoteControllers.empty()) {
            const CRemoteControllerSpec* rc = g->m_remoteControllers.front()->FindSpec();
            if (rc && Same(rc->GetItemKey(), "ITEM_RC1"))
                ++count;
        }
    }
    return count;
}

int CProposalCSVGenerator::CountInterfaces(CProject* project, int& ka, int& qbus, int& adapter) const
{
    // Starts the totals at zero, so the outputs are for this project alone and values passed in
    // are lost.
    ka = qbus = adapter = 0;
    for (int i = 0; i < project->GetSystemCount(); ++i) {
        CSystem* s = project->GetSystem(i);
        if (!s || !s->IsGuHuTuOrDlv())
            continue;
        const QString type = s->GetTypeName();
        // A system with network flag 1 needs the network parts and no KA interface; any other flag
        // value takes the KA path. The two kinds are never mixed within one system.
        if (s->GetNetworkFlag() == 1) {
            if (Same(type, "TU")) {
                const COutDoorSpec* record = s->GetRoot() ? AsOutdoor(s->GetRoot()->GetSpec()) : nullptr;
                // A networked TU system needs a single part: the adapter if its outdoor record is
                // of class KAX, otherwise one Q-bus interface, also when the record is missing.
                if (record && Same(OutdoorClass(record), "KAX"))
                    ++adapter;
                else
                    ++qbus;
            } else {
                // Other networked packaged systems need one interface per indoor unit, so four
                // units add 4.
                qbus += s->CountIndoorUnits();
            }
        } else {
            ka += CountKaInterfaces(s);
        }
    }
    return 1;
}

// --- the section ---

void CProposalCSVGenerator::WriteModelSection(CTextFile& file)
{
    // The tags are written even without a document or projects, so the section is present in the
    // file in any case.
    file.WriteString(QStringLiteral("<model>\n"));
    const int count = m_doc ? m_doc->GetProjectCount() : 0;
    for (int i = 0; i < count; ++i)
        WriteModelBlock(file, m_doc->GetProject(i));
    file.WriteString(QStringLiteral("</model>\n"));
}

// Writes the rows of one project in a fixed order: controllers, control devices, remote
// controllers, systems with their units and piping parts, then the parts that are counted per
// project. Each helper writes immediately, so the order of the calls is the order of the lines.
// m_doc must be set, as it is when WriteModelSection calls this.
void CProposalCSVGenerator::WriteModelBlock(CTextFile& file, CProject* p)
{
    file.WriteString(QStringLiteral("<central>\t") + p->GetName() + QLatin1Char('\n'));
    const int lan = m_doc && m_doc->GetProjectProperty() ? m_doc->GetProjectProperty()->m_lanConnection : 0;
    // A non-zero value also proves that m_doc exists, which is why it is used below without
    // another check.
    if (lan) {
        const CSystemController* central = p->GetCentralController();
        if (const CEcController* ec = central ? m_doc->FindEcControllerOf(central) : nullptr) {
            WriteEcControllerRow(file, ec);
            // Kind 0 gets a power supply row that carries the controller's name as remark,
            // separate from the project's power supply at the end of the block.
            if (ec->m_nKind == 0)
                WriteFixedModelRow(file, QStringLiteral("KAX-SC51KUA"), QStringLiteral("SC"), {}, kStrPowerSupplyUnit,
                                   nullptr, ec->GetName());
            if (const CSystemController* adapter = ec->GetAdapter())
                WriteSystemControllerRow(file, adapter);
        }
    }
    if (const CSystemController* own = p->GetOwnController())
        WriteSystemControllerRow(file, own);
    // These flags are collected while the controller rows are written and used further down:
    // hasCentral for the external adapters, has15 for the JACE row, the others for the choice of
    // power supply unit. The loop must therefore stay ahead of those steps.
    bool hasCentral = false, has7or15 = false, has5 = false, has15 = false;
    for (CSystemController* c : p->m_systemControllers) {
        WriteSystemControllerRow(file, c);
        const CSystemControllerSpec* spec = c->FindSpec();
        const QString key = spec ? spec->GetItemKey() : QString();
        if (spec && IsCentralizedControllerKind(spec->GetItemKind()))
            hasCentral = true;
        if (Same(key, "ITEM_SC7") || Same(key, "ITEM_SC15"))
            has7or15 = true;
        if (Same(key, "ITEM_SC5"))
            has5 = true;
        if (Same(key, "ITEM_SC15"))
            has15 = true;
    }
    // JACE items are handed out across projects in order: the ITEM_SC15 controllers in earlier
    // projects are counted and the total is used as index. If the earlier projects hold two, this
    // one takes jaces[2].
    if (has15) {
        int position = 0;
        for (int i = 0; i < m_doc->GetProjectCount(); ++i) {
            CProject* q = m_doc->GetProject(i);
            // Stopping at the current project keeps its own controllers out of the count.
            if (q == p)
                break;
            for (CSystemController* c : q->m_systemControllers) {
                const CSystemControllerSpec* spec = c->FindSpec();
                if (spec && Same(spec->GetItemKey(), "ITEM_SC15"))
                    ++position;
            }
        }
        std::vector<CHubItem*> jaces;
        const int n = CollectJaceItems(jaces);
        // With more controllers than items the index runs past the end, and no row is written. The
        // quantity is the total n, not the position.
        if (position < n)
            WriteJaceRow(file, jaces[size_t(position)], n);
    }
    for (CAerwyn* a : p->m_aerwyns)
        WriteAerwynRow(file, a);
    for (CDCMC* d : p->m_dcmcs)
        WriteDidoRow(file, d, hasCentral ? 1 : 0);
    for (CGroup* g : p->m_groups) {
        const int connected = g->GetConnectedUnitCount();
        // A group without connected units is skipped unless it is an Aerwyn group, whose
        // controllers are listed all the same.
        if (connected == 0 && !p->IsAerwynGroup(g))
            continue;
        for (const auto& rc : g->m_remoteControllers) {
            const CRemoteControllerSpec* spec = rc->FindSpec();
            if (spec && Same(spec->GetItemKey(), "ITEM_RC8")) {
                // An ITEM_RC8 controller is listed once per connected unit, each time with its
                // companion part. In an Aerwyn group with no connected units this loop writes
                // nothing.
                for (int i = 0; i < connected; ++i)
                    WriteRemoteControllerRow(file, rc.get(), g);
                if (!rc->m_strLinkedModel.isEmpty()) {
                    // The linked model has no controller object of its own, so a local one carries
                    // the model name into the row writer. It needs to live only for that call.
                    CSystemController temporary;
                    temporary.m_strModel = rc->m_strLinkedModel;
                    WriteSystemControllerRow(file, &temporary);
                }
            } else {
                WriteRemoteControllerRow(file, rc.get(), g);
            }
        }
    }
    // A separate pass places these rows after the remote controllers of all groups; groups without
    // connected units are included here.
    for (CGroup* g : p->m_groups)
        for (const auto& v : g->m_vxcs)
            WriteVxcRow(file, v.get());

    for (int i = 0; i < p->GetSystemCount(); ++i) {
        CSystem* system = p->GetSystem(i);
        if (!system)
            continue;
        // The root and the rows below are read after this call, so they reflect the state the
        // recalculation leaves behind.
        system->Recalculate(nullptr, 0);
        CDevice* root = system->GetRoot();
        if (!root)
            continue;
        const QString type = system->GetTypeName();
        const bool lhlf = Same(type, "LH") || Same(type, "LF");
        const COutDoorSpec* outdoorRecord = AsOutdoor(root->GetSpec());
        const QString outdoorModel = outdoorRecord ? outdoorRecord->GetModelName() : QString();
        const CSetsubiVuvSpec* set = lhlf ? GetPackagedUnitCatalogue()->FindByModel(outdoorModel) : nullptr;
        int outdoorLines = 1;
        // An LH or LF set repeats the outdoor row once per paired unit, limited to 0 to 5; a count
        // of 7 gives five rows and a count of 0 gives none. Without a set there is one row.
        if (lhlf && set)
            outdoorLines = std::clamp(set->m_pairedCount, 0, 5);
        for (int k = 0; k < outdoorLines; ++k)
            WriteOutdoorRow(file, root);

        const QString name = system->GetName();
        // The indoor, controller and piping rows follow the order in which this iterator visits
        // the tree, with each device's parts written right after it.
        CDeviceDepthPriIterator it(root);
        while (CDevice* d = it.Next()) {
            const int t = d->GetDeviceType();
            if (t == kDeviceTypeIndoor) {
                WriteIndoorRow(file, d);
            } else if (t == kDeviceTypeEmpty || t == kDeviceTypeCap || t == kDeviceTypeRootBranchEmpty ||
                       t == kDeviceTypePipe || t == kDeviceTypePipeJoint || t == kDeviceTypePipeJoint4) {
                // These elements get no row themselves. Pipe joints still appear in the list, as
                // kits written while the ports of a controller or branch box are examined.
                continue;
            } else if (t & (kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController |
                            kDeviceTypeWaterBox | kDeviceTypeHybridController)) {
                // The condition tests the type against a bit mask, so any of the five controller
                // types lands here.
                WriteDvControllerRow(file, d);
                CPipeArray* pipes = d->GetPipes();
                // The index is advanced in the body because a joint occupies several neighbouring
                // ports: 2 for a pipe joint, 4 for a four-way one. With joint, joint, unit on
                // three ports, the loop writes one kit at 0, jumps to 2 and ends at 3. Advancing
                // by one would list the same joint again.
                for (size_t pi = 0; pipes && pi < pipes->size();) {
                    CDevice* end = (*pipes)[pi] ? (*pipes)[pi]->GetFedDevice() : nullptr;
                    const int et = end ? end->GetDeviceType() : 0;
                    if (et == kDeviceTypePipeJoint) {
                        const int refrigerant =
                            m_doc && m_doc->GetProjectProperty() ? m_doc->GetProjectProperty()->m_refrigerant : 3;
                        const QString dvModel = d->GetSpec() ? d->GetSpec()->GetModelName() : QString();
                        // For refrigerant setting 3, the default without a project property, a
                        // controller model ending in "1" takes the J1 kit and others the J kit.
                        // Other settings take the H kit.
                        const QString kit = refrigerant == 3 ? (dvModel.endsWith(QLatin1Char('1'))
                                                                    ? QStringLiteral("BQJ-R160-J1")
                                                                    : QStringLiteral("BQJ-R160-J"))
                                                             : QStringLiteral("BQJ-R160-H");
                        WriteFixedModelRow(file, kit, QStringLiteral("BR"), name, kStrJointPipe, nullptr, {});
                        pi += 2;
                    } else if (et == kDeviceTypePipeJoint4) {
                        // A four-port joint in a DOA system is made of two J kits; elsewhere it is
                        // a single HA kit.
                        if (Same(type, "DOA")) {
                            WriteFixedModelRow(file, QStringLiteral("BQJ-R160-J"), QStringLiteral("BR"), name,
                                               kStrJointPipe, nullptr, {});
                            WriteFixedModelRow(file, QStringLiteral("BQJ-R160-J"), QStringLiteral("BR"), name,
                                               kStrJointPipe, nullptr, {});
                        } else {
                            WriteFixedModelRow(file, QStringLiteral("BQJ-R160-HA"), QStringLiteral("BR"), name,
                                               kStrJointPipe, nullptr, {});
                        }
                        pi += 4;
                    } else {
                        pi += 1;
                    }
                }
            } else if (t == kDeviceTypeJoint && d->GetPortFlag() && d->HasAncestorOfType(kDeviceTypeMainController) &&
                       (Same(type, "Q3") || Same(type, "WQ3")) && outdoorRecord &&
                       IsRestrictedOutdoorCode(outdoorRecord->m_outdoorCode)) {
                // A joint below a main controller with a restricted outdoor code is listed as two
                // kits, sized by the total indoor capacity index behind it.
                const int n = SumIndoorCapacityIndex(d);
                const bool ul = system->GetUlFlag() != 0;
                // The limits are inclusive, with one set for UL systems and one for the others. An
                // index of 250 without UL exceeds 200 but not 300, so the S and the L kit are
                // written; the same index with UL exceeds 144 and gives the L and the Y202 kit.
                const int limits[3] = {ul ? 72 : 200, ul ? 108 : 300, ul ? 144 : 400};
                QString a, b;
                if (n <= limits[0])
                    a = b = QStringLiteral("BQJ-Y102S-G2");
                else if (n <= limits[1])
                    a = QStringLiteral("BQJ-Y102S-G2"), b = QStringLiteral("BQJ-Y102L-G2");
                else if (n <= limits[2])
                    a = b = QStringLiteral("BQJ-Y102L-G2");
                else
                    a = QStringLiteral("BQJ-Y102L-G2"), b = QStringLiteral("BQJ-Y202-G2");
                // Two rows are written even if both kits are the same model. The description comes
                // from the kit's record alone, as no string id is given.
                for (const QString& kit : {a, b})
                    WriteFixedModelRow(file, kit, QStringLiteral("BR"), name, 0, FindDeviceSpecOfSeries(kit, type),
                                       {});
            } else if ((t == kDeviceTypeJoint || t == kDeviceTypeHeader) &&
                       (IsZvFamilySystem(system) || Same(type, "HVN"))) {
                // Joints and headers of these systems produce no row and must be caught before the
                // general case below.
                continue;
            } else {
                // General case for piping parts with a row of their own: the model comes from the
                // attribute, the description from the record. Branch boxes continue with their
                // port joints and adapters.
                const QString model = d->Attribute() ? d->Attribute()->m_strModelName : QString();
                WriteFixedModelRow(file, model, QStringLiteral("BR"), name, 0, d->GetSpec(), {});
                if (t != kDeviceTypeBranchBox)
                    continue;
                CPipeArray* pipes = d->GetPipes();
                // Same stepping as for the controllers: a pipe joint covers two ports and is
                // listed once.
                for (size_t pi = 0; pipes && pi < pipes->size();) {
                    CDevice* end = (*pipes)[pi] ? (*pipes)[pi]->GetFedDevice() : nullptr;
                    if (end && end->GetDeviceType() == kDeviceTypePipeJoint) {
                        WriteFixedModelRow(file, QStringLiteral("KAX-AK52YP-E"), QStringLiteral("BR"), name,
                                           kStrJointPipe, nullptr, {});
                        pi += 2;
                    } else {
                        pi += 1;
                    }
                }
                CDeviceArray* children = d->HasChildren() ? d->GetChildren() : nullptr;
                const CDeviceSpec* bs = d->GetSpec();
                const CBranchBoxSpec* box =
                    bs && bs->GetSpecKind() == kSpecBranchBox ? static_cast<const CBranchBoxSpec*>(bs) : nullptr;
                if (!outdoorRecord || outdoorRecord->m_dlvFlag != 2 || !children || children->empty())
                    continue;
                for (size_t j = 0; j < children->size(); ++j) {
                    CDevice* unit = (*children)[j];
                    // An empty child is skipped, but j still advances, because the child's
                    // position selects the port sizes below.
                    if (!unit || unit->GetDeviceType() == kDeviceTypeEmpty)
                        continue;
                    // Each port has two neighbouring values starting at element 1, so port 2 reads
                    // elements 5 and 6. The limit of five ports keeps the index at 10 or below; a
                    // later child or a missing record uses 0.
                    const double portLiquid = box && j < 5 ? box->m_values34[1 + 2 * j] : 0;
                    const double portGas = box && j < 5 ? box->m_values34[2 + 2 * j] : 0;
                    CDeviceAttribute* ua = unit->Attribute();
                    const double unitLiquid = ua ? ua->m_dLiquidSize : 0;
                    const double unitGas = ua ? ua->m_dGasSize : 0;
                    for (const QString& adapterModel :
                         {GetFlareAdapterModel(portGas, unitLiquid), GetFlareAdapterModel(portLiquid, unitGas)})
                        if (!adapterModel.isEmpty())
                            WriteFixedModelRow(file, adapterModel, QStringLiteral("OTH"), name, 0, nullptr, {},
                                               QStringLiteral("Different diameter joint"));
                }
            }
        }
        // The twinning kit is searched under the set's list name for LH and LF and under the
        // outdoor model for other types. The key is empty when that set or record is missing, and
        // the kit step is then skipped.
        const QString kitKey = lhlf ? (set ? set->GetFirstListName(0) : QString()) : outdoorModel;
        if (!kitKey.isEmpty() && GetTwinningKitCount(kitKey) > 0) {
            QString kit;
            GetTwinningKitModel(kitKey, &kit, 1);
            WriteFixedModelRow(file, kit, QStringLiteral("BR"), name, kStrTwinningKit, nullptr, {});
        }
    }

    if (p->IsPowerSupplyUnitApplicable() && p->m_powerSupplyNotUsed == 0) {
        // An SC7 or SC15 controller takes precedence and requires the SC51 unit. Only without them
        // does an SC5 controller or a stored model choice lead to the SC50 unit; the SC51 unit is
        // also the default.
        const QString model = has7or15                            ? QStringLiteral("KAX-SC51KUA")
                              : (has5 || p->m_powerSupplyModel != 0) ? QStringLiteral("KAX-SC50KUA")
                                                                     : QStringLiteral("KAX-SC51KUA");
        WriteFixedModelRow(file, model, QStringLiteral("SC"), {}, kStrPowerSupplyUnit, nullptr, {});
    }
    // Boosters, interfaces and panels are written as repeated rows of quantity one, not as one row
    // with a count.
    const int boosters = CountBoosterUnits(p);
    for (int i = 0; i < boosters; ++i)
        WriteFixedModelRow(file, QStringLiteral("KAX-SF46EPA"), QStringLiteral("SC"), {}, kStrBoosterUnit, nullptr,
                           {});
    int ka = 0, qbus = 0, adapters = 0;
    CountInterfaces(p, ka, qbus, adapters);
    for (int i = 0; i < ka; ++i)
        WriteFixedModelRow(file, QStringLiteral("DAX-397IF-E"), QStringLiteral("RC"), {}, kStrKaInterface, nullptr,
                           {});
    for (int i = 0; i < qbus; ++i)
        WriteFixedModelRow(file, QStringLiteral("DAX-399IF-E"), QStringLiteral("RC"), {}, kStrQBusInterface, nullptr,
                           {});
    for (int i = 0; i < adapters; ++i)
        WriteFixedModelRow(file, QStringLiteral("KAX-SF81MA-E"), QStringLiteral("RC"), {}, kStrQBusAdapter, nullptr,
                           {});
    // One list is shared by all packaged systems of the project, so equal panels from different
    // systems are added up and their rows stand together.
    QList<QPair<QString, int>> panels;
    for (int i = 0; i < p->GetSystemCount(); ++i)
        if (CSystem* s = p->GetSystem(i); s && s->IsGuHuTuOrDlv())
            CountPanels(s, panels);
    for (const auto& [model, n] : panels)
        for (int i = 0; i < n; ++i)
            WriteFixedModelRow(file, model, QStringLiteral("OTH"), {}, kStrPanel, nullptr, {});
    file.WriteString(QStringLiteral("</central>\n"));
}
