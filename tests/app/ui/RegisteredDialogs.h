/*
 * Gathers, for one project, the ids of dialogs and the data each is opened with. The constructor
 * fills the property, task and height members from the document and the current system, then lists
 * pointers to its own members and to the objects passed in. The entries own nothing, so this
 * object, the document and the control system must outlive their use.
 */
#pragma once
#include <vector>
#include <QString>
#include "app/ui/CustomMsgDialog.h"
#include "autocad/AcPrint.h"
#include "controlviews/ui/LanHelpDlg.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "reports/ui/UnitDataPdfDialog.h"
#include "rooms/AutoIndoorSelection.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/RoomListBuild.h"
#include "systems/HeightLimitationCheck.h"
#include "systems/System.h"

// Every dialog the engine opens by id, with the data that opens it on a
// project: the walks over all dialogs share this list, so a dialog
// registered later is walked by each of them.
struct SRegisteredDialogs {
    struct SEntry {
        int id;
        // Untyped: it must point to the type the dialog of this id expects, and may be null.
        void* data;
    };

    SRegisteredDialogs(CQuorProjectDoc* doc, CProject* controlSystem, CSystem* current)
    {
        property.doc = doc;
        property.property = doc->GetProjectProperty();
        property.condition = doc->GetDesignCondition();
        property.currentSystem = current;
        task.doc = doc;
        // Without a current system the height check stays as constructed, yet its entry is still
        // listed.
        if (current) {
            height.SetOutdoor(current->GetRoot());
            height.SetCondition(&current->GetHeightCondition());
        }
        entries = {
            {CCustomMsgDialog::kDialogId, &mode},
            {131, controlSystem},
            {CQuorProjectDoc::kPropertyDialogId, &property},
            {CInitIndoorBuild::kDialogId, doc},
            {CRoomListBuild::kDialogId, doc},
            {SAutoSelectTask::kDialogId, &task},
            {CHeightLimitationCheck::kDialogId, &height},
            {CLANHelpDlg::kDialogId, &area},
            {CAcPrint::kOptionDialogId, nullptr},
            {CAcPrint::kPageSettingDialogId, doc},
            {CAcPrint::kOutputDialogId, doc},
            {CUnitDataPdfDialog::kDialogId, &model},
        };
    }
    // A copy's entries would still point into the members of the original.
    SRegisteredDialogs(const SRegisteredDialogs&) = delete;
    SRegisteredDialogs& operator=(const SRegisteredDialogs&) = delete;

    int mode = 0;
    CQuorProjectDoc::PropertyDialogData property;
    SAutoSelectTask task;
    CHeightLimitationCheck height;
    QString area = QStringLiteral("Europe");
    QString model = QStringLiteral("TAVK-P200YHM-A");
    std::vector<SEntry> entries;
};
