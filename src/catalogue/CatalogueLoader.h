#pragma once
#include <string_view>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "services/CatalogueSet.h"

class CIuOuSetSpecList;
class CVuvMultiCatalogue;
class CSizUsableRCMap;
class CSeriesMixedSpecList;

// The catalogue files beside the program, in the order they are read.
inline constexpr const char* kEncryptedCatalogueFiles[5] = {
    "ENC_csvdata.csv", "ENC_iuou_spec.csv", "ENC_vuv_multi.csv", "ENC_siz_iurcmap.csv", "ENC_tavnbranchbox.csv",
};
inline constexpr const char* kNonReleaseFile = "nonrelease.txt";
inline constexpr const char* kReplacePipeFile = "ikeilist.csv";

// Reads the whole catalogue once per run into the application object's
// containers, from the program folder. The document's constructor calls it.
QUORENGINE_API void LoadCatalogue();
// The same into the given containers from the given folder, which also
// holds the key file "catalogue.key". An encrypted file that is missing,
// unreadable or undecryptable (a missing or malformed key file included)
// shows its message with the error icon and ends the program through
// QuorExit(1); a missing "nonrelease.txt" or "ikeilist.csv" is passed over.
QUORENGINE_API void LoadCatalogue(const CCatalogueSet& into, const QString& folder);
// The containers of the application object (the control-equipment and
// packaged-unit catalogues are the run's own).
QUORENGINE_API CCatalogueSet AppCatalogueSet();

// Parsers of the plain text of one catalogue file. Lines end in LF with or
// without CR; the text ends at its first zero byte; empty lines and rows of
// an unknown key are passed over. Any content is safe to parse.
// "ENC_csvdata.csv": device, control-equipment and packaged-unit records,
// then the device and packaged-unit lists are sorted.
QUORENGINE_API void ParseDeviceCatalogueText(std::string_view text, const CCatalogueSet& into);
QUORENGINE_API void ParseIuOuSetText(std::string_view text, CIuOuSetSpecList& into);
QUORENGINE_API void ParseVuvMultiText(std::string_view text, CVuvMultiCatalogue& into);
QUORENGINE_API void ParseSizUsableRCText(std::string_view text, CSizUsableRCMap& into);
QUORENGINE_API void ParseSeriesMixedText(std::string_view text, CSeriesMixedSpecList& into);
// The model names of "nonrelease.txt": every non-empty line, untrimmed.
QUORENGINE_API QStringList ParseNonReleaseText(std::string_view text);
// Marks the listed models not released in the device, control-equipment
// and packaged-unit catalogues of the set.
QUORENGINE_API void ApplyNonReleaseList(const QStringList& models, const CCatalogueSet& into);
