// The remote controllers the control side adds to a refrigerant system:
// those of the groups whose units sit in the reported system and that do not
// come with their unit, with the companion part a few models need.
#include "calclib/engines/SystemReport.h"
#include "calclib/engines/EngineModel.h"
#include "framework/TextFile.h"

using namespace engine;

namespace {
struct Companion {
    const char* model;
    const char* part;
};
// Models are compared whole, ignoring case, so KIR-FL32MA and KIR-FL32MA-E each get their own
// part.
constexpr Companion kCompanions[] = {
    {"KIR-FL31MA", "KIR-FA31MA"},
    {"KIR-FL32MA", "KIR-FA32MA"},
    {"KIR-FL32MA-E", "KIR-SA9FA-E"},
};
} // namespace

CSystemReportKitTable CSystemReport::CollectRemoteControllers(const std::vector<CReportGroup>& groups) const
{
    CSystemReportKitTable counts;
    CSystem* system = SystemOf(m_outdoor);
    for (const CReportGroup& g : groups) {
        // The lowest number is sought among the placed members of all systems, not just the
        // reported one. With member 3 in one system and member 5 in another, only the report of
        // the first system counts the group's controllers, so they are not listed twice.
        int lowest = 0;
        bool haveLowest = false;
        for (CDevice* d : g.members) {
            CIndoorAttribute* a = IndoorAttrOf(d);
            if (a && a->m_bPlaced && (!haveLowest || d->m_nSequenceNumber < lowest)) {
                lowest = d->m_nSequenceNumber;
                haveLowest = true;
            }
        }
        for (CDevice* d : g.members) {
            CIndoorAttribute* a = IndoorAttrOf(d);
            if (!a || !a->m_bPlaced || !system || d->m_pSystem != system)
                continue;
            // Under rc8Lead each member in the system adds a full set of controllers; otherwise
            // only the lowest-numbered member does.
            if (!g.rc8Lead && d->m_nSequenceNumber != lowest)
                continue;
            for (const CReportRemoteController& rc : g.remoteControllers)
                if (rc.standard == 0)
                    counts[rc.model] += 1;
            // One set per group is enough, and stopping here keeps a second member with the same
            // number from adding another.
            if (!g.rc8Lead)
                break;
        }
    }
    return counts;
}

bool CSystemReport::WriteOptionalParts(CTextFile* file, const CGroupList* groups, bool* titleWritten, int reportKind)
{
    return WriteOptionalParts(file, ReadReportGroups(groups), titleWritten, reportKind);
}

bool CSystemReport::WriteOptionalParts(CTextFile* file, const std::vector<CReportGroup>& groups, bool* titleWritten,
                                       int reportKind)
{
    const CReportTranslation tr = CReportTranslation::FromLocale();
    const CSystemReportKitTable counts = CollectRemoteControllers(groups);
    // Returning before the title keeps an empty list from leaving a heading, and titleWritten
    // stays false for a later call.
    if (counts.IsEmpty())
        return true;
    // A null titleWritten means no title is written at all.
    if (titleWritten && !*titleWritten) {
        file->WriteString(tr.Apply(QStringLiteral("<Optional parts Title>,Model,Quantity\n")));
        *titleWritten = true;
    }
    const bool csv = reportKind == 1;
    // A companion part follows its controller directly and takes the same quantity.
    counts.ForEach([&](const QString& model, int count) {
        const QString prefix = csv ? QStringLiteral("<Optional parts>,") : QString();
        QString text = prefix + model + QLatin1Char(',') + QString::number(count) + QLatin1Char('\n');
        for (const Companion& c : kCompanions)
            if (model.compare(QLatin1String(c.model), Qt::CaseInsensitive) == 0)
                text += prefix + QLatin1String(c.part) + QLatin1Char(',') + QString::number(count) + QLatin1Char('\n');
        file->WriteString(tr.Apply(text));
    });
    return true;
}
