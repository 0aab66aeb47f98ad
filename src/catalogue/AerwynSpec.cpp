/*
 * Copies one parsed row into a ventilation record; the base constructor runs first and is given
 * columns 16 and 34.
 */
#include "catalogue/AerwynSpec.h"
#include "catalogue/CsvRow.h"

CAerwynSpec::CAerwynSpec(const CCsvRow& r)
    : CGeneralSpec(r, 16, 34)
{
    m_airflowM3h = r.Real(8);
    m_airflowLs = r.Real(9);
    m_airflowCfm = r.Real(10);
    m_text11 = r.Text(11);
    m_classValue = r.Int(12);
    r.Texts(13, m_texts);
    r.Ints(35, m_values);
    m_text38 = r.Text(38);
    m_addressCount = r.Int(39);
}
