#pragma once
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include "EngineExport.h"

class CProject;
class CQuorProjectDoc;
class CSystemController;

// Writes the setting folders of the head controllers: per control system
// with a head controller a "SetupData" folder with the group table
// "Tag1+0", the interlock table "Tag5+0" and the group names "CG_ML"; with
// LAN connection also one folder per central controller of the EC
// assignment with a subfolder per expansion slot.
class QUORENGINE_API CInitialSettingExporter {
public:
    static constexpr int kAddressSlots = 50;
    static constexpr int kControllerPlaces = 4;
    static constexpr int kInterlockPlaces = 16;
    static constexpr int kNameBytes = 60;

    // 1 after the closing message; 0 when nothing was written (no document,
    // no folder, a destination that cannot be made), without a message.
    int Export(const QString& folder, CQuorProjectDoc* doc);
    // Whether an export would write any file: a control system with a head
    // controller, or with LAN connection a central controller of the EC
    // assignment holding a system controller. Asked before a folder is.
    static bool HasDataToWrite(const CQuorProjectDoc& doc);
    // The message of an export with nothing to write.
    static void TellNothingToWrite();

    // The first system controller of the control system whose model is of
    // item kind 79; null without one.
    static CSystemController* FindHeadController(const CProject& controlSystem);
    static int CreateFolder(const QString& path);
    // A name as one folder name: separators, characters Windows refuses in
    // file names and control characters become "_", as do "", "." and "..".
    static QString SafeFolderName(const QString& name);
    // The safe name, with "_2", "_3" ... when an earlier folder of this
    // export has it already, so that no controller's files replace another's.
    QString UniqueFolderName(const QString& name);

    // The three files; each 1 when written, 0 when it could not be.
    int WriteGroupTable(const CProject& controlSystem, const QString& folder);
    int WriteInterlockTable(const CProject& controlSystem, const QString& folder);
    int WriteGroupNames(const CProject& controlSystem, const QString& folder);

    // The file contents alone.
    QByteArray GroupTable(const CProject& controlSystem);
    QByteArray InterlockTable(const CProject& controlSystem);
    QByteArray GroupNames(const CProject& controlSystem);

    // The name in the code page, then as UTF-8; false when it is empty, holds
    // a character the code page lacks or a byte it leaves undefined.
    static bool ConvertToUtf8(const QString& name, QByteArray* utf8);

    const QStringList& UnconvertibleLines() const { return m_unconvertible; }
    const QStringList& CutLines() const { return m_cut; }
    const QStringList& FailedPaths() const { return m_failed; }

private:
    int WriteFile(const QString& path, const QByteArray& bytes);
    void WriteFolder(const CProject& controlSystem, const QString& folder);

    CQuorProjectDoc* m_doc = nullptr;
    QSet<QString> m_folderNames;
    int m_written = 0;
    QStringList m_unconvertible;
    QStringList m_cut;
    QStringList m_failed;
};
