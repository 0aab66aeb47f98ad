/*
 * Runs the exports with nobody at the dialog. SetUp seeds the two last-folder settings with paths
 * that cannot match the temporary folder, then installs a dialog handler that records each request
 * and replies from m_answer. A test sets m_answer, calls an export and reads the same path back
 * through Written. What the file should hold is built in a StringFile and passed through Crlf
 * before the bytes are compared.
 */
#pragma once
// The reference catalogue, a document with the piping view the exports
// attach, scripted answers to the file dialog and the settings they keep.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "services/FileNameRequest.h"
#include "catalogue/CatalogueLookup.h"
#include "framework/SettingsStore.h"
#include "framework/TextFile.h"
#include "systems/SystemTestSupport.h"

namespace reportfix {

using namespace systest;

// Keeps line ends as the writers pass them, a bare "\n", where the file on disk has CR LF.
class StringFile : public CTextFile {
public:
    void WriteString(const QString& text) override { m_text += text; }
    QString m_text;
};

inline QString Setting(const char* name)
{
    QString v;
    CSettingsStore::Instance().ReadString(QString::fromLatin1(CSettingsStore::kUserKey), QString::fromLatin1(name), &v);
    return v;
}

inline void SetSetting(const char* name, const QString& v)
{
    const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
    // Null and empty differ here: QString() removes the entry, while an empty non-null string is
    // stored as a value.
    if (v.isNull())
        CSettingsStore::Instance().Remove(key, QString::fromLatin1(name));
    else
        CSettingsStore::Instance().WriteString(key, QString::fromLatin1(name), v);
}

inline QByteArray Crlf(const QString& text)
{
    // The text must hold bare "\n" only; a "\r\n" already in it would become "\r\r\n".
    return text.toLatin1().replace("\n", "\r\n");
}

// A piping view with a visible part of its own size.
class ClientView : public RecordingView {
public:
    CRect GetClientRect() const override { return client; }
    CRect client{0, 0, 400, 300};
};

class ReportExport : public SystemsTest {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CQuorPipingApp>();
        m_doc = std::make_unique<CQuorProjectDoc>();
        m_app->SetActiveProjectDoc(m_doc.get());
        m_doc->SetPipingView(&m_view);
        SetSetting("csvlastpath", QStringLiteral("/nowhere/csv"));
        SetSetting("uitqtylastpath", QStringLiteral("/nowhere/qty"));
        SetSetting("listseparator", QString());
        m_ui.OnDialog(kFileNameDialogId, [this](void* data) {
            auto* r = static_cast<SFileNameRequest*>(data);
            // Copied before the answer is filled in, so m_requests shows what the export itself
            // asked for.
            m_requests.push_back(*r);
            if (m_answer.isEmpty())
                return int(kIdCancel);
            r->fileName = m_answer;
            return int(kIdOk);
        });
    }
    void TearDown() override
    {
        // The settings store is a shared instance, so a separator left set would reach the next
        // test.
        SetSetting("listseparator", QString());
        SystemsTest::TearDown();
    }
    CSystem* NewSystem(const char* type, const char* outdoor)
    {
        CSystem* s = AddSystem(type);
        s->AttachView(&m_view);
        s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        return s;
    }
    CDevice* Put(CDevice* parent, int i, const char* model)
    {
        return Hang(parent, i, GetItemKindOfModel(QString::fromLatin1(model)), model);
    }
    // A heat-pump system that passes every rule.
    CSystem* PassingSystem()
    {
        CSystem* s = NewSystem("K", "TAVK-P200YHM-A");
        CDevice* joint = Put(s->GetRoot(), 0, "BQJ-Y102S-G2");
        Put(joint, 0, "ROLA-P50DJQ-N");
        Put(joint, 1, "ROLB-P63DWFT-N");
        s->Relayout();
        s->Recalculate(nullptr, 0);
        return s;
    }
    QByteArray Written() const
    {
        QFile f(m_answer);
        // A file that cannot be opened reads as empty, just like an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    ClientView m_view;
    QTemporaryDir m_dir;
    QString m_answer;
    std::vector<SFileNameRequest> m_requests;
};


} // namespace reportfix
