/*
 * Keeps the program's settings over QSettings: the user's values can be read and written, the
 * machine's only read. A user read answers from a cache and goes to QSettings on the first asking;
 * a write drops the whole cache, changes the value and syncs at once. One mutex guards the cache,
 * the paths and the open settings, and the helpers that touch them expect the caller to hold it.
 */
#include "framework/SettingsStore.h"

#include <atomic>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QThread>
#include "framework/StringTable.h"
#include "framework/UiHooks.h"

CSettingsStore& CSettingsStore::Instance()
{
    static CSettingsStore store;
    return store;
}

// Runs at the first Instance call, so a variable set after that has no effect. An empty path
// stands for the native store.
CSettingsStore::CSettingsStore()
{
    // A portable or test run names its settings file in the environment.
    const QByteArray user = qgetenv("TESSARINE_SETTINGS_FILE");
    const QByteArray machine = qgetenv("TESSARINE_MACHINE_SETTINGS_FILE");
    if (!user.isEmpty())
        m_userIni = QString::fromLocal8Bit(user);
    if (!machine.isEmpty())
        m_machineIni = QString::fromLocal8Bit(machine);
}

void CSettingsStore::UseFiles(const QString& userIniPath, const QString& machineIniPath)
{
    const std::lock_guard lock(m_mutex);
    Forget();
    m_user.reset();
    m_userIni = userIniPath;
    m_machineIni = machineIniPath;
}

void CSettingsStore::UseNative()
{
    const std::lock_guard lock(m_mutex);
    Forget();
    m_user.reset();
    m_userIni.clear();
    m_machineIni.clear();
}

// A QSettings belongs to the thread that creates it, as QObjects do. Calling this first decides
// that thread; with the settings already open it does nothing.
void CSettingsStore::OpenOnThisThread()
{
    const std::lock_guard lock(m_mutex);
    OpenUser();
}

QSettings* CSettingsStore::OpenUser() const
{
    if (!m_user) {
        if (!m_userIni.isEmpty())
            m_user = std::make_unique<QSettings>(m_userIni, QSettings::IniFormat);
        else
            m_user = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quor"), QStringLiteral("vdz"));
    }
    return m_user.get();
}

std::unique_ptr<QSettings> CSettingsStore::OpenMachine(const QString& key) const
{
    if (!m_machineIni.isEmpty())
        return std::make_unique<QSettings>(m_machineIni, QSettings::IniFormat);
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_LOCAL_MACHINE\\") + key, QSettings::NativeFormat);
#else
    Q_UNUSED(key);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("quor"), QStringLiteral("machine"));
#endif
}

// Maps a registry-style key to a QSettings group: "software\quor\vdz\regionhz" gives "regionhz",
// the user key itself gives the empty group, and a key outside it keeps its whole path with
// forward slashes.
QString CSettingsStore::GroupOf(const QString& key)
{
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (k.startsWith(QLatin1Char('/')))
        k.remove(0, 1);
    const QString root = QStringLiteral("software/quor/vdz");
    if (k.compare(root, Qt::CaseInsensitive) == 0)
        return {};
    if (k.startsWith(root + QLatin1Char('/'), Qt::CaseInsensitive))
        return k.mid(root.size() + 1);
    return k;
}

namespace {
// Enters a group and leaves it again on an early return too. The user's settings object is shared,
// so a group left open would shift later names.
struct GroupScope {
    QSettings& s;
    bool active;
    GroupScope(QSettings& settings, const QString& group) : s(settings), active(!group.isEmpty())
    {
        if (active)
            s.beginGroup(group);
    }
    ~GroupScope()
    {
        if (active)
            s.endGroup();
    }
};

bool ToDword(const QVariant& v, int* out)
{
    if (!v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong x = v.toLongLong(&ok);
        // Takes the signed and the unsigned 32-bit range: 4294967295 and -1 both come out as -1,
        // 4294967296 is refused.
        if (!ok || x < -2147483648LL || x > 4294967295LL)
            return false;
        *out = int(quint32(x));
        return true;
    }
    // An INI file gives numbers back as text: " 50 " reads as 50, while "0x32" is refused, being
    // no decimal.
    case QMetaType::QString: {
        bool ok = false;
        const QString t = v.toString().trimmed();
        qlonglong x = t.toLongLong(&ok);
        if (!ok || x < -2147483648LL || x > 4294967295LL)
            return false;
        *out = int(quint32(x));
        return true;
    }
    default:
        return false;
    }
}
} // namespace

// The reference points into the cache, so use it only while holding the mutex: the next Forget
// destroys what it names.
const QVariant& CSettingsStore::Value(const QString& key, const QString& name) const
{
    if (!m_lastNames || key != m_lastKey) {
        m_lastNames = &m_values[key];
        m_lastKey = key;
    }
    Names& group = *m_lastNames;
    const auto hit = group.find(name);
    if (hit != group.end())
        return hit->second;
    auto s = OpenUser();
    GroupScope g(*s, GroupOf(key));
    // An absent value is cached too, as an invalid QVariant. A change made to the file from
    // outside shows only after the next Forget.
    return group.emplace(name, s->value(name)).first->second;
}

void CSettingsStore::Forget()
{
    ++m_generation;
    m_lastNames = nullptr;
    m_values.clear();
}

