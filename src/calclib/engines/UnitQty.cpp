// The bill of quantities of one refrigerant system: models and counts, the
// fields apart by the user's list separator.
#include "calclib/engines/SystemReport.h"
#include "calclib/engines/EngineModel.h"
#include "framework/CsvField.h"
#include "framework/TextFile.h"
#include "model/OutdoorDevice.h"

using namespace engine;

namespace {
// The cut comes first, then the removal, which is plain text matching with case: "AB_C-2(x)"
// becomes "AB_C-2" and then "AB-2".
QString ShortIndoorModel(QString model)
{
    const qsizetype p = model.indexOf(QLatin1Char('('));
    if (p >= 0)
        model.truncate(p);
    model.remove(QStringLiteral("_C"));
    return model;
}
} // namespace

// Rows of one base model written as "X(a)", "X(b)" become one row "X".
void CSystemReport::MergeIndoorRows(bool joinTexts)
{
    // The earliest row of a base model keeps its place and device and takes over the counts of
    // later ones: X(a) 2, Y 1, X(b) 3 becomes X(a) 5, Y 1. A row without "(" neither absorbs nor
    // is absorbed, so a plain X stays apart from X(a).
    for (size_t i = 0; i < m_indoorRows.size(); ++i) {
        const QString model = SpecModelOf(m_indoorRows[i].device);
        const qsizetype p = model.indexOf(QLatin1Char('('));
        if (p < 0)
            continue;
        const QString base = model.left(p);
        for (size_t j = i + 1; j < m_indoorRows.size();) {
            const QString other = SpecModelOf(m_indoorRows[j].device);
            const qsizetype q = other.indexOf(QLatin1Char('('));
            if (q >= 0 && other.left(q).compare(base, Qt::CaseInsensitive) == 0) {
                m_indoorRows[i].count += m_indoorRows[j].count;
                if (joinTexts)
                    m_indoorRows[i].text += m_indoorRows[j].text;
                // The next row slides into position j, so j must not advance here or that row
                // would be skipped.
                m_indoorRows.erase(m_indoorRows.begin() + std::ptrdiff_t(j));
            } else {
                ++j;
            }
        }
    }
}

QString ReportIndoorModel(const QString& model) { return ShortIndoorModel(model); }

