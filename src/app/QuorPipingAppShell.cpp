// The program object's operations that run documents, imports and the
// system check's messages: defined here, above the layers they drive, while
// their declarations stay with the program object.
#include "services/QuorPipingApp.h"

#include "document/ProjectDoc.h"
#include "reports/VQParser.h"
#include "systems/CheckSystemMessages.h"

int CQuorPipingApp::FormatCheckSystemMessages(QString* out, const BYTE* record, int ulFlag) const
{
    if (!out || !record)
        return 0;
    *out = ::FormatCheckSystemMessages(record, ulFlag);
    return 1;
}

void CQuorPipingApp::ShowCheckSystemErrors(const BYTE* record, int ulFlag) const
{
    if (record)
        ::ShowCheckSystemErrors(record, ulFlag);
}

bool CQuorPipingApp::ImportDesignCsvProject(const QString& path, CQuorProjectDoc& doc)
{
    StartMode = kStartTaskSelection;
    CVQParser parser;
    const bool read = parser.ReadRoomCsv(path) == 1;
    if (read)
        parser.ApplyRoomData(doc);
    parser.ShowErrorDialog();
    if (read)
        StartMode = kStartRoomInput;
    return read;
}

bool CQuorPipingApp::ImportQuotationCsvProject(const QString& path, CQuorProjectDoc& doc, int autoPiping)
{
    if (!doc.SaveModified())
        return false;
    doc.OnNewDocument();
    CVQParser parser;
    const bool read = parser.ReadQuotationCsv(path) == 1;
    if (read) {
        parser.BuildProject(doc, autoPiping);
        parser.ShowErrorDialog();
    }
    StartMode = kStartQuotationImport;
    return read;
}
