/*
 * Turns the rows of the input grid into control systems, refrigerant systems, groups and indoor
 * units. Run calls Validate, which goes over the rows in several passes and returns the first
 * refusal it meets, and calls Build only if there is none. Build repeats none of these checks, so
 * a direct caller must have validated the rows first. Both take the system type from SystemTypeOf,
 * so the limit is checked for the type that is then built.
 */
#include "rooms/InitIndoorBuild.h"

#include <algorithm>
#include <QHash>
#include <QStringList>
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "control/Group.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/SafeFormat.h"
#include "framework/SalesRegion.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/DeviceFactory.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "rooms/IndoorModelPicker.h"
#include "rooms/RoomStrings.h"
#include "systems/System.h"
#include "systems/SystemUlFlag.h"

// Four message ids take values from the refusal, so Validate must fill the fields that belong to
// the id it sets. The other ids are fixed texts, and id 0 gives an empty one.
QString CInitIndoorBuild::SRefusal::Text() const
{
    if (messageId == rooms_strings::kUnknownModel)
        return FormatQuorString(messageId, {model});
    if (messageId == rooms_strings::kSeriesMixAt)
        return FormatQuorString(messageId, {outdoor, firstLine, firstModel, line, model});
    // Validate stops at the first row over the limit, so the count at that row is most + 1: with a
    // limit of 8 the message speaks of 9 units against 8.
    if (messageId == rooms_strings::kOutdoorTakesFewer)
        return FormatQuorString(messageId, {outdoor, line, most + 1, type, most});
    // Which control and where: the user finds the row among hundreds.
    if (messageId == rooms_strings::kTooManyUnits)
        return LoadQuorString(messageId) + QLatin1Char('\n')
            + FormatQuorString(rooms_strings::kTooManyUnitsWhere, {control, line});
    return messageId ? LoadQuorString(messageId) : QString();
}

bool CInitIndoorBuild::IsKnownIndoorModel(const QString& model)
{
    // A catalogue model of another kind would pass the item-kind test and
    // then make no unit: it counts as unknown.
    return GetItemKindOfModel(model) != -1 && GetItemKindOfModelAndKind(model, kSpecIndoor) != -1;
}

// An empty series in the row can mean the main line or a series not given, so the model's record
// decides. A model without an indoor record also gives the empty text, so Validate tests the
// models before it compares series.
QString CInitIndoorBuild::SeriesOf(const CInitIndoorRow& row)
{
    if (!row.m_strSeries.isEmpty())
        return row.m_strSeries;
    const CDeviceSpec* spec = FindDeviceSpecOfKind(row.m_strModel, kSpecIndoor);
    return spec && spec->GetSpecKind() == kSpecIndoor ? spec->GetSeries() : QString();
}

QString CInitIndoorBuild::SystemTypeOf(const CInitIndoorRow& row)
{
    return SystemTypeOfIndoorSeries(SeriesOf(row));
}

int CInitIndoorBuild::MostUnitsOnOneOutdoor(const CInitIndoorRow& row)
{
    const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
    if (!catalogue)
        return 0;
    // The outdoor-air units' outdoor records carry their own series.
    const QString type = SystemTypeOf(row);
    const QString series = type == QLatin1String("DOA") ? SeriesOf(row) : type;
    // The largest limit among the records that pass wins: 4, 8 and 6 give 8. If none passes, most
    // stays 0, which Validate takes as no limit. The kind test also makes the static_cast valid.
    int most = 0;
    for (const CDeviceSpec* spec : catalogue->FindSpecsOfSeries(series, kSpecOutdoor))
        if (spec->GetSpecKind() == kSpecOutdoor && IsDeviceSpecAvailableInArea(spec) == 1
            && CDeviceSpecCatalogue::IsReleased(spec) != 0)
            most = std::max(most, static_cast<const COutDoorSpec*>(spec)->m_maxIndoorCount);
    return most;
}

