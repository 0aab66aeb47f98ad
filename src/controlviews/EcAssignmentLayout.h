#pragma once
#include <vector>
#include <QString>
#include "EngineExport.h"
#include "framework/Geometry.h"

class CEcController;
class CGraphicsContext;
class CSystemController;

// The rows of the EC assignment: one per entry, its RZ adapter slot and its
// three expansion-controller slots, then the trailing drop box. Positions
// are those of the scrolled picture; hit tests take points there.
class QUORENGINE_API CEcAssignmentLayout {
public:
    struct Flags {
        int symbol = 1;
        int model = 1;
        int name = 1;
        int ip = 1;
    };
    struct Selection {
        const CEcController* entry = nullptr;
        const CSystemController* expansion = nullptr;
        const CSystemController* adapter = nullptr;
    };

    explicit CEcAssignmentLayout(const std::vector<CEcController*>& entries) : m_entries(entries) {}
    // No control system of the document has an expansion controller: nothing
    // can be placed yet, and the trailing box says what is needed.
    void SetExpansionControllerMissing(bool missing) { m_expansionMissing = missing; }

    static CRect EntryBox(int i);
    static CRect AdapterSlot(int i);
    static CRect ExpansionSlot(int i, int j);
    // The picture of the exports and the scroll size at the first update.
    static CSize PictureSize(int entryCount);
    // The catalogue kind of a system-controller model; -1 when the catalogue lacks it.
    static int CatalogueKindOf(const QString& model);

    CRect TrailingBox() const { return EntryBox(int(m_entries.size())); }
    CEcController* HitEcController(CPoint point) const;
    // emptyFlag 0: a slot holding an adapter; 1: an empty one.
    bool HitAdapterSlot(CPoint point, int emptyFlag, CEcController** entry, CSystemController** adapter) const;
    // freeFlag 0: the occupied slots; 1: the next free slot. -1 when none.
    int HitSystemControllerSlot(CPoint point, int freeFlag, CEcController** entry) const;
    bool HitTrailingBox(CPoint point) const;

    // Draws every row and returns the scroll size. Printing (pictures and
    // the clipboard) draws the fixed pictures, no selection and no drop boxes.
    CSize Draw(CGraphicsContext* gc, const Flags& flags, const Selection& selection, int printing) const;

private:
    void DrawTexts(CGraphicsContext* gc, const CRect& box, const Flags& flags, const QString& symbol,
                   const QString& model, const QString& name, unsigned ip) const;

    const std::vector<CEcController*>& m_entries;
    bool m_expansionMissing = false;
};
