/*
 * Loads correction factors from one CSV file and answers factor queries by model and kind. Parse
 * sorts each line by its first word into one of seven row sets: four of grid formulas, two of
 * pipe-length formulas and one of plain points. Each getter evaluates one of these sets through a
 * shared lookup helper, so Load or Parse has to run before a getter can find rows.
 */
#include "calclib/interface/DoasTable.h"

#include <algorithm>

#include "calclib/interface/CatalogueReader.h"
#include "calclib/interface/TableLookup.h"

bool CDoasTable::Load(const QString& folder)
{
    // The folder is resolved first, so an unresolved folder and an unreadable file are reported
    // with different messages.
    const QString dir = CatalogueFolder(folder);
    if (dir.isEmpty()) {
        ShowLoaderMessage("Read Error \n ");
        return false;
    }
    QByteArray text;
    if (!ReadDecryptedFile(dir, QStringLiteral("ENC_doas.csv"), text)) {
        ShowLoaderMessage("Read Error :%s\n ", QStringLiteral("ENC_doas.csv"));
        return false;
    }
    Parse(text);
    return true;
}

void CDoasTable::Parse(QByteArrayView text)
{
    ForEachCatalogueLine(text, [&](QByteArrayView line) {
        CCsvFields f(line);
        const QByteArrayView kind = f.Next();
        // Stays null when the first word names none of the four grid sections; the line is then
        // tried as a pipe row and finally taken as a point row.
        CModelRows<CGridFormulaRow>* grid = nullptr;
        if (CCsvFields::IsWord(kind, "tmpcpcl"))
            grid = &m_coolCapacityRows;
        else if (CCsvFields::IsWord(kind, "tmpcpht"))
            grid = &m_heatCapacityRows;
        else if (CCsvFields::IsWord(kind, "tmpincl"))
            grid = &m_coolInputRows;
        else if (CCsvFields::IsWord(kind, "tmpinht"))
            grid = &m_heatInputRows;
        if (grid) {
            // Each read consumes the next column, so these assignments must keep the column order
            // of the file.
            CGridFormulaRow r;
            r.model = f.Text();
            r.kind = f.Int();
            r.grid = f.Real();
            r.low = f.Real();
            r.high = f.Real();
            r.a = f.Real();
            r.b = f.Real();
            r.c = f.Real();
            grid->push_back(std::move(r));
            return;
        }
        // Remembers which of the two pipe words matched, so one block can read both kinds and
        // choose the target set at the end.
        const bool cool = CCsvFields::IsWord(kind, "pipecl");
        if (cool || CCsvFields::IsWord(kind, "pipeht")) {
            CFormulaRow r;
            r.model = f.Text();
            r.kind = f.Int();
            r.low = f.Real();
            r.high = f.Real();
            r.a = f.Real();
            r.b = f.Real();
            r.c = f.Real();
            (cool ? m_coolPipeRows : m_heatPipeRows).push_back(std::move(r));
            return;
        }
        // No section word is checked here: a line whose first word matched nothing above becomes a
        // point row, and that first word is dropped.
        CPointRow r;
        r.model = f.Text();
        r.kind = f.Int();
        r.x = f.Real();
        r.y = f.Real();
        m_plainRows.push_back(std::move(r));
    });
}

double CDoasTable::GetCoolCapacityFactor(const QString& model, double v, double x, int kind) const
{
    return EvaluateGridFormula(m_coolCapacityRows, model, v, x, kind, -1.0);
}

double CDoasTable::GetHeatCapacityFactor(const QString& model, double v, double x, int kind) const
{
    return EvaluateGridFormula(m_heatCapacityRows, model, v, x, kind, -1.0);
}

double CDoasTable::GetCoolInputFactor(const QString& model, double v, double x, int kind) const
{
    return EvaluateGridFormula(m_coolInputRows, model, v, x, kind, -1.0);
}

double CDoasTable::GetHeatInputFactor(const QString& model, double v, double x, int kind) const
{
    return EvaluateGridFormula(m_heatInputRows, model, v, x, kind, -1.0);
}

double CDoasTable::GetCoolPipeFactor(const QString& model, double length, int kind) const
{
    // The cap only works downwards: a result of 1.04 becomes 1.0, while 0.93 or a negative result
    // passes through unchanged.
    return std::min(EvaluateFormulaRowsByKey(m_coolPipeRows, model, length, kind, -1), 1.0);
}

double CDoasTable::GetHeatPipeFactor(const QString& model, double length, int kind) const
{
    return std::min(EvaluateFormulaRowsByKey(m_heatPipeRows, model, length, kind, -1), 1.0);
}

double CDoasTable::GetPlainFactor(const QString& model, double x, int kind) const
{
    return InterpolatePoints(m_plainRows, model, x, kind, -1.0);
}