// The order of the passes settles which message comes up when rows fail in more than one way. The
// series pass comes last because it needs known models and filled outdoor names.
CInitIndoorBuild::SRefusal CInitIndoorBuild::Validate(const CInitIndoorRows& rows)
{
    SRefusal refusal;
    if (rows.empty()) {
        refusal.messageId = rooms_strings::kNoIndoorUnit;
        return refusal;
    }
    // Rows are counted in grid order, so the row reported is the one that crosses the limit: with
    // 50 allowed, the 51st row with the same control text.
    QHash<QString, int> perControl;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (++perControl[rows[i].m_strControl] > kMaxUnitsPerControlSystem) {
            refusal.messageId = rooms_strings::kTooManyUnits;
            refusal.control = rows[i].m_strControl;
            refusal.line = int(i) + 1;
            return refusal;
        }
    }
    for (const CInitIndoorRow& row : rows) {
        if (!IsKnownIndoorModel(row.m_strModel)) {
            refusal.messageId = rooms_strings::kUnknownModel;
            refusal.model = row.m_strModel;
            return refusal;
        }
        if (row.m_strGroup.isEmpty()) {
            refusal.messageId = rooms_strings::kEmptyGroupExists;
            return refusal;
        }
        if (row.m_strOutdoor.isEmpty()) {
            refusal.messageId = rooms_strings::kEmptyOutdoorExists;
            return refusal;
        }
    }
    // One system per outdoor unit (within its control system), of the type
    // its units' series needs: a system of another type would offer none of
    // their models, and its dialogs would write another model in their place.
    QHash<QPair<QString, QString>, size_t> firstOfOutdoor;
    QHash<QPair<QString, QString>, int> onOutdoor;
    QHash<QString, int> mostOfSeries;
    QHash<QString, QString> seriesOfModel;
    std::vector<QString> seriesOfRow(rows.size());
    // The catalogue is asked once per distinct model. A series given in the row wins and is not
    // stored under the model, so it cannot pass to another row of that model which gives none.
    for (size_t i = 0; i < rows.size(); ++i) {
        auto known = seriesOfModel.constFind(rows[i].m_strModel);
        seriesOfRow[i] = !rows[i].m_strSeries.isEmpty() ? rows[i].m_strSeries
                         : known != seriesOfModel.constEnd() ? *known
                                                             : *seriesOfModel.insert(rows[i].m_strModel, SeriesOf(rows[i]));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // The control is part of the key, so the same outdoor name under two controls means two
        // systems with separate counts.
        const auto key = qMakePair(rows[i].m_strControl, rows[i].m_strOutdoor);
        // The first row of a system finds no entry and gets its own index, so it is compared with
        // itself and passes. Rows 0, 1 and 2 with outdoor names A, B and A get the indexes 0, 1
        // and 0.
        const size_t firstIndex = firstOfOutdoor.value(key, i);
        firstOfOutdoor.insert(key, firstIndex);
        const CInitIndoorRow& first = rows[firstIndex];
        const QString& series = seriesOfRow[firstIndex];
        if (series.compare(seriesOfRow[i], Qt::CaseInsensitive) != 0) {
            refusal.messageId = rooms_strings::kSeriesMixAt;
            refusal.outdoor = rows[i].m_strOutdoor;
            refusal.firstLine = int(firstIndex) + 1;
            refusal.firstModel = first.m_strModel;
            refusal.line = int(i) + 1;
            refusal.model = rows[i].m_strModel;
            return refusal;
        }
        // An outdoor unit takes so many units at most: a system of more
        // could never be finished.
        if (!mostOfSeries.contains(series))
            mostOfSeries.insert(series, MostUnitsOnOneOutdoor(first));
        const int most = mostOfSeries.value(series);
        // The count goes up before the test, whatever most is. With most at 8 the ninth row of the
        // system is refused; with most at 0 no row is.
        if (++onOutdoor[key] > most && most > 0) {
            refusal.messageId = rooms_strings::kOutdoorTakesFewer;
            refusal.outdoor = rows[i].m_strOutdoor;
            refusal.line = int(i) + 1;
            refusal.type = SystemTypeOf(first);
            refusal.most = most;
            return refusal;
        }
    }
    return refusal;
}

// Validate has to finish before Build starts, because Build soon removes the current control
// system and a refusal must leave the document as it was.
bool CInitIndoorBuild::Run(CQuorProjectDoc& doc, const CInitIndoorRows& rows, int autoPiping)
{
    const SRefusal refusal = Validate(rows);
    if (refusal.messageId) {
        QuorMessageBox(refusal.Text(), kMbOk | kMbIconError);
        return false;
    }
    Build(doc, rows, autoPiping);
    return true;
}

// The value -1 leaves the choice open until Build has placed the units. In a UL area a model
// without a record gives 0, which counts as a choice made and is not settled again.
int CInitIndoorBuild::UlCodeOf(const QString& model, const QString& area)
{
    if (!RegionAllowsUl(area))
        return -1;
    const CDeviceSpec* spec = FindDeviceSpec(model);
    return spec ? CIndoorModelPicker::LeadingInteger(spec->m_ulFlag) : 0;
}

