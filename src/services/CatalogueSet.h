#pragma once

class CDeviceSpecCatalogue;
class CGeneralSpecCatalogue;
class CPackagedUnitCatalogue;
class CIuOuSetSpecList;
class CVuvMultiCatalogue;
class CSeriesMixedSpecList;
class CSizUsableRCMap;
class CReplacePipeSizeMap;

// The containers the catalogue loader fills; not owned. A null container
// leaves its file's records unread (the file is still read and checked).
struct CCatalogueSet {
    CDeviceSpecCatalogue* deviceSpecs = nullptr;
    CGeneralSpecCatalogue* generalSpecs = nullptr;
    CPackagedUnitCatalogue* packagedUnits = nullptr;
    CIuOuSetSpecList* iuOuSets = nullptr;
    CVuvMultiCatalogue* vuvMultis = nullptr;
    CSeriesMixedSpecList* seriesMixedSpecs = nullptr;
    CSizUsableRCMap* sizUsableRCs = nullptr;
    CReplacePipeSizeMap* replacePipeSizes = nullptr;
};
