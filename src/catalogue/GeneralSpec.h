#pragma once
#include <QString>
#include "EngineExport.h"

class CCsvRow;

// Catalogue record of one control-equipment model (remote controller,
// system controller, ventilation unit, PI/AI/DIDO controller): the part
// common to all four kinds. Records are read-only after loading, apart from
// the release flag that the non-release list clears.
class QUORENGINE_API CGeneralSpec {
public:
    // All texts empty, numbers 0 (the arrangement view's blank record).
    CGeneralSpec();
    // A plain record from any control-equipment record, through its
    // operations: kind, type, model, item key, frequency, the four bitmaps,
    // area flags and release flag; the spare text stays empty and the
    // fields of the subclass are not copied.
    CGeneralSpec(const CGeneralSpec& other);
    CGeneralSpec& operator=(const CGeneralSpec&) = delete;

    // --- virtual operations, slots 0 to 16 ---
    virtual QString GetKindText() const;
    virtual QString GetTypeName() const;
    virtual QString GetModelName() const;
    virtual QString GetItemKey() const;
    virtual int GetItemKind() const;            // -1 for an unknown key
    virtual int GetFrequency() const;
    virtual QString GetSpareText() const;
    virtual int GetDiagramBitmapId() const;     // view kind 0
    virtual int GetBitmapId5() const;
    virtual int GetBitmapId3() const;
    virtual int GetBitmapId2() const;
    virtual int GetClassValue() const;          // what ReadClassValue answers
    virtual int ReadClassValue() const;         // -1 in the base
    virtual QString GetText1() const;
    virtual QString GetText2() const;
    virtual QString GetText3() const;
    virtual QString GetKey() const;             // kind text, unit type and model joined
    // After the fixed slots, so that they keep their positions.
    virtual ~CGeneralSpec();

    // Not virtual, so the slots above keep their positions.
    // Network addresses the model takes (its kind's address-count column).
    int GetAddressCount() const { return m_addressCount; }
    // The picture of the control views, and the alternate one (the
    // diagram's picture of the item key); 0 or less: none.
    int GetBitmapId() const { return m_bitmap5; }
    int GetAlternateBitmapId() const { return m_diagramBitmap; }

    int GetAreaFlag(int areaIndex) const { return areaIndex >= 0 && areaIndex < 18 ? m_areaFlags[areaIndex] : 0; }
    int IsReleased() const { return m_released; }

    QString m_kindText;      // column 1: "remcon", "syscon", "aerwyn" or "dcmc"
    QString m_typeName;      // column 2
    QString m_modelName;     // column 3
    QString m_itemKey;       // column 4
    int m_frequency = 0;     // column 5
    QString m_spareText;     // always empty
    int m_diagramBitmap = -1;
    int m_bitmap3 = -1;
    int m_bitmap2 = -1;
    int m_areaFlags[18] = {};
    int m_released = 0;
    int m_bitmap5 = -1;
    int m_addressCount = 0;  // set by each kind from its own column

protected:
    // Columns 1 to 5 of the row, its 18 area flags from areaColumn on and
    // its release flag.
    CGeneralSpec(const CCsvRow& row, int areaColumn, int releaseColumn);
};
