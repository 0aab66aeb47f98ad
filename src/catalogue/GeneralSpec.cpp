/*
 * Builds the common part of a control-equipment record from a CSV row or from another record, then
 * answers it through virtual getters. The bitmap ids are resolved once, while the row is read, and
 * the getters hand back the stored numbers. GetItemKind instead looks the key up on every call.
 */
#include "catalogue/GeneralSpec.h"
#include "catalogue/CsvRow.h"
#include "catalogue/ItemKind.h"

CGeneralSpec::CGeneralSpec() = default;

// Most values come through the virtual getters, so an override in the source's subclass decides
// what is stored here. Area flags, release flag and address count are taken straight from the
// fields.
CGeneralSpec::CGeneralSpec(const CGeneralSpec& o)
    : m_kindText(o.GetKindText())
    , m_typeName(o.GetTypeName())
    , m_modelName(o.GetModelName())
    , m_itemKey(o.GetItemKey())
    , m_frequency(o.GetFrequency())
    , m_diagramBitmap(o.GetDiagramBitmapId())
    , m_bitmap3(o.GetBitmapId3())
    , m_bitmap2(o.GetBitmapId2())
    , m_released(o.m_released)
    , m_bitmap5(o.GetBitmapId5())
    , m_addressCount(o.m_addressCount)
{
    for (int i = 0; i < 18; ++i)
        m_areaFlags[i] = o.m_areaFlags[i];
}

CGeneralSpec::CGeneralSpec(const CCsvRow& row, int areaColumn, int releaseColumn)
    : m_kindText(row.Text(1))
    , m_typeName(row.Text(2))
    , m_modelName(row.Text(3))
    , m_itemKey(row.Text(4))
    , m_frequency(row.Int(5))
    , m_released(row.Int(releaseColumn))
{
    row.Ints(areaColumn, m_areaFlags);
    // GetItemKeyBitmapId of the key for each view, with the key looked up once.
    const int kind = ItemKeyToKind(m_itemKey);
    // An unknown key gives a negative kind; all four bitmaps then become -1 without a call to
    // GetItemBitmapId.
    const auto bitmap = [kind](int view) { return kind < 0 ? -1 : GetItemBitmapId(kind, view); };
    m_diagramBitmap = bitmap(kViewDiagram);
    m_bitmap3 = bitmap(kViewCursorDrop);
    m_bitmap2 = bitmap(kViewCursorNo);
    m_bitmap5 = bitmap(kViewControl);
}

CGeneralSpec::~CGeneralSpec() = default;

QString CGeneralSpec::GetKindText() const { return m_kindText; }
QString CGeneralSpec::GetTypeName() const { return m_typeName; }
QString CGeneralSpec::GetModelName() const { return m_modelName; }
QString CGeneralSpec::GetItemKey() const { return m_itemKey; }
int CGeneralSpec::GetItemKind() const { return ItemKeyToKind(m_itemKey); }
int CGeneralSpec::GetFrequency() const { return m_frequency; }
QString CGeneralSpec::GetSpareText() const { return m_spareText; }
int CGeneralSpec::GetDiagramBitmapId() const { return m_diagramBitmap; }
int CGeneralSpec::GetBitmapId5() const { return m_bitmap5; }
int CGeneralSpec::GetBitmapId3() const { return m_bitmap3; }
int CGeneralSpec::GetBitmapId2() const { return m_bitmap2; }
// Goes through the virtual ReadClassValue, so a subclass that overrides only that one changes both
// answers.
int CGeneralSpec::GetClassValue() const { return ReadClassValue(); }
int CGeneralSpec::ReadClassValue() const { return -1; }
QString CGeneralSpec::GetText1() const { return QString(); }
QString CGeneralSpec::GetText2() const { return QString(); }
QString CGeneralSpec::GetText3() const { return QString(); }
// Joined without separators from the fields, not the getters: "remcon", "A" and "B1" give
// "remconAB1".
QString CGeneralSpec::GetKey() const { return m_kindText + m_typeName + m_modelName; }
