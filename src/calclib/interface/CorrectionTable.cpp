/*
 * Reads one catalogue file for cooling and one for heating into lists of rows, and answers factor
 * lookups from those lists. Load decrypts a file and passes its text to Parse, which files each
 * line by its first field. The getters only choose a list and leave search and formula to the
 * shared lookup functions. Parsing appends and clears nothing, so a second load on the same object
 * adds its rows behind the first ones.
 */
#include "calclib/interface/CorrectionTable.h"

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLookup.h"

CCorrectionTable::CCorrectionTable(const char* coolFile, const char* heatFile)
    : m_coolFile(coolFile), m_heatFile(heatFile)
{
}

bool CCorrectionTable::Load(const QString& folder)
{
    const QString dir = CatalogueFolder(folder);
    // True here means only that nothing failed: no rows are added without a folder.
    if (dir.isEmpty())
        return true;
    // Cooling is read first, so a failure on the heating file leaves the cooling rows in place.
    for (const bool cool : {true, false}) {
        const QString file = QString::fromLatin1(cool ? m_coolFile : m_heatFile);
        QByteArray text;
        if (!ReadDecryptedFile(dir, file, text)) {
            ShowLoaderMessage("Read Error :%s\n ", file);
            return false;
        }
        Parse(text, cool);
    }
    return true;
}

void CCorrectionTable::ParseCool(QByteArrayView text) { Parse(text, true); }
void CCorrectionTable::ParseHeat(QByteArrayView text) { Parse(text, false); }

void CCorrectionTable::Parse(QByteArrayView text, bool cool)
{
    ForEachCatalogueLine(text, [&](QByteArrayView line) {
        CCsvFields f(line);
        // Next consumes the section word, so the row readers below start at the second field.
        const QByteArrayView section = f.Next();
        if (CCsvFields::IsWord(section, "wtemprowa")) {
            (cool ? m_coolRowaRows : m_heatRowaRows).push_back(GridFormulaFields(f));
            return;
        }
        // The remaining sections share one column layout, so the row is read before its list is
        // chosen.
        CFormulaRow r = FormulaFields(f);
        // Any other section word counts as an air line.
        if (CCsvFields::IsWord(section, "wtemp"))
            (cool ? m_coolWaterTempRows : m_heatWaterTempRows).push_back(std::move(r));
        else if (CCsvFields::IsWord(section, "wvolume"))
            (cool ? m_coolWaterVolumeRows : m_heatWaterVolumeRows).push_back(std::move(r));
        else
            (cool ? m_coolAirRows : m_heatAirRows).push_back(std::move(r));
    });
}

double CCorrectionTable::GetCoolAirFactor(const QString& model, double x, int kind) const
{
    // Air lines take no key from the caller; -1 is passed in its place.
    return EvaluateFormulaRowsByKey(m_coolAirRows, model, x, kind, -1);
}

double CCorrectionTable::GetHeatAirFactor(const QString& model, double x, int kind) const
{
    return EvaluateFormulaRowsByKey(m_heatAirRows, model, x, kind, -1);
}

double CCorrectionTable::GetCoolWaterTempFactor(const QString& model, double x, int kind, int key) const
{
    return EvaluateFormulaRowsByKey(m_coolWaterTempRows, model, x, kind, key);
}

double CCorrectionTable::GetHeatWaterTempFactor(const QString& model, double x, int kind, int key) const
{
    return EvaluateFormulaRowsByKey(m_heatWaterTempRows, model, x, kind, key);
}

double CCorrectionTable::GetCoolWaterVolumeFactor(const QString& model, double x, int kind) const
{
    return EvaluateFormulaRowsByKey(m_coolWaterVolumeRows, model, x, kind, -1);
}

double CCorrectionTable::GetHeatWaterVolumeFactor(const QString& model, double x, int kind) const
{
    return EvaluateFormulaRowsByKey(m_heatWaterVolumeRows, model, x, kind, -1);
}

double CCorrectionTable::GetCoolRowaFactor(const QString& model, double v, double x, int kind, int key) const
{
    // Both grid getters pass the same fixed last argument, so cooling and heating differ only in
    // the list searched.
    return EvaluateGridFormulaByKey(m_coolRowaRows, model, v, x, kind, key, -1.0);
}

double CCorrectionTable::GetHeatRowaFactor(const QString& model, double v, double x, int kind, int key) const
{
    return EvaluateGridFormulaByKey(m_heatRowaRows, model, v, x, kind, key, -1.0);
}
