/*
 * Helpers for the catalogue tests that read fixture files, build catalogue lines and bundle the
 * catalogue containers in one object owned by the test. A test creates the bundle, fills it from
 * the fixtures or from text of its own, and then asks the containers directly. The set handed to
 * the parsers holds only pointers into the bundle, so the bundle must outlive it. The sales area
 * lives outside the bundle in the settings store and is changed through a scoped object.
 */
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <QFile>
#include <QString>

#include "catalogue/CatalogueLoader.h"
#include "services/CatalogueSet.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/IuOuSetSpecList.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "catalogue/SizUsableRCMap.h"
#include "catalogue/VuvMultiCatalogue.h"
#include "framework/SettingsStore.h"
#include "support/Fixtures.h"

inline QByteArray ReadFixture(const char* name)
{
    QFile f(FixturePath(QStringLiteral("catalogue/") + QLatin1String(name)));
    // A file that cannot be opened gives an empty array, so a missing fixture shows only in the
    // expectations that follow.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline std::string_view ViewOf(const QByteArray& b)
{
    // The view borrows the bytes and ends with the array; a temporary array lasts until the end of
    // the full expression.
    return std::string_view(b.constData(), size_t(b.size()));
}

// A catalogue line of the given width with the given columns set.
inline std::string CsvLine(int width, std::initializer_list<std::pair<int, const char*>> cells)
{
    // Columns count from 0 and must stay below width. Width 4 with column 1 set to x gives ",x,,".
    std::vector<std::string> c(static_cast<size_t>(width));
    for (const auto& [col, text] : cells)
        c[size_t(col)] = text;
    std::string line;
    for (int i = 0; i < width; ++i) {
        if (i)
            line += ',';
        line += c[size_t(i)];
    }
    return line;
}

// Every container of the catalogue, owned by the test.
struct CatalogueContainers {
    CDeviceSpecCatalogue devices;
    CGeneralSpecCatalogue general;
    CPackagedUnitCatalogue packaged;
    CIuOuSetSpecList iuou;
    CVuvMultiCatalogue vuv;
    CSeriesMixedSpecList seriesMix;
    CSizUsableRCMap rcMap;
    CReplacePipeSizeMap pipes;

    CCatalogueSet Set()
    {
        CCatalogueSet s;
        s.deviceSpecs = &devices;
        s.generalSpecs = &general;
        s.packagedUnits = &packaged;
        s.iuOuSets = &iuou;
        s.vuvMultis = &vuv;
        s.seriesMixedSpecs = &seriesMix;
        s.sizUsableRCs = &rcMap;
        s.replacePipeSizes = &pipes;
        return s;
    }

    // The plain fixture catalogue, parsed as the loader does after decryption.
    void ParseFixtures()
    {
        ParseDeviceCatalogueText(ViewOf(ReadFixture("csvdata.csv")), Set());
        ParseIuOuSetText(ViewOf(ReadFixture("iuou_spec.csv")), iuou);
        ParseVuvMultiText(ViewOf(ReadFixture("vuv_multi.csv")), vuv);
        ParseSizUsableRCText(ViewOf(ReadFixture("siz_iurcmap.csv")), rcMap);
        ParseSeriesMixedText(ViewOf(ReadFixture("tavnbranchbox.csv")), seriesMix);
        // Comes after the device records are read, because it marks records already loaded.
        ApplyNonReleaseList(ParseNonReleaseText(ViewOf(ReadFixture("nonrelease.txt"))), Set());
        pipes.LoadText(ReadFixture("ikeilist.csv"));
    }
};

// Sets the sales area for the life of the object (an empty name removes it).
class AreaScope {
public:
    explicit AreaScope(const QString& area)
    {
        if (area.isEmpty())
            CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"));
        else
            CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"), area);
    }
    // Removes the value rather than restoring an earlier one, so scopes must not be nested.
    ~AreaScope() { CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area")); }
};
