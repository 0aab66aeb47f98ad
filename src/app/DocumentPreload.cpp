#include "app/DocumentPreload.h"

#include <exception>
#include <thread>
#include "app/QuorPipingApp.h"
#include "app/RecordingUi.h"
#include "document/ProjectDoc.h"

struct CDocumentPreload::Worker {
    QString path;
    MakeDocument make;
    std::thread thread;
    std::unique_ptr<CQuorProjectDoc> doc;
    CRecordingUi making;
    CRecordingUi reading;
    bool exitAsked = false;
    int exitCode = 0;
    std::exception_ptr failure;
    bool read = false;
    bool opened = false;
    bool joined = false;

    void Run()
    {
        SetThreadQuorUi(&making);
        try {
            doc = make();
        } catch (const ExitOfWorker& e) {
            exitAsked = true;
            exitCode = e.code;
        } catch (...) {
            failure = std::current_exception();
        }
        if (doc && !path.isEmpty()) {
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
        }
        SetThreadQuorUi(nullptr);
    }
};

CDocumentPreload::CDocumentPreload(QString path, MakeDocument make) : m_worker(std::make_unique<Worker>())
{
    m_worker->path = std::move(path);
    m_worker->make = make ? std::move(make) : [] { return std::make_unique<CQuorProjectDoc>(); };
}

CDocumentPreload::~CDocumentPreload()
{
    if (m_worker->thread.joinable())
        m_worker->thread.join();
}

void CDocumentPreload::Start()
{
    if (!m_worker->thread.joinable() && !m_worker->joined)
        m_worker->thread = std::thread([w = m_worker.get()] { w->Run(); });
}

std::unique_ptr<CQuorProjectDoc> CDocumentPreload::Join(const QString& path)
{
    Worker& w = *m_worker;
    if (w.joined)
        return nullptr;
    w.joined = true;
    if (w.thread.joinable())
        w.thread.join();
    else
        w.Run(); // never started: here
    w.making.Show();
    if (w.exitAsked)
        QuorExit(w.exitCode);
    if (w.failure)
        std::rethrow_exception(w.failure);
    w.opened = w.opened && path == w.path;
    if (w.opened) {
        w.reading.Show();
    } else if (w.read) {
        // What was read goes; the catalogue stays loaded.
        w.doc.reset();
        w.doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    }
    return std::move(w.doc);
}

bool CDocumentPreload::Opened() const
{
    return m_worker->joined && m_worker->opened;
}

const QString& CDocumentPreload::Path() const
{
    return m_worker->path;
}
