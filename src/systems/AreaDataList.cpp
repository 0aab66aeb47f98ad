#include "systems/AreaDataList.h"

#include "catalogue/CatalogueUtils.h"
#include <cmath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "calclib/interface/Corvalis.h"
#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "framework/RegularFile.h"
#include "framework/SafeFormat.h"
#include "framework/SaveFile.h"
#include "framework/StringTable.h"
#include "framework/TextCodec.h"
#include "framework/UiHooks.h"

bool _area_data::SameValues(const _area_data& o) const
{
    return coolIndoorDb == o.coolIndoorDb && coolIndoorRh == o.coolIndoorRh && coolIndoorWb == o.coolIndoorWb
        && coolOutdoorDb == o.coolOutdoorDb && coolOutdoorRh == o.coolOutdoorRh && coolOutdoorWb == o.coolOutdoorWb
        && coolInletWater == o.coolInletWater && heatIndoorDb == o.heatIndoorDb && heatOutdoorDb == o.heatOutdoorDb
        && heatOutdoorRh == o.heatOutdoorRh && heatOutdoorWb == o.heatOutdoorWb && heatInletWater == o.heatInletWater;
}

void _area_data::CopyValues(const _area_data& o)
{
    const QString keep = name;
    *this = o;
    name = keep;
}

namespace {

// The message of a list that could not be read, by what stands at the path:
// "FileNotFound", "InvalidFile" (a folder, FIFO or device), "AccessDenied",
// else "Read Error" (over the side-file limit, or a failed read).
UINT ReadFailureText(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return 311001;
    if (!info.isFile())
        return 311005;
    if (!info.isReadable())
        return 311004;
    return 311009;
}

// Comma-separated fields; a field in double quotes may hold commas and a
// doubled quote stands for one quote.
QStringList SplitCsv(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

double FromFahrenheit(double f)
{
    return (f - 32.0) * 5.0 / 9.0;
}

void ComputeHumidities(_area_data& a)
{
    int rh = 0;
    GetCoolingWetBulb(&a.coolIndoorDb, &rh, &a.coolIndoorWb, true, 1);
    a.coolIndoorRh = rh;
    rh = 0;
    GetCoolingWetBulb(&a.coolOutdoorDb, &rh, &a.coolOutdoorWb, true, 2);
    a.coolOutdoorRh = rh;
    rh = 0;
    GetCoolingWetBulb(&a.heatOutdoorDb, &rh, &a.heatOutdoorWb, true, 3);
    a.heatOutdoorRh = rh;
}

void ShowReadError(const QString& path)
{
    QuorMessageBox(FormatQuorString(ReadFailureText(path), {path}), kMbOk | kMbIconError);
}

} // namespace

CAreaDataList::CAreaDataList() = default;

CAreaDataList::~CAreaDataList()
{
    Save();
}

bool CAreaDataList::ParseLine(const QString& line, _area_data& a)
{
    const QStringList f = SplitCsv(line);
    if (f.size() < 2 || f.at(1).isEmpty())
        return false;
    auto field = [&](int n) { return n - 1 < f.size() ? ReadDecimalNumber(f.at(n - 1)) : 0.0; };
    a.name = f.at(0);
    a.coolIndoorDb = field(2);
    a.coolIndoorWb = field(3);
    a.coolOutdoorDb = field(4);
    a.coolOutdoorWb = field(5);
    a.heatIndoorDb = field(6);
    a.heatOutdoorDb = field(7);
    a.heatOutdoorWb = field(8);
    a.coolInletWater = field(9);
    a.heatInletWater = field(10);
    if (f.size() >= 11 && f.at(10).startsWith(QLatin1Char('F'), Qt::CaseInsensitive)) {
        for (double* t : {&a.coolIndoorDb, &a.coolIndoorWb, &a.coolOutdoorDb, &a.coolOutdoorWb, &a.heatIndoorDb,
                          &a.heatOutdoorDb, &a.heatOutdoorWb, &a.coolInletWater, &a.heatInletWater})
            *t = FromFahrenheit(*t);
    }
    ComputeHumidities(a);
    return true;
}

QString CAreaDataList::FormatLine(const _area_data& a)
{
    QString name = a.name;
    name.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"')
        + QString::asprintf(",%f,%f,%f,%f,%f,%f,%f,%f,%f", a.coolIndoorDb, a.coolIndoorWb, a.coolOutdoorDb,
                            a.coolOutdoorWb, a.heatIndoorDb, a.heatOutdoorDb, a.heatOutdoorWb, a.coolInletWater,
                            a.heatInletWater);
}

int CAreaDataList::Load()
{
    const QString dir = QuorPaths::SuiteDir();
    if (!QDir().mkpath(dir))
        return 0;
    const QString target = dir + QLatin1Char('/') + QLatin1String(kFileName);
    if (!QFileInfo::exists(target)) {
        const QString seed = QuorPaths::ProgramDir() + QLatin1Char('/') + QLatin1String(kFileName);
        if (!QFile::copy(seed, target))
            return 0;
        // The installed seed may be read-only; the user's copy must not be.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    m_path = target;
    // Read like every other side file: a FIFO or device at the name, a file
    // over the side-file limit or a failed read leaves the list unread (and
    // so never written back over the user's file).
    QByteArray bytes;
    if (!ReadRegularFile(target, kMaxSideFileBytes, &bytes)) {
        ShowReadError(target);
        return 0;
    }
    const QString text = CTextCodec::Current().Decode(bytes);
    // A line without values is passed over; the lines after it still count.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        auto area = std::make_unique<_area_data>();
        if (ParseLine(line, *area))
            m_areas.push_back(std::move(area));
    }
    m_loaded = true;
    return 1;
}

void CAreaDataList::FillCombo(QStringList& items) const
{
    for (const auto& a : m_areas)
        items << a->name;
}

const _area_data* CAreaDataList::FindByName(const QString& name) const
{
    for (const auto& a : m_areas)
        if (a->name == name)
            return a.get();
    return nullptr;
}

void CAreaDataList::SetArea(const _area_data& area)
{
    for (auto& a : m_areas) {
        if (a->name == area.name) {
            if (!a->SameValues(area)) {
                a->CopyValues(area);
                m_modified = true;
            }
            return;
        }
    }
    m_areas.push_back(std::make_unique<_area_data>(area));
    m_modified = true;
}

bool CAreaDataList::Save()
{
    // A list that was not read whole would overwrite areas the user has.
    if (!m_loaded || !m_modified || m_path.isEmpty())
        return false;
    QByteArray bytes;
    for (const auto& a : m_areas) {
        bytes += CTextCodec::Current().Encode(FormatLine(*a));
        bytes += "\r\n";
    }
    try {
        CSaveFile::WriteWhole(m_path, bytes);
    } catch (const CFileException&) {
        return false;
    }
    m_modified = false;
    return true;
}
