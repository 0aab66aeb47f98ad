/*
 * Moves the slow part of opening a document to a worker thread and hands the result over at Join.
 * The worker writes its results into the shared Worker record, and the calling thread reads them
 * only after joining. Messages from making and from reading are kept apart, because the first are
 * always given out while the second count only if the read is accepted.
 */
#include "app/DocumentPreload.h"

#include "framework/KeptWork.h"
#include "services/QuorPipingApp.h"
#include "document/ProjectDoc.h"

struct CDocumentPreload::Worker {
    QString path;
    MakeDocument make;
    std::unique_ptr<CQuorProjectDoc> doc;
    CKeptWork making;
    CRecordingUi reading;
    bool read = false;
    bool opened = false;
    // Declared last and so destroyed first, while the members that Run uses still exist.
    CStartWorker thread{[this] { Run(); }};

    void Run()
    {
        making.Run([this] { doc = make(); });
        if (!doc || path.isEmpty() || making.Ended())
            return;
        // The shell makes the document the active one before it opens a file.
        if (CQuorPipingApp* app = QuorApp())
            app->SetActiveProjectDoc(doc.get());
        read = true;
        SetThreadQuorUi(&reading);
        try {
            opened = doc->OnOpenDocument(path) != 0 && !reading.askedUser;
        } catch (...) {
            // Anything that went wrong happens again in the ordinary open.
            opened = false;
        }
        // Reached after a failure too, since the catch above swallows everything.
        SetThreadQuorUi(nullptr);
    }
};

CDocumentPreload::CDocumentPreload(QString path, MakeDocument make) : m_worker(std::make_unique<Worker>())
{
    m_worker->path = std::move(path);
    m_worker->make = make ? std::move(make) : [] { return std::make_unique<CQuorProjectDoc>(); };
}

CDocumentPreload::~CDocumentPreload() = default;

void CDocumentPreload::Start()
{
    if (m_worker)
        m_worker->thread.Start();
}

std::unique_ptr<CQuorProjectDoc> CDocumentPreload::Join(const QString& path)
{
    if (!m_worker)
        return nullptr;
    Worker& w = *m_worker;
    if (!w.thread.Join())
        return nullptr;
    w.making.GiveOut();
    // A project read from a different path is treated like a failed read.
    w.opened = w.opened && path == w.path;
    if (w.opened) {
        w.reading.Show();
    } else if (w.read) {
        // What was read goes; the catalogue stays loaded.
        w.doc.reset();
        w.doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    }
    // Moving leaves the record's pointer null, so the document has one owner.
    return std::move(w.doc);
}

void CDocumentPreload::Abandon()
{
    m_worker.reset();
}

bool CDocumentPreload::Opened() const
{
    // The joined test comes first, so the flag is not read while the worker may still write it.
    return m_worker && m_worker->thread.IsJoined() && m_worker->opened;
}
