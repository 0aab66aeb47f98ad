/*
 * Loads pipe diameters from a catalogue file into three lists of rows and looks them up by code
 * and range. Each search takes the first row that fits, so the order of lines in the file matters.
 * For main pipes the row found may then be adjusted by the outdoor model and by the user's
 * pipe-size setting, which is asked for during the lookup.
 */
#include "calclib/interface/DiameterForBranchTable.h"

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/LibrarySettings.h"

namespace {
bool InRange(int value, int low, int high)
{
    // Both ends are inclusive: 10 to 20 accepts 10 and 20, while low 10 with high 0 accepts
    // everything from 10 up.
    return high == 0 ? value >= low : (low <= value && value <= high);
}

// The user's pipe-size choices: per setting, a standard diameter and its alternative.
struct PipeSizeChoice {
    double standard;
    double alternative;
};
// The position gives the setting number: {34.93, 31.75} at index 2 reads setting 3. Reordering the
// pairs would tie them to other settings.
constexpr PipeSizeChoice kChoices[5] = {{25.4, 28.58}, {31.75, 34.93}, {34.93, 31.75}, {34.93, 38.1}, {38.1, 34.93}};

// The setting of the first choice pair (standard, alternative); false when no pair matches.
bool ChoiceSetting(double standard, double alternative, int& setting)
{
    for (int i = 0; i < 5; ++i) {
        // The comparison is exact, so a row with 28.6 does not match 28.58. The order within a
        // pair counts too: 31.75 with 34.93 reads setting 2, the reverse setting 3.
        if (kChoices[i].standard == standard && kChoices[i].alternative == alternative) {
            setting = ReadSettingPipeSizeSelect(i + 1);
            return true;
        }
    }
    return false;
}

bool ListsModel(const QStringList& models, const QString& model, bool allMatchesEmpty)
{
    for (const QString& m : models) {
        if (m.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) {
            // An empty model can match only through "ALL", and only when the caller allows it.
            if (allMatchesEmpty || !model.isEmpty())
                return true;
        } else if (!model.isEmpty() && m.compare(model, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}
} // namespace

bool CDiameterForBranchTable::Load(const QString& folder)
{
    QByteArray text;
    if (!LoadTableFile(folder, QString::fromLatin1(kFileName), "Read Error \n ",
                       {"%s FileNotFound Error \n ", "TooManyOpenFiles \n %s ", "HardIO Error\n  %s ", "%s Read Error \n "}, text))
        return false;
    Parse(text);
    return true;
}

void CDiameterForBranchTable::Parse(QByteArrayView text)
{
    ForEachSectionLine(text, [&](QByteArrayView section, CCsvFields& f) {
        if (CCsvFields::IsWord(section, "branch")) {
            CBranchPipeRow r;
            // Each call consumes one field, so these statements must keep the column order of the
            // file.
            r.outdoorCode = f.Int();
            r.spare = f.Int();
            r.name = f.Text();
            r.low = f.Int();
            r.high = f.Int();
            r.diameter1 = f.Real();
            r.diameter2 = f.Real();
            r.diameter3 = f.Real();
            // The first empty field ends the list; a name after a blank cell is not read.
            for (QByteArrayView m = f.Next(); !m.isEmpty(); m = f.Next())
                r.models.push_back(CsvText(m));
            m_branchRows.push_back(std::move(r));
        } else if (CCsvFields::IsWord(section, "dv")) {
            CDvPipeRow r;
            // The refrigerant comes first in the line, although the struct declares it later.
            r.refrigerant = f.Int();
            r.low = f.Int();
            r.high = f.Int();
            r.diameter1 = f.Real();
            r.diameter2 = f.Real();
            r.diameter3 = f.Real();
            r.variant = f.Int();
            m_dvRows.push_back(r);
        } else if (CCsvFields::IsWord(section, "outdoor")) {
            COutdoorPipeRow r;
            r.outdoorCode = f.Int();
            r.threshold = f.Real();
            r.upperDiameter = f.Real();
            r.lowerDiameter = f.Real();
            m_outdoorRows.push_back(r);
        } else {
            return false;
        }
        return true;
    });
}

bool CDiameterForBranchTable::GetMainPipeDiameters(int capacity, int outdoorCode, double& first, double& second,
                                                   double& third, const QString& outdoorModel) const
{
    // third is not reset here: for a bounded row it keeps the caller's value unless a choice pair
    // matches.
    first = 0.0;
    second = 0.0;
    const CBranchPipeRow* row = nullptr;
    for (const CBranchPipeRow& r : m_branchRows) {
        if (r.outdoorCode == outdoorCode && InRange(capacity, r.low, r.high)) {
            row = &r;
            break;
        }
    }
    if (!row)
        return false;
    first = row->diameter1;
    second = row->diameter2;
    if (row->high != 0) {
        if (ListsModel(row->models, outdoorModel, false)) {
            int setting = 0;
            if (ChoiceSetting(row->diameter2, row->diameter3, setting)) {
                // With diameters 25.4 and 28.58, setting 1 gives second 28.58 and third 25.4; any
                // other setting gives 25.4 and 28.58.
                if (setting == 1) {
                    second = row->diameter3;
                    third = row->diameter2;
                } else {
                    third = row->diameter3;
                }
            }
        }
        return true;
    }
    // Rows without an upper bound report the third diameter from the start, so only setting 1
    // needs a swap below.
    third = row->diameter3;
    // This model has fixed sizes and returns before the row's model list or the setting is looked
    // at.
    if (outdoorCode == 80 && outdoorModel.compare(QLatin1String("TAVN-P200YKM(EURO)"), Qt::CaseInsensitive) == 0) {
        second = 19.05;
        third = 0.0;
        return true;
    }
    if (ListsModel(row->models, outdoorModel, true)) {
        // Code 80 takes the third diameter as its second without asking the user's setting.
        if (outdoorCode == 80) {
            second = row->diameter3;
            third = 0.0;
        } else {
            int setting = 0;
            // setting is meaningful only after a pair has matched, so it is tested last.
            if (ChoiceSetting(row->diameter2, row->diameter3, setting) && setting == 1) {
                second = row->diameter3;
                third = row->diameter2;
            }
        }
    }
    return true;
}

bool CDiameterForBranchTable::FindBranchDiameters(int capacity, double& first, double& second, double& third,
                                                  int refrigerant, int variant) const
{
    first = second = third = 0.0;
    for (const CDvPipeRow& r : m_dvRows) {
        if (r.refrigerant == refrigerant && r.variant == variant && InRange(capacity, r.low, r.high)) {
            // The columns are rotated: a row with 10, 20 and 30 gives first 30, second 10 and
            // third 20.
            first = r.diameter3;
            second = r.diameter1;
            third = r.diameter2;
            return true;
        }
    }
    return false;
}

bool CDiameterForBranchTable::GetOutdoorDiameter(int outdoorCode, double value, double& diameter, int kind) const
{
    if (kind != 3)
        return false;
    for (const COutdoorPipeRow& r : m_outdoorRows) {
        if (r.outdoorCode == outdoorCode) {
            // A value equal to the threshold takes the upper diameter.
            diameter = value >= r.threshold ? r.upperDiameter : r.lowerDiameter;
            return true;
        }
    }
    return false;
}

bool CDiameterForBranchTable::GetOutdoorDiameterStep(int outdoorCode, double& value, double& diameter) const
{
    for (const COutdoorPipeRow& r : m_outdoorRows) {
        if (r.outdoorCode != outdoorCode)
            continue;
        const bool reached = value >= r.threshold;
        // The choice is the reverse of GetOutdoorDiameter. With threshold 100, a value of 120
        // gives the lower diameter and true, 80 the upper one and false; value becomes 100 in both
        // cases.
        diameter = reached ? r.lowerDiameter : r.upperDiameter;
        // reached is worked out beforehand because this overwrites the value it depends on.
        value = r.threshold;
        return reached;
    }
    // An unknown code leaves value and diameter untouched, unlike the false returned for a value
    // below the threshold.
    return false;
}
