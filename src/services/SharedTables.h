#pragma once
#include <QString>
#include <QStringView>
#include "EngineExport.h"
#include "framework/SalesRegion.h"

// Fixed tables indexed by the same numbers all over the program. They are
// constant data, ready before any code runs.

// Sales areas: framework/SalesRegion.h.

// User-interface languages, indexed by the application object's LanguageIndex.
struct UiLanguageInfo {
    const char* name;      // compared with the machine-wide value "Language"
    const char* library;   // language resource library; empty for English
    const char* code;      // the language in the unit data sheets' index files
    const char* fontFace;  // face of every font of the drawings and PDF outputs
    int fontHeight;        // cell height in logical units
};
inline constexpr int kUiLanguageCount = 13;
inline constexpr UiLanguageInfo UiLanguage[kUiLanguageCount] = {
    {"English", "", "EN", "MS UI Gothic", 12},
    {"French", "LANGFR.DLL", "FR", "Arial", 14},
    {"German", "LANGDE.DLL", "DE", "Arial", 14},
    {"Italian", "LANGIT.DLL", "IT", "Arial", 14},
    {"Spanish", "LANGES.DLL", "ES", "Arial", 14},
    {"Chinese", "LANGCN.DLL", "CN", "SimHei", 11},
    {"Portuguese", "LANGPT.DLL", "PT", "Arial", 14},
    {"Russian", "LANGRU.DLL", "RU", "MS Sans Serif", 12},
    {"Bulgarian", "LANGBG.DLL", "BG", "MS Sans Serif", 12},
    {"Polish", "LANGPL.DLL", "PL", "MS Sans Serif", 12},
    {"Slovak", "LANGSK.DLL", "SK", "MS Sans Serif", 12},
    {"Czech", "LANGCS.DLL", "CS", "MS Sans Serif", 12},
    {"Hungarian", "LANGHU.DLL", "HU", "MS Sans Serif", 12},
};
enum : int { kLanguageEnglish = 0, kLanguageChinese = 5, kLanguagePolish = 9 };

// The index for a "Language" value: the first name equal without regard to
// case, else 0 (English).
QUORENGINE_API int FindUiLanguageIndex(const QString& name);
// The row of an index; English outside 0..12.
QUORENGINE_API const UiLanguageInfo& UiLanguageAt(int index);

// Fixed texts of the proposal files.
namespace ProposalText {
inline constexpr const char* kWorkFolder = "work";
inline constexpr const char* kDataFiles[3] = {"temp.csv", "temp2.csv", "temp3.csv"};
inline constexpr const char* kTemplates[3] = {"PipingFormat.xls", "PipingFormat2.xls", "PipingFormat3.xls"};

// Opening and closing lines of the sections; "<projectname>" and "<room>" go
// to "temp2.csv", the others to "temp.csv".
struct Section {
    const char* open;
    const char* close;
};
inline constexpr Section kSystem{"<system>", "</system>"};
inline constexpr Section kIndoor{"<indoor>", "</indoor>"};
inline constexpr Section kPiping{"<piping>", "</piping>"};
inline constexpr Section kPipingSummary{"<pipingsummary>", "</pipingsummary>"};
inline constexpr Section kPipingWater{"<pipingwater>", "</pipingwater>"};
inline constexpr Section kPipingSummaryWater{"<pipingsummarywater>", "</pipingsummarywater>"};
inline constexpr Section kCommon{"<common>", "</common>"};
inline constexpr Section kModel{"<model>", "</model>"};
inline constexpr Section kCentral{"<central>", "</central>"};
inline constexpr Section kSystemData{"<systemdata>", "</systemdata>"};
inline constexpr Section kInterlock{"<interlock>", "</interlock>"};
inline constexpr Section kDido{"<dido>", "</dido>"};
inline constexpr Section kCsConf{"<csconf>", "</csconf>"};
inline constexpr Section kHeader{"<header>", "</header>"};
inline constexpr Section kSummaryList{"<summarylist>", "</summarylist>"};
inline constexpr Section kHub{"<hub>", "</hub>"};
inline constexpr Section kElectrical{"<electrical>", "</electrical>"};
inline constexpr Section kPower{"<power>", "</power>"};
inline constexpr Section kTrans{"<trans>", "</trans>"};
inline constexpr Section kRoom{"<room>", "</room>"};
inline constexpr Section kProjectName{"<projectname>", "</projectname>"};

// Accessory model names and texts of the model section of "temp.csv".
inline constexpr const char* kAccessoryModels[6] = {
    "KAX-SC50KUA", "KAX-SF46EPA", "DAX-397IF-E", "DAX-399IF-E", "KAX-SF81MA-E", "KAX-SC51KUA",
};
inline constexpr const char* kDamperSystemController = "Damper System Controller";
inline constexpr const char* kDifferentDiameterJoint = "Different diameter joint";
} // namespace ProposalText
