// The control equipment of one centralized-control system, counted by model:
// the tagged lines that close the CSV export (mode 1) and the bare lines of
// the quantity export (mode 2). No refrigerant system takes part; the report
// object lends only its locale handling.
#include <QHash>

#include "calclib/engines/SystemReport.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "framework/CsvField.h"
#include "framework/TextFile.h"

namespace {
template <class T>
const std::vector<T*>& OrEmpty(const std::vector<T*>* list)
{
    static const std::vector<T*> empty;
    return list ? *list : empty;
}

QString CountLine(const QString& prefix, const QString& model, int count)
{
    return prefix + model + QLatin1Char(',') + QString::number(count) + QLatin1Char('\n');
}
} // namespace

int CSystemReport::WriteControlInfo(const CSystemControllerList* controllers, const CAerwynList* aerwyns,
                                    const CGroupList* groups, const CDCMCList* dcmcs, CTextFile* file, int mode,
                                    const QString& name, int /*reserved*/, int sf46Count, int powerSupplyKind)
{
    if (!file)
        return 0;
    const CReportTranslation tr = CReportTranslation::FromLocale();
    const bool tagged = mode != 2;
    auto write = [&](const QString& text) { file->WriteString(tr.Apply(text)); };
    auto title = [&](const char* text) {
        if (tagged)
            write(QLatin1String(text) + QStringLiteral(",Model,Quantity\n"));
    };
    const QString controllerTag = tagged ? QStringLiteral("<Controller>,") : QString();

    // The user's texts, translated as the whole line is, are quoted when
    // they hold a separator.
    const QString sep = tr.FieldSeparator();
    if (!tagged)
        file->WriteString(tr.Apply(QStringLiteral("<Centralized Control>,")) + CsvField(tr.Apply(name), sep) + QLatin1Char('\n'));

    CSystemReportKitTable aerwynCounts;
    QHash<QString, QString> descriptions;
    for (const CAerwyn* a : OrEmpty(aerwyns)) {
        if (!a)
            continue;
        const QString model = a->GetModelName();
        aerwynCounts[model] += 1;
        const QString description = a->GetDescription();
        if (description.isEmpty())
            continue;
        QString& joined = descriptions[model];
        joined = joined.isEmpty() ? description : joined + QLatin1Char('/') + description;
    }
    if (!aerwynCounts.IsEmpty()) {
        title("<Aerwyn Unit Title>");
        aerwynCounts.ForEach([&](const QString& model, int count) {
            if (tagged)
                write(CountLine(QStringLiteral("<Aerwyn Unit>,"), model, count));
            else
                file->WriteString(tr.Apply(model + QLatin1Char(',') + QString::number(count) + QLatin1Char(',')) +
                                  CsvField(tr.Apply(descriptions.value(model)), sep) + QLatin1Char('\n'));
        });
    }

    // System controllers, and the centralized controller chosen for a group
    // led by an RC8 remote controller, which is ordered in its place.
    CSystemReportKitTable controllerCounts;
    bool jFamily = false;
    for (const CSystemController* c : OrEmpty(controllers)) {
        if (!c)
            continue;
        const QString model = c->GetModelName();
        controllerCounts[model] += 1;
        if (model.startsWith(QLatin1Char('J')))
            jFamily = true;
    }
    for (CGroup* g : OrEmpty(groups)) {
        if (!g || !g->HasRC8LeadController())
            continue;
        const CRemoteControllerList& rcs = g->GetRemoteControllers();
        if (!rcs.empty() && rcs.front() && !rcs.front()->m_strLinkedModel.isEmpty())
            controllerCounts[rcs.front()->m_strLinkedModel] += 1;
    }
    if (!controllerCounts.IsEmpty()) {
        title("<Controller Title>");
        controllerCounts.ForEach(
            [&](const QString& model, int count) { write(CountLine(controllerTag, model, count)); });
    }

    // Remote controllers of groups without units are not ordered with any
    // refrigerant system, so they are ordered here.
    CSystemReportKitTable looseRemotes;
    for (CGroup* g : OrEmpty(groups)) {
        if (!g || !g->m_units.empty())
            continue;
        for (const auto& rc : g->GetRemoteControllers())
            if (rc && rc->m_nStandard == 0)
                looseRemotes[rc->m_strModel] += 1;
    }
    looseRemotes.ForEach([&](const QString& model, int count) {
        QString text = CountLine(controllerTag, model, count);
        if (model.compare(QLatin1String("KIR-FL31MA"), Qt::CaseInsensitive) == 0)
            text += CountLine(controllerTag, QStringLiteral("KIR-FA31MA"), count);
        write(text);
    });

    // The older centralized controllers reach a controller with more than
    // two contacts only through its adapter, one per two further contacts.
    CSystemReportKitTable ioCounts;
    for (const CDCMC* d : OrEmpty(dcmcs)) {
        if (!d)
            continue;
        ioCounts[d->GetModelName()] += 1;
        if (!jFamily || d->m_nContacts <= 2)
            continue;
        const QString adapter = d->GetAdapterModel();
        if (!adapter.isEmpty())
            ioCounts[adapter] += d->m_nContacts <= 4 ? 1 : 2;
    }
    if (!ioCounts.IsEmpty()) {
        title("<PI/AI/DIDO Title>");
        const QString tag = tagged ? QStringLiteral("<PI/AI/DIDO>,") : QString();
        ioCounts.ForEach([&](const QString& model, int count) { write(CountLine(tag, model, count)); });
    }

    if (powerSupplyKind != 0 || sf46Count > 0) {
        title("<Component Title>");
        const QString tag = tagged ? QStringLiteral("<Component>,") : QString();
        if (powerSupplyKind > 0) {
            const QString unit = powerSupplyKind == 1 ? QStringLiteral("KAX-SC51KUA") : QStringLiteral("KAX-SC50KUA");
            write(CountLine(tag, unit, 1));
        }
        if (sf46Count > 0)
            write(CountLine(tag, QStringLiteral("KAX-SF46EPA"), sf46Count));
    }

    if (tagged)
        file->WriteString(QStringLiteral("\n"));
    return 0;
}
