/*
 * Loads branch joints, first joints per outdoor model and twinning kits from one file, and answers
 * which part fits a given place. Joint queries scan their rows in file order and take the first
 * that fits, so the order of lines matters where ranges overlap. Twinning queries go through
 * FindTwinningRow, which also filters by the sales area in the settings.
 */
#include "calclib/interface/FirstBranchTable.h"

#include "calclib/interface/CatalogueReader.h"
#include "framework/SalesRegion.h"

namespace {
// Reads the six columns after the section word in file order; the column kept in spare has to be
// consumed so that name and the fields after it line up.
CBranchJointRow JointFields(CCsvFields& f)
{
    CBranchJointRow r;
    r.kind = f.Int();
    r.spare = f.Int();
    r.name = f.Text();
    r.joint = f.Text();
    r.low = f.Int();
    r.high = f.Int();
    return r;
}
} // namespace

bool CFirstBranchTable::Load(const QString& folder)
{
    QByteArray text;
    if (!ReadRequiredTableFile(folder, QString::fromLatin1(kFileName), text))
        return false;
    Parse(text);
    return true;
}

void CFirstBranchTable::Parse(QByteArrayView text)
{
    ForEachCatalogueLine(text, [&](QByteArrayView line) {
        CCsvFields f(line);
        const QByteArrayView section = f.Next();
        if (CCsvFields::IsWord(section, "branch")) {
            m_branchRows.push_back(JointFields(f));
        } else if (CCsvFields::IsWord(section, "first")) {
            // The model is read in its own statement because the evaluation order of two f.Text()
            // arguments in one call is unspecified, and the columns could be swapped.
            const QString model = f.Text();
            m_firstJoints.insert(model, f.Text());
        } else if (CCsvFields::IsWord(section, "description") || CCsvFields::IsWord(section, "joint")) {
            // Both section words feed one list, so GetBranchJointModel does not distinguish
            // between them.
            m_jointRows.push_back(JointFields(f));
        } else if (CCsvFields::IsWord(section, "twinning")) {
            CTwinningRow r;
            r.model = f.Text();
            r.firstKit = f.Text();
            r.secondKit = f.Text();
            for (int& flag : r.areaFlags)
                flag = f.Int();
            m_twinningRows.push_back(std::move(r));
        }
    });
}

// A positive mapFirst tries the joint listed for the outdoor model first. If the model is unlisted
// or its joint is empty, the ranges of the "branch" rows decide. The unnamed parameter has no
// effect on the result.
QString CFirstBranchTable::GetFirstJointModel(int mapFirst, int value, int, int outdoorCode,
                                              const QString& outdoorModel) const
{
    if (mapFirst > 0 && !outdoorModel.isEmpty()) {
        const auto it = m_firstJoints.constFind(outdoorModel);
        if (it != m_firstJoints.constEnd() && !it.value().isEmpty())
            return it.value();
    }
    for (const CBranchJointRow& r : m_branchRows) {
        // With low 100 and high 0 a value of 250 fits; with high 200 it does not.
        if (r.kind == outdoorCode && r.Holds(value))
            return r.joint;
    }
    return {};
}

QString CFirstBranchTable::GetBranchJointModel(int value, const QString& seriesCode, int kind) const
{
    for (const CBranchJointRow& r : m_jointRows) {
        if (r.name == seriesCode && r.kind == kind && r.Holds(value))
            return r.joint;
    }
    return {};
}

const CTwinningRow* CFirstBranchTable::FindTwinningRow(const QString& model) const
{
    QString area;
    ReadSettingArea(area);
    const int found = FindSalesRegion(area);
    // An area that is not recognised uses the first flag column.
    const int index = found < 0 ? 0 : found;
    // The rows carry no flag for the last area; it has no twinning kits.
    if (index >= CTwinningRow::kAreaFlagCount)
        return nullptr;
    const std::size_t at = FindModelRow(m_twinningRows, model, [&](std::size_t i) {
        const CTwinningRow& r = m_twinningRows[i];
        // The area flag is part of the match, so a model may have several lines, and the first one
        // enabled for the current area is used.
        return r.areaFlags[index] != 0 && r.model.compare(model, Qt::CaseInsensitive) == 0;
    });
    // The pointer refers to a row inside the table, so use it at once and do not keep it across
    // another Parse.
    return at < m_twinningRows.size() ? &m_twinningRows[at] : nullptr;
}

int CFirstBranchTable::GetTwinningKitCount(const QString& model) const
{
    const CTwinningRow* r = FindTwinningRow(model);
    if (!r)
        return 0;
    return (r->firstKit.isEmpty() ? 0 : 1) + (r->secondKit.isEmpty() ? 0 : 1);
}

// Column 1 or 2 names a fixed kit column, not the nth kit present: with only a second kit, column
// 2 returns 1 and column 1 returns 0. The kit string is written only when the result is 1.
int CFirstBranchTable::GetTwinningKitModel(const QString& model, QString* kit, int column) const
{
    const CTwinningRow* r = FindTwinningRow(model);
    if (!r || !kit)
        return 0;
    if (column == 1 && !r->firstKit.isEmpty()) {
        *kit = r->firstKit;
        return 1;
    }
    if (column == 2 && !r->secondKit.isEmpty()) {
        *kit = r->secondKit;
        return 1;
    }
    return 0;
}
