// Feeds arbitrary bytes to the parser of one plain catalogue file: the
// first byte picks the file, the rest is its text after decryption. Then a
// few look-ups walk what was built.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueLoader.h"
#include "catalogue/CsvRow.h"
#include "catalogue/CsvScan.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/IuOuSetSpecList.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/ReplacePipeSizeMap.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "catalogue/SizUsableRCMap.h"
#include "catalogue/VuvMultiCatalogue.h"

namespace {
// The row splits every line as the field scanner alone does.
void CheckRowsAgainstScanner(std::string_view text)
{
    // The row splits the line in one go while the loop below rebuilds it field by field; any
    // disagreement aborts, so the fuzzer reports the input.
    CCatalogueLines lines(text);
    CCsvRow row;
    std::string_view line;
    while (lines.Next(&line)) {
        row.Parse(line);
        std::vector<std::string> fields;
        // The scanner answers where the next field starts, or a negative position after the last
        // one. Starting at 0 lets the body run once even for an empty line, which therefore counts
        // as one empty field.
        for (std::int64_t pos = 0; pos >= 0;) {
            std::string field;
            pos = ScanCsvField(line.data(), std::int64_t(line.size()), ',', pos, [&](char c) { field.push_back(c); });
            fields.push_back(field);
        }
        // Counts are compared first, so the index below stays in range on both sides.
        if (size_t(row.GetCount()) != fields.size())
            std::abort();
        for (size_t i = 0; i < fields.size(); ++i)
            if (row.Bytes(int(i)) != fields[i])
                std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no selector byte, and size - 1 would wrap round to a huge length.
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckRowsAgainstScanner(text);

    // Made anew for each input, so rows parsed from one do not reach the next; the set below only
    // points at these locals.
    CDeviceSpecCatalogue devices;
    CGeneralSpecCatalogue general;
    CPackagedUnitCatalogue packaged;
    CIuOuSetSpecList iuou;
    CVuvMultiCatalogue vuv;
    CSeriesMixedSpecList seriesMix;
    CSizUsableRCMap rcMap;
    CReplacePipeSizeMap pipes;
    const CCatalogueSet set{&devices, &general, &packaged, &iuou, &vuv, &seriesMix, &rcMap, &pipes};

    // The remainder runs from 0 to 6, and 6 falls to the default. A first byte of 9, for example,
    // gives 2 and so the ParseVuvMultiText case.
    switch (data[0] % 7) {
    case 0: {
        // Each model name found is then looked up with an x behind it, so the search gets text
        // longer than the name.
        ParseDeviceCatalogueText(text, set);
        for (int kind : {1, 2, 4, 8, 0x10, 0x20})
            for (const CDeviceSpec* s : devices.FindSpecsOfKind(kind))
                (void)devices.FindByModelInText(s->m_modelName + QStringLiteral("x"));
        (void)general.FindByModelInText(QStringLiteral("RC"));
        break;
    }
    case 1: ParseIuOuSetText(text, iuou); break;
    case 2:
        ParseVuvMultiText(text, vuv);
        for (const CVuvMultiSpec* s : vuv.SelectSpecs(QStringLiteral("A"), 1))
            (void)s->HasCapacity(25);
        break;
    case 3: ParseSizUsableRCText(text, rcMap); break;
    case 4:
        ParseSeriesMixedText(text, seriesMix);
        (void)seriesMix.HasRangeAbove(QStringLiteral("A"), 1, 2, 3);
        break;
    case 5: ApplyNonReleaseList(ParseNonReleaseText(text), set); break;
    default: pipes.LoadText(QByteArray(text.data(), qsizetype(text.size()))); break;
    }
    return 0;
}
