/*
 * Fills a controller record from its catalogue row, the base class going first.
 */
#include "catalogue/DCMCSpec.h"
#include "catalogue/CsvRow.h"

CDCMCSpec::CDCMCSpec(const CCsvRow& r)
    : CGeneralSpec(r, 11, 29)
{
    m_text8 = r.Text(8);
    m_adapterModel = r.Text(9);
    m_classValue = r.Int(10);
    m_addressCount = r.Int(30);
}