bool CSettingsStore::Commit()
{
    QSettings* s = OpenUser();
    s->sync();
    if (s->status() == QSettings::NoError)
        return true;
    if (s->status() != QSettings::FormatError)
        return false;
    // A file that failed to parse keeps its object reporting that error for
    // good, whatever later writes do: ask a fresh reading of the file, which
    // parses once the write has replaced the junk.
    m_user.reset();
    return OpenUser()->status() == QSettings::NoError;
}

namespace {
// A settings write that does not reach the disk is told once, on the main
// thread, until a write succeeds again: the settings a user changes would
// otherwise be lost without a word at the next start.
std::atomic<bool> g_failureTold{false};

void TellFailedWrite(bool committed, const QString& file)
{
    if (committed) {
        g_failureTold = false;
        return;
    }
    const QCoreApplication* app = QCoreApplication::instance();
    // Returns before the flag is set, so a failure on a worker thread leaves the telling to the
    // next failed write on the main thread.
    if (app && QThread::currentThread() != app->thread())
        return;
    if (g_failureTold.exchange(true))
        return;
    QuorMessageBox(LoadQuorString(kMsgSettingsNotSaved).arg(QDir::toNativeSeparators(file)), kMbOk | kMbIconWarning);
}
} // namespace

bool CSettingsStore::Committed(std::unique_lock<std::mutex>& lock)
{
    const bool committed = Commit();
    // The file name is taken under the lock, but the message waits for its release: settings read
    // while it shows would block on this same mutex.
    const QString file = committed ? QString() : OpenUser()->fileName();
    lock.unlock();
    TellFailedWrite(committed, file);
    return committed;
}

bool CSettingsStore::ReadDword(const QString& key, const QString& name, int* out) const
{
    if (name.isEmpty())
        return false;
    const std::lock_guard lock(m_mutex);
    return ToDword(Value(key, name), out);
}

bool CSettingsStore::WriteDword(const QString& key, const QString& name, int value)
{
    if (name.isEmpty())
        return false;
    // Held from here through the sync, so no reader can refill the cache with the old value
    // between Forget and setValue.
    std::unique_lock lock(m_mutex);
    Forget();
    auto s = OpenUser();
    {
        // The group must end before Committed: Commit may destroy the settings object, and
        // endGroup would then run on a dead one.
        GroupScope g(*s, GroupOf(key));
        s->setValue(name, value);
    }
    return Committed(lock);
}

bool CSettingsStore::ReadString(const QString& key, const QString& name, QString* out) const
{
    if (name.isEmpty())
        return false;
    const std::lock_guard lock(m_mutex);
    const QVariant& v = Value(key, name);
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return false;
    QString t = qvariant_cast<QString>(v);
    // An empty text counts as absent and leaves *out alone, so a default the caller placed there
    // stays.
    if (t.isEmpty())
        return false;
    // Values are stored without a terminator; a stray NUL ends the text.
    const qsizetype nul = t.indexOf(QChar(0));
    if (nul >= 0)
        t.truncate(nul);
    *out = t;
    return true;
}

bool CSettingsStore::WriteString(const QString& key, const QString& name, const QString& value)
{
    if (name.isEmpty())
        return false;
    std::unique_lock lock(m_mutex);
    Forget();
    auto s = OpenUser();
    {
        GroupScope g(*s, GroupOf(key));
        s->setValue(name, value);
    }
    return Committed(lock);
}

bool CSettingsStore::ReadBinary(const QString& key, const QString& name, QByteArray* out, int expectedSize) const
{
    if (name.isEmpty())
        return false;
    const std::lock_guard lock(m_mutex);
    const QVariant& v = Value(key, name);
    if (!v.isValid() || v.typeId() != QMetaType::QByteArray)
        return false;
    const QByteArray b = v.toByteArray();
    // With 44 expected, a record of 40 bytes counts as absent; a negative size takes a record of
    // any length.
    if (expectedSize >= 0 && b.size() != expectedSize)
        return false;
    *out = b;
    return true;
}

// -1 means no record, 0 a stored empty one.
int CSettingsStore::BinarySize(const QString& key, const QString& name) const
{
    QByteArray b;
    return ReadBinary(key, name, &b, -1) ? int(b.size()) : -1;
}

bool CSettingsStore::WriteBinary(const QString& key, const QString& name, const QByteArray& value)
{
    if (name.isEmpty())
        return false;
    std::unique_lock lock(m_mutex);
    Forget();
    auto s = OpenUser();
    {
        GroupScope g(*s, GroupOf(key));
        s->setValue(name, value);
    }
    return Committed(lock);
}

bool CSettingsStore::Remove(const QString& key, const QString& name)
{
    std::unique_lock lock(m_mutex);
    Forget();
    auto s = OpenUser();
    {
        GroupScope g(*s, GroupOf(key));
        s->remove(name);
    }
    return Committed(lock);
}

bool CSettingsStore::ReadMachineString(const QString& key, const QString& name, QString* out) const
{
    if (name.isEmpty())
        return false;
    const std::lock_guard lock(m_mutex);
    auto s = OpenMachine(key);
#ifdef Q_OS_WIN
    const QString group;
#else
    QString group = key;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    // A machine file holds the key's full path as its group, unlike the user's, where GroupOf cuts
    // the root. Declared after s, so that endGroup runs while s still lives.
    GroupScope g(*s, m_machineIni.isEmpty() ? group : QString(key).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QVariant v = s->value(name);
    if (!v.isValid() || v.typeId() != QMetaType::QString || v.toString().isEmpty())
        return false;
    *out = v.toString();
    return true;
}
