/*
 * Loads the reducer chart and judges a pipe by outdoor code, category, pipe kind, capacity and
 * diameter. "chart" lines become rows searched in file order, and "ref" lines supply a value per
 * outdoor model that replaces the row's own value for judgement 2. The three category-specific
 * finders only fix the category and pass everything else to FindChartRow.
 */
#include "calclib/interface/IkeiChartTable.h"

#include <climits>
#include <cmath>

#include "calclib/interface/CatalogueReader.h"

namespace {
// Diameters compare as whole hundredths of a millimetre.
long long Hundredths(double d)
{
    // Adding a half before floor rounds to the nearest hundredth, so 9.52 and 9.5200001 both
    // become 952 and compare equal.
    const double h = std::floor(d * 100.0 + 0.5);
    // Converting a double outside the integer's range is undefined, so such values are pinned to
    // the limits. The negated test also catches NaN, which ends up at LLONG_MIN.
    if (!(h > -9e15 && h < 9e15))
        return h > 0 ? LLONG_MAX : LLONG_MIN;
    return (long long)h;
}
} // namespace

bool CIkeiChartTable::Load(const QString& folder)
{
    const QString file = QString::fromLatin1(kFileName);
    const QString dir = CatalogueFolder(folder);
    // An unresolved folder counts as success and leaves the table as it was; on an empty table
    // each lookup returns -1.
    if (dir.isEmpty())
        return true;
    QByteArray text;
    if (!ReadTableFile(dir, file, {"%s FileNotFound Error \n ", "TooManyOpenFiles \n %s ", "HardIO Error\n  %s ", "%s Read Error \n "}, text))
        return false;
    Parse(text);
    return true;
}

void CIkeiChartTable::Parse(QByteArrayView text)
{
    ForEachSectionLine(text, [&](QByteArrayView section, CCsvFields& f) {
        if (CCsvFields::IsWord(section, "chart")) {
            CIkeiChartRow r;
            r.name = f.Text();
            r.outdoorCode = f.Int();
            r.category = f.Int();
            r.capacityLimit = f.Int();
            r.pipe = f.Int();
            r.diameter = f.Real();
            r.judgement = f.Int();
            r.value = f.Real();
            m_chartRows.push_back(std::move(r));
        } else if (CCsvFields::IsWord(section, "ref")) {
            // Read separately from the value so that the two columns are consumed in file order.
            const QString model = f.Text();
            m_refValues.insert(model, f.Real());
        }
        return true;
    });
}

int CIkeiChartTable::FindChartRow(int outdoorCode, int category, int pipe, int capacity, double diameter,
                                  const QString& outdoorModel, double* value) const
{
    const long long asked = Hundredths(diameter);
    for (const CIkeiChartRow& r : m_chartRows) {
        // The row's capacity is an inclusive upper limit. With rows for 100 and 200, a capacity of
        // 150 skips the first and takes the second, so the smaller limit has to come first in the
        // file.
        if (r.outdoorCode != outdoorCode || r.category != category || r.pipe != pipe || r.capacityLimit < capacity
            || Hundredths(r.diameter) != asked)
            continue;
        if (value)
            *value = r.judgement == 2 ? m_refValues.value(outdoorModel, -1.0) : r.value;
        return r.judgement;
    }
    return -1;
}

int CIkeiChartTable::FindOutdoorRow(int outdoorCode, int pipe, int capacity, double diameter,
                                    const QString& outdoorModel, double* value) const
{
    return FindChartRow(outdoorCode, 0, pipe, capacity, diameter, outdoorModel, value);
}

int CIkeiChartTable::FindIndoorRow(int outdoorCode, int pipe, int capacity, double diameter,
                                   const QString& outdoorModel, double* value) const
{
    return FindChartRow(outdoorCode, 1, pipe, capacity, diameter, outdoorModel, value);
}

int CIkeiChartTable::FindBranchRow(int outdoorCode, int pipe, int capacity, double diameter,
                                   const QString& outdoorModel, double* value) const
{
    return FindChartRow(outdoorCode, 2, pipe, capacity, diameter, outdoorModel, value);
}