void CInitIndoorBuild::Build(CQuorProjectDoc& doc, const CInitIndoorRows& rows, int autoPiping)
{
    // The views follow in one update as the build closes.
    const CQuorProjectDoc::CBulkBuild bulk(doc);
    const QString area = ReadSalesRegion();
    const QStringList controls = CIndoorModelPicker::DistinctTexts(rows, &CInitIndoorRow::m_strControl);

    CQuorPipingView* pipingView = doc.GetPipingView();
    doc.RemoveCurrentControlSystem();

    for (int k = 0; k < controls.size(); ++k) {
        CInitIndoorRows own;
        for (const CInitIndoorRow& row : rows)
            if (row.m_strControl == controls[k])
                own.push_back(row);

        struct SOutdoor {
            QString name;
            QString type;
            int ulCode = -1;
        };
        std::vector<SOutdoor> outdoors;
        // One entry per outdoor name, in order of first appearance. The first row of a name
        // decides the type and the UL code for all units of that system.
        for (const CInitIndoorRow& row : own) {
            bool known = false;
            for (const SOutdoor& o : outdoors)
                known = known || o.name == row.m_strOutdoor;
            if (!known)
                outdoors.push_back({row.m_strOutdoor, SystemTypeOf(row), UlCodeOf(row.m_strModel, area)});
        }

        doc.AddControlSystem(controls[k]);
        CProject* project = doc.GetCurrentProject();
        if (!project)
            return;
        for (const SOutdoor& o : outdoors) {
            const QString& type = o.type;
            CSystem* system = nullptr;
            // For the first control the new system is read back as the project's current one, so
            // it must be fetched before the next is added. For later controls the project returns
            // it directly.
            if (k == 0) {
                doc.AddNewSystem(type, 0);
                system = project->GetCurrentSystem();
            } else {
                system = project->AddSystemOfType(type);
            }
            if (!system)
                continue;
            system->SetName(o.name);
            system->SetAutoPiping(autoPiping);
            system->SetUlFlag(o.ulCode);
            // The series comes with the rows: the outdoor unit is what the user chooses next.
            system->SetSeriesConfirmed(1);
            system->AttachView(pipingView);
        }
        if (project->GetSystemCount() > 0)
            project->SetCurrentSystem(0);

        QStringList groupNames = CIndoorModelPicker::DistinctTexts(own, &CInitIndoorRow::m_strGroup);
        for (const QString& name : groupNames) {
            auto group = std::make_unique<CGroup>();
            group->SetName(name);
            project->AppendGroup(std::move(group));
        }

        for (const CInitIndoorRow& row : own) {
            CSystem* target = nullptr;
            for (int s = 0; s < project->GetSystemCount() && !target; ++s)
                if (project->GetSystem(s)->GetName() == row.m_strOutdoor)
                    target = project->GetSystem(s);
            const int kind = GetItemKindOfModelAndKind(row.m_strModel, kSpecIndoor);
            std::unique_ptr<CDevice> created(CreateDevice(target, nullptr, kind, CRect(), row.m_strModel));
            auto* unit = dynamic_cast<CIndoorDevice*>(created.get());
            if (!unit)
                continue;
            // Ownership passes from the CDevice pointer to one of the derived type, which the
            // indoor box takes. Both point to the same object, so just one of them may own it.
            created.release();
            std::unique_ptr<CIndoorDevice> owned(unit);
            auto* attribute = static_cast<CIndoorAttribute*>(unit->GetAttribute());
            attribute->SetModelName(row.m_strModel);
            unit->SetModel(row.m_strModel);
            attribute->SetDescription(row.m_strDescription);
            const CDeviceSpec* spec = FindDeviceSpecOfKind(row.m_strModel, kSpecIndoor);
            // The kind is tested before the cast, since static_cast does not check it. Units with
            // neither of the two item keys keep the water values they were created with.
            if (spec && spec->GetSpecKind() == kSpecIndoor) {
                const auto* indoor = static_cast<const CInDoorSpec*>(spec);
                if (spec->m_itemKey == QLatin1String("ITEM_IDU12")) {
                    attribute->m_dCoolingWaterFlow = indoor->GetRatedCoolingWaterFlow();
                    attribute->m_dHeatingWaterFlow = indoor->GetRatedHeatingWaterFlow();
                    attribute->m_dCoolingInletWater = 23.0;
                    attribute->m_dHeatingInletWater = 30.0;
                } else if (spec->m_itemKey == QLatin1String("ITEM_IDU13")) {
                    attribute->m_dHeatingWaterFlow = indoor->GetRatedHeatingWaterFlow();
                    attribute->m_dHeatingInletWater = 65.0;
                }
            }
            for (int g = 0; g < project->GetGroupCount(); ++g)
                if (project->GetGroup(g)->GetName() == row.m_strGroup)
                    project->GetGroup(g)->AddIndoorUnit(unit);
            if (target)
                target->AppendToIndoorBox(std::move(owned));
        }
        // With automatic piping asked for, each system places its waiting
        // units when the system list first shows it.
        // Outside the UL regions the rows leave the UL choice open; the units
        // settle it, as a file read back would, so that a later change of
        // series keeps the models its units have.
        for (int s = 0; s < project->GetSystemCount(); ++s) {
            CSystem* system = project->GetSystem(s);
            system->SetAutoPipingPending(autoPiping && system->GetIndoorBoxCount() > 0 ? 1 : 0);
            // This must run after the rows are placed, because the units in the system settle the
            // choice. A code other than -1 stays as the first row gave it.
            if (system->GetUlFlag() == -1)
                system->SetUlFlag(SettledUlFlag(*system));
        }
    }

    doc.SelectControlSystem(0);
    // The lists show the new control systems and systems in one update; the
    // outdoor unit of the current system is asked for next.
    doc.SetChangeFlags(kHintControlSystemList | kHintRebuildSystemList | kHintChanged);
    doc.MarkModified(1, 1);
}
