/*
 * Reads a system controller's row into its fields and derives the address count from one of them.
 */
#include "catalogue/SystemControllerSpec.h"
#include "catalogue/CsvRow.h"

CSystemControllerSpec::CSystemControllerSpec(const CCsvRow& r)
    : CGeneralSpec(r, 16, 34)
{
    r.Ints(8, m_values8);
    m_centralLineLoad = r.Real(11);
    m_outdoorLineLoad = r.Real(12);
    m_value13 = r.Int(13);
    m_classValue = r.Int(14);
    m_value15 = r.Int(15);
    r.Texts(35, m_texts);
    m_blockName = r.Text(37);
    r.Ints(38, m_flags);
    // This is column 10, so the Ints call above must have run first.
    m_addressCount = m_values8[2];
}
