/*
 * Decides which catalogue sets a packaged outdoor dialog may list and what it shows for the chosen
 * one. Models walks the catalogue through IsListed and pairs each admitted record's display name
 * with its full name, and CatalogueName later leads from the chosen text back to the full name.
 * OutdoorNames and IndoorNames read the unit names of a set, in a form that Composition can count.
 * The functions share no state, so they can be called in any order.
 */
#include "dialogs/PackagedOutdoorRules.h"

#include <algorithm>

#include "catalogue/CatalogueArea.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SetsubiVuvSpec.h"

namespace {
const QString kCloseControlMark = QStringLiteral("_C");

bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
} // namespace

QString CPackagedOutdoorRules::DisplayName(const QString& model)
{
    // remove() edits in place and takes out every "_C", wherever it stands, so the work is done on
    // a copy.
    QString out = model;
    return out.remove(kCloseControlMark);
}

bool CPackagedOutdoorRules::IsListed(const CSetsubiVuvSpec* spec, const QString& series, int frequency,
                                     const QString& ownModel)
{
    if (!spec || spec->GetSeries().compare(series, Qt::CaseInsensitive) != 0)
        return false;
    // The own model must match exactly, case included, although the series above is compared
    // without case.
    const bool own = spec->GetModelName() == ownModel;
    const bool released = spec->m_released != 0;
    const int area = IsDeviceSpecAvailableInArea(spec);
    bool admitted = false;
    // Code 1 lists released records and the own model, code 2 the own model alone, and code 0
    // nothing. Under any other code the own model is listed only while it is not released.
    if (area == 1)
        admitted = released || own;
    else if (area == 2)
        admitted = own;
    else if (area != 0)
        admitted = !released && own;
    // The frequency is stored as text: " 50 " reads as 50, and text that is no number reads as 0.
    return admitted && spec->m_frequency.trimmed().toInt() == frequency;
}

std::vector<CPackagedOutdoorRules::Entry> CPackagedOutdoorRules::Models(const QString& series, int frequency,
                                                                       const QString& ownModel)
{
    std::vector<Entry> out;
    const CPackagedUnitCatalogue* cat = GetPackagedUnitCatalogue();
    if (!cat)
        return out;
    for (int i = 0; i < cat->GetCount(); ++i) {
        const CSetsubiVuvSpec* spec = cat->GetAt(i);
        if (IsListed(spec, series, frequency, ownModel))
            out.push_back({DisplayName(spec->GetModelName()), spec->GetModelName()});
    }
    return out;
}

QString CPackagedOutdoorRules::CatalogueName(const std::vector<Entry>& entries, const QString& text)
{
    for (const Entry& e : entries)
        if (e.text == text && e.model != e.text)
            return e.model;
    return text;
}

std::vector<std::pair<QString, int>> CPackagedOutdoorRules::Composition(const QStringList& names, bool dropC)
{
    std::vector<std::pair<QString, int>> out;
    // Each name is a copy, so the mark can be cut without touching the caller's list. With dropC,
    // "A_C", "A", "B" gives (A, 2), (B, 1); without it, three pairs of count 1.
    for (QString name : names) {
        if (dropC)
            name.remove(kCloseControlMark);
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == name; });
        if (it == out.end())
            out.emplace_back(name, 1);
        else
            ++it->second;
    }
    return out;
}

QStringList CPackagedOutdoorRules::OutdoorNames(const CSetsubiVuvSpec* spec)
{
    QStringList out;
    // At most five names are read, whatever count the record holds; a null record gives an empty
    // list.
    if (spec)
        for (int i = 0; i < spec->m_pairedCount && i < 5; ++i)
            out << spec->GetFirstListName(i);
    return out;
}

QStringList CPackagedOutdoorRules::IndoorNames(const CSetsubiVuvSpec* spec)
{
    QStringList out;
    if (spec)
        for (int i = 0; i < spec->m_secondCount && i < 5; ++i)
            out << spec->GetSecondListName(i);
    return out;
}

CPackagedOutdoorRules::PipeRows CPackagedOutdoorRules::PipeTable(const QString& series, int itemKind,
                                                                 int outdoorCount)
{
    PipeRows r;
    // Runs A and B join the two outdoor units of a set: a set of one outdoor
    // unit has only its run to the indoor unit, and a box for either of them
    // would take a length that counts nowhere.
    const bool twoOutdoors = outdoorCount >= 2;
    if (Same(series, "LH")) {
        if (itemKind == 70)
            return twoOutdoors ? PipeRows{1, 1, 1, 1} : PipeRows{0, 0, 0, 1};
        // Run A stays at -1 here, and with one outdoor unit so do the labels and run B, which
        // keeps them hidden as they started.
        r.main = 0;
        if (twoOutdoors)
            r.labels = r.runB = 1;
        return r;
    }
    if (Same(series, "LF")) {
        if (itemKind == 69)
            return PipeRows{0, 0, 0, -1};
        if (itemKind == 70)
            return twoOutdoors ? PipeRows{1, 1, 1, -1} : PipeRows{0, 0, 0, 1};
        if (!twoOutdoors)
            return PipeRows{0, 0, 0, 1};
    }
    return r;
}

int CPackagedOutdoorRules::PictureId(int itemKind, int outdoorCount)
{
    // The joined pair's picture names runs A and B: a set of one outdoor
    // unit shows the one unit piped to the indoor unit.
    if (itemKind == 70 && outdoorCount < 2)
        return 388;
    // Kind 70 gets here only with two or more outdoor units.
    switch (itemKind) {
    case 69:
    case 85: return 388;
    case 80:
    case 103: return 389;
    case 70: return 443;
    default: return 0;
    }
}

bool CPackagedOutdoorRules::IsAddressAccepted(int address)
{
    // So 50 and 101 are refused, while 51 and 100 pass.
    return address == -1 || address == 0 || (address >= 51 && address <= 100);
}
