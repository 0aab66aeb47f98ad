#pragma once
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>
#include "EngineExport.h"

class CSetsubiVuvSpec;

// The rules of the packaged outdoor unit dialog (close-control and floor-
// standing sets) as functions of the packaged-unit catalogue.
class QUORENGINE_API CPackagedOutdoorRules {
public:
    // A listed set: its name without "_C" and its catalogue name.
    struct Entry {
        QString text;
        QString model;
    };
    static QString DisplayName(const QString& model);
    // Records of the series (case-blind) that the area admits (own model:
    // exact name) and whose frequency text reads as the frequency.
    static bool IsListed(const CSetsubiVuvSpec* spec, const QString& series, int frequency, const QString& ownModel);
    static std::vector<Entry> Models(const QString& series, int frequency, const QString& ownModel);
    // The display name's catalogue name through the entries.
    static QString CatalogueName(const std::vector<Entry>& entries, const QString& text);

    // Distinct names and their counts in the order they first appear;
    // dropC removes "_C" from each name first.
    static std::vector<std::pair<QString, int>> Composition(const QStringList& names, bool dropC);
    static QStringList OutdoorNames(const CSetsubiVuvSpec* spec);
    static QStringList IndoorNames(const CSetsubiVuvSpec* spec);

    // The pipe table of a series and outdoor item kind: each part shown (1),
    // hidden (0) or left as it is (-1). The "A"/"B" labels and run B start
    // hidden for every set.
    struct PipeRows {
        int labels = -1;
        int runA = -1;
        int runB = -1;
        int main = -1;
    };
    static PipeRows PipeTable(const QString& series, int itemKind, int outdoorCount);
    // 388, 389 or 443; 0 leaves the picture as it is.
    static int PictureId(int itemKind, int outdoorCount = 2);
    // 51 to 100, -1 and 0.
    static bool IsAddressAccepted(int address);
};
