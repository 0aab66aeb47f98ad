#pragma once
#include <array>
#include <QString>
#include "EngineExport.h"

// The catalogue's kind names (English whatever the language) paired with the
// names shown to the user. Dialogs show the display name and turn a choice
// back into the catalogue name before looking a model up; reports and the
// room input do the same. Each owner holds its own table, filled from the
// string table in force when it is constructed.
class QUORENGINE_API CTypeNameTable {
public:
    static constexpr int kPairCount = 69;

    CTypeNameTable();

    // The display name of the first pair whose catalogue name equals the
    // argument without regard to case; a name in no pair comes back as it is.
    QString ToDisplayName(const QString& catalogueName) const;
    // The catalogue name of the first pair whose display name equals the
    // argument without regard to case; a name in no pair comes back as it is.
    QString ToCatalogueName(const QString& displayName) const;

    // Pair i (0-based) as loaded.
    const QString& DisplayName(int i) const { return m_display[i]; }
    const QString& CatalogueName(int i) const { return m_catalogue[i]; }

    // The string ids of each pair, in lookup order.
    static int DisplayId(int i);
    static int CatalogueId(int i);

private:
    std::array<QString, kPairCount> m_display;
    std::array<QString, kPairCount> m_catalogue;
};