int CSystemReport::WriteUnitQty(CTextFile* file, int systemIndex, const CGroupList* groups)
{
    QString sep;
    // A comma stands in when the user's separator cannot be read.
    if (!GetListSeparator(sep))
        sep = QStringLiteral(",");
    // The order matters: later sections branch on m_kind, and the row lists they print are filled
    // by the SizePipes walk.
    DetermineReportKind();
    CollectDevices(m_outdoor);
    SizePipes(m_outdoor, 1);

    CSystem* system = SystemOf(m_outdoor);
    CProject* project = system ? system->GetProject() : nullptr;
    CProjectProperty* property = PropertyOf(project);

    // 1. Header.
    QString text;
    // Only a negative index writes the project and control lines; zero or more starts directly
    // with the system line. A missing project or property leaves its field empty but keeps the
    // line.
    if (systemIndex < 0) {
        text += QStringLiteral("<Project>") + sep +
                CsvField(property ? property->GetCustomerName1() + property->GetCustomerName2() : QString(), sep) +
                QLatin1Char('\n');
        text += QStringLiteral("<Centralized Control>") + sep + CsvField(project ? project->GetName() : QString(), sep) +
                QLatin1Char('\n');
    }
    text += QStringLiteral("<System>") + sep + CsvField(system ? system->GetName() : QString(), sep) + QLatin1Char('\n');
    file->WriteString(text);

    // 2. Outdoor unit.
    COutDoorSpec* spec = OutdoorSpecOf(m_outdoor);
    COutDoorAttribute* oa = OutdoorAttrOf(m_outdoor);
    // The suffix goes on single units and on each module of a combination, but not on the packaged
    // model below.
    const QString suffix = oa && oa->m_bSeacoast ? QStringLiteral("-BS") : QString();
    text.clear();
    if (m_kind == kKindLH || m_kind == kKindLF) {
        // The cast is unchecked and relies on m_outdoor being an outdoor device, which the export
        // tests before it builds the report.
        auto* outdoor = static_cast<COutDoorDevice*>(m_outdoor);
        QString packaged;
        outdoor->GetPairedOutdoorModel(packaged);
        text = packaged + sep + QString::number(outdoor->GetPairedOutdoorCount()) + QLatin1Char('\n');
    } else if (spec && od::CombinationFlag(spec)) {
        // A combination is listed by its modules, and an empty or "-" slot is skipped. Equal
        // modules are not added up: slots A, A, "-" give two lines, each A with count 1.
        for (int i = 0; i < 3; ++i) {
            const QString m = od::ModuleModel(spec, i);
            if (!m.isEmpty() && m.compare(QLatin1String("-"), Qt::CaseInsensitive) != 0)
                text += m + suffix + sep + QStringLiteral("1\n");
        }
    } else {
        // Without a spec the device's own model name is used.
        text = (spec ? spec->GetModelName() : ModelOf(m_outdoor)) + suffix + sep + QStringLiteral("1\n");
    }
    file->WriteString(text);

    // 3. Indoor rows.
    if (m_kind == kKindGuHu || m_kind == kKindTu || m_kind == kKindDlv)
        MergeIndoorRows(true);
    // Shortening happens only in the printed text. For kinds that were not merged above, X(a) and
    // X(b) therefore remain two lines that both read X.
    for (const CReportRow& r : m_indoorRows)
        file->WriteString(ShortIndoorModel(SpecModelOf(r.device)) + sep + QString::number(r.count) + sep +
                          CsvField(r.text, sep) + QLatin1Char('\n'));

    // 4 to 6. Controllers, branch boxes, joints.
    for (const auto* rows : {&m_controllerRows, &m_branchBoxRows, &m_jointRows})
        for (const CReportRow& r : *rows)
            file->WriteString(SpecModelOf(r.device) + sep + QString::number(r.count) + QLatin1Char('\n'));

    // 7. Kits.
    m_kits.ForEach([&](const QString& model, int count) {
        file->WriteString(model + sep + QString::number(count) + QLatin1Char('\n'));
    });

    // 8. Joint pipes.
    if (m_jointJ >= 1 || m_jointJ1 >= 1) {
        // Only this first model depends on the system kind and the refrigerant; the J1 and HA
        // names are fixed.
        const QString jModel = m_kind == kKindDlv ? QStringLiteral("KAX-AK52YP-E")
                               : RefrigerantCode() == CProjectProperty::kRefrigerantCurrent ? QStringLiteral("BQJ-R160-J")
                                                                                            : QStringLiteral("BQJ-R160-H");
        text.clear();
        // Each count gets its own line and a zero count gets none: J 2, J1 0 and HA 1 write two
        // lines.
        if (m_jointJ >= 1)
            text += jModel + sep + QString::number(m_jointJ) + QLatin1Char('\n');
        if (m_jointJ1 >= 1)
            text += QStringLiteral("BQJ-R160-J1") + sep + QString::number(m_jointJ1) + QLatin1Char('\n');
        if (m_jointHA >= 1)
            text += QStringLiteral("BQJ-R160-HA") + sep + QString::number(m_jointHA) + QLatin1Char('\n');
        file->WriteString(text);
    }

    // 9. Option parts.
    for (const COptionPartRow& r : m_optionParts)
        file->WriteString(r.model + sep + QString::number(r.count) + QLatin1Char('\n'));

    // 10. Remote controllers.
    bool title = true;
    WriteOptionalParts(file, groups, &title, 2);

    // 11, 12. Interface kits and the network adapter.
    if (m_interfaceA > 0)
        file->WriteString(QStringLiteral("DAX-397IF-E") + sep + QString::number(m_interfaceA) + QLatin1Char('\n'));
    if (m_interfaceB > 0)
        file->WriteString(QStringLiteral("DAX-399IF-E") + sep + QString::number(m_interfaceB) + QLatin1Char('\n'));
    // The null tests on system and spec stand before the calls that use them. When all conditions
    // hold, exactly one adapter is listed, whatever the number of units.
    if (m_kind == kKindTu && system && system->GetNetworkFlag() == 1 && spec && Same(od::ClassText(spec), "KAX"))
        file->WriteString(QStringLiteral("KAX-SF80MA-E") + sep + QStringLiteral("1\n"));
    // This is the result on every path through the method; the 1 for a bad root or file comes from
    // the export that calls it.
    return 0;
}
