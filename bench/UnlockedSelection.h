#pragma once
// The settings of a user of the automatic indoor selection: the unlock record
// the code prompt stores once the build's access code is entered (only the
// record is stored, never the code). Every indoor unit's capacity check asks
// whether the selection is unlocked, so a benchmark of edits, opens or
// exports runs once more with it stored. What the settings held before goes
// back when the object goes.
#include <QDir>
#include <QString>
#include "services/QuorPipingApp.h"
#include "framework/SettingsStore.h"

namespace tess_bench {

class UnlockedSelection {
public:
    // coldChild: a cold case's child ends without its clean-up, so its
    // settings go to a file of its own in its temporary folder (which the run
    // removes) instead of the run's, which later benchmarks read.
    explicit UnlockedSelection(bool coldChild = false)
    {
        CSettingsStore& store = CSettingsStore::Instance();
        if (coldChild)
            store.UseFiles(QDir::temp().filePath(QStringLiteral("unlocked-user.ini")), store.MachineFile());
        m_had = store.ReadString(Key(), Name(), &m_previous);
        // As the prompt does on the accepted code; the object making the
        // record needs no program around it.
        CQuorPipingApp scratch;
        m_stored = scratch.SetSelectionUnlock(CQuorPipingApp::SelectionAccessCode()) == 1
                   && scratch.IsSelectionUnlocked();
    }
    ~UnlockedSelection()
    {
        if (m_had)
            CSettingsStore::Instance().WriteString(Key(), Name(), m_previous);
        else
            CSettingsStore::Instance().Remove(Key(), Name());
    }
    UnlockedSelection(const UnlockedSelection&) = delete;
    UnlockedSelection& operator=(const UnlockedSelection&) = delete;

    // False when the build has no access code or the record did not unlock:
    // the benchmark then times nothing it claims to.
    bool Stored() const { return m_stored; }

private:
    static QString Key() { return QString::fromLatin1(CSettingsStore::kUserKey); }
    static QString Name() { return QStringLiteral("atselps"); }

    QString m_previous;
    bool m_had = false;
    bool m_stored = false;
};

} // namespace tess_bench
