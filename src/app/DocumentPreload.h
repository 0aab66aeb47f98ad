#pragma once
#include <functional>
#include <memory>
#include <QString>
#include "EngineExport.h"

class CQuorProjectDoc;

// Makes the document (which loads the catalogue) and reads the project the
// command line names on a worker thread, while the start makes its
// application object. The worker shows nothing. What making the document
// would show is kept and shown by Join, and a loader's exit ends the program
// there, as for the library's tables. The read counts only when it opened
// the project without a word to the user, or with OK boxes alone (shown by
// Join): anything else it would have asked, and any failure, leaves a
// document with nothing read, so the ordinary open runs again with the user
// there to answer.
class QUORENGINE_API CDocumentPreload {
public:
    using MakeDocument = std::function<std::unique_ptr<CQuorProjectDoc>()>;

    // An empty path makes the document alone. Without make: a document that
    // loads the catalogue.
    explicit CDocumentPreload(QString path, MakeDocument make = {});
    // Waits for the worker; shows nothing.
    ~CDocumentPreload();
    CDocumentPreload(const CDocumentPreload&) = delete;
    CDocumentPreload& operator=(const CDocumentPreload&) = delete;

    void Start();
    // Waits, shows what was kept, ends the program where a loader asked to,
    // rethrows what making the document threw, and hands the document over
    // (only the first call; later calls answer null). path is the file the
    // command line names as the application object reads it: a read of
    // another file does not count.
    std::unique_ptr<CQuorProjectDoc> Join(const QString& path);
    // After Join: the document holds the project of the path given.
    bool Opened() const;
    // For a start that ends before its window: waits and drops what the
    // worker made, showing nothing, as the destructor does.
    void Abandon();

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};
