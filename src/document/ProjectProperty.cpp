/*
 * Builds, copies and archives the header record of a project. A new record takes its date from the
 * clock, its refrigerant from the user settings and then its frequency from the device catalogue,
 * and loading later replaces these with what the archive holds. Numbered access to the six comment
 * lines and their drawing flags goes through two slot tables, which the archive code also relies
 * on for the flags. Saving and loading share one pair of value checks.
 */
#include "document/ProjectProperty.h"
#include <ctime>
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueAvailability.h"
#include "framework/Archive.h"
#include "framework/DesignLimits.h"
#include "framework/SettingsStore.h"

QUOR_IMPLEMENT_SERIAL(CProjectProperty, CObject, CProjectProperty::kSchema)

namespace {
// Gives the local date as eight digits, so 5 March 2024 becomes 20240305. A failed clock,
// conversion or format gives an empty string.
QString TodayAsDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == std::time_t(-1) || !localtime_r(&now, &local))
        return {};
    char text[16] = {};
    if (std::strftime(text, sizeof text, "%Y%m%d", &local) == 0)
        return {};
    return QString::fromLatin1(text);
}
} // namespace

CProjectProperty::CProjectProperty()
{
    m_date = TodayAsDate();
    // A new project: the user's last refrigerant, and the frequency a new
    // project in the configured region starts at (never the last project's,
    // which may be of another region).
    int refrigerant = 0;
    // The setting counts only if it can be read and is a known refrigerant code, the same test a
    // save applies. Otherwise the member initializer's kRefrigerantCurrent stays.
    if (CSettingsStore::Instance().ReadDword(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("refrigerant"),
                                             &refrigerant)
        && field_limits::IsRefrigerantCode(refrigerant))
        m_refrigerant = refrigerant;
    const CQuorPipingApp* app = QuorApp();
    // The refrigerant must be settled before this point because the frequency is derived from it.
    // Without an application object or a catalogue the frequency stays at 50.
    if (const CDeviceSpecCatalogue* devices = app ? app->GetDeviceSpecCatalogue() : nullptr)
        m_frequency = NewProjectFrequency(*devices, m_refrigerant, ReadConfiguredAreaIndex());
}

CProjectProperty::~CProjectProperty() = default;

// Maps a line number to its separate member: 3 gives table[2], which is m_comment3. A number
// outside 1..6 gives null, which the getter turns into an empty string and the setter ignores.
QString* CProjectProperty::CommentSlot(int i)
{
    QString* table[] = {&m_comment1, &m_comment2, &m_comment3, &m_comment4, &m_comment5, &m_comment6};
    return (i >= 1 && i <= 6) ? table[i - 1] : nullptr;
}

int* CProjectProperty::CadSlot(int i)
{
    int* table[] = {&m_cadOutput1, &m_cadOutput2, &m_cadOutput3, &m_cadOutput4, &m_cadOutput5, &m_cadOutput6};
    return (i >= 1 && i <= 6) ? table[i - 1] : nullptr;
}

QString CProjectProperty::GetComment(int i) const
{
    // The cast only lets a const getter share the slot table; nothing is written through the
    // pointer.
    const QString* s = const_cast<CProjectProperty*>(this)->CommentSlot(i);
    return s ? *s : QString();
}

void CProjectProperty::SetComment(int i, const QString& text)
{
    if (QString* s = CommentSlot(i))
        *s = text;
}

int CProjectProperty::GetCadOutput(int i) const
{
    const int* f = const_cast<CProjectProperty*>(this)->CadSlot(i);
    return f ? *f : 0;
}

void CProjectProperty::SetCadOutput(int i, int flag)
{
    if (int* f = CadSlot(i))
        *f = flag;
}

// Copy construction and assignment are deleted, so this list is the way to copy. A field added to
// the class must be added here too, or the target silently keeps its old value.
void CProjectProperty::CopyFrom(const CProjectProperty& o)
{
    m_date = o.m_date;
    m_contractNo = o.m_contractNo;
    m_customerName1 = o.m_customerName1;
    m_comment1 = o.m_comment1;
    m_comment2 = o.m_comment2;
    m_frequency = o.m_frequency;
    m_refrigerant = o.m_refrigerant;
    m_introducer1 = o.m_introducer1;
    m_introducer2 = o.m_introducer2;
    m_customerName2 = o.m_customerName2;
    m_comment3 = o.m_comment3;
    m_comment4 = o.m_comment4;
    m_comment5 = o.m_comment5;
    m_comment6 = o.m_comment6;
    m_lanConnection = o.m_lanConnection;
    m_cadOutput1 = o.m_cadOutput1;
    m_cadOutput2 = o.m_cadOutput2;
    m_cadOutput3 = o.m_cadOutput3;
    m_cadOutput4 = o.m_cadOutput4;
    m_cadOutput5 = o.m_cadOutput5;
    m_cadOutput6 = o.m_cadOutput6;
}

void CProjectProperty::Serialize(CArchive& ar)
{
    // The frequency selects the catalogue and is written into the exports;
    // the refrigerant selects it as well. A save holds them as the reader.
    auto checkFrequency = [&ar](int hz) { ar.CheckField(field_limits::IsFrequency(hz), "project frequency", hz); };
    auto checkRefrigerant = [&ar](int code) {
        ar.CheckField(field_limits::IsRefrigerantCode(code), "project refrigerant", code);
    };
    // The write order below is the file format and must mirror the reads. A new field goes at the
    // end, with a higher kSchema and its own schema test on loading.
    if (ar.IsStoring()) {
        checkFrequency(m_frequency);
        checkRefrigerant(m_refrigerant);
        ar << m_date << m_contractNo << m_customerName1 << m_comment1 << m_comment2;
        ar << std::int32_t(m_frequency) << std::int32_t(m_refrigerant);
        ar << m_introducer1 << m_introducer2 << m_customerName2 << m_comment3 << m_comment4 << m_comment5 << m_comment6;
        ar << std::int32_t(m_lanConnection);
        for (int i = 1; i <= 6; ++i)
            ar << std::int32_t(GetCadOutput(i));
        return;
    }
    // Without a class tag the schema is unknown and counts as the newest.
    const UINT schema = ar.GetObjectSchema();
    // Set before reading, so that records of schema 1 and 2, which lack these lines, keep the
    // defaults. From schema 3 on the stored text replaces them.
    m_introducer1 = QString::fromLatin1(DefaultIntroducer1());
    m_introducer2 = QString::fromLatin1(DefaultIntroducer2());
    std::int32_t v = 0;
    ar >> m_date >> m_contractNo >> m_customerName1 >> m_comment1 >> m_comment2;
    ar >> v;
    checkFrequency(v);
    m_frequency = v;
    // The tests are cumulative: schema 2 ends after the refrigerant, schema 3 after the LAN
    // connection, and schema 4 also reads the six flags.
    if (schema >= 2) {
        ar >> v;
        checkRefrigerant(v);
        m_refrigerant = v;
    }
    if (schema >= 3) {
        ar >> m_introducer1 >> m_introducer2 >> m_customerName2 >> m_comment3 >> m_comment4 >> m_comment5 >> m_comment6;
        ar >> v;
        m_lanConnection = v;
    }
    if (schema >= 4) {
        for (int i = 1; i <= 6; ++i) {
            ar >> v;
            SetCadOutput(i, v);
        }
    }
}
