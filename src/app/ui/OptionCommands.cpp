/*
 * Runs the option dialogs. Where a command copies values itself, it reads the settings into the
 * dialog's public members, runs the dialog through QuorRunModal and writes the members back only
 * after Accepted, so Cancel leaves the settings as they were. Those four commands return false
 * before a dialog is built when there is no application object. The user setting and about
 * commands have no such check and copy nothing.
 */
#include "app/ui/OptionCommands.h"

#include "app/ui/ModalSeam.h"
#include "services/QuorPipingApp.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/CapacitySettingDlg.h"
#include "app/ui/OptionOptionDlg.h"
#include "app/ui/OptionPdfOutDlg.h"
#include "app/ui/OptionPipeSize.h"
#include "app/ui/OptionProposal.h"

bool RunCapacitySetting(QWidget* parent)
{
    CQuorPipingApp* app = QuorApp();
    if (!app)
        return false;
    CCapacitySettingDlg dlg(parent);
    app->GetOuCapacity(&dlg.m_nOuCapacity);
    app->GetCapacityCorrect(&dlg.m_nCapacityCorrect);
    app->GetCorrectPresence(&dlg.m_nCorrectPresence);
    app->GetMaxCapacity(&dlg.m_nMaxCapacity);
    if (QuorRunModal(&dlg) != QDialog::Accepted)
        return false;
    app->SetOuCapacity(dlg.m_nOuCapacity);
    app->SetCapacityCorrect(dlg.m_nCapacityCorrect);
    app->SetCorrectPresence(dlg.m_nCorrectPresence);
    app->SetMaxCapacity(dlg.m_nMaxCapacity);
    return true;
}

bool RunPipeSizeSelection(QWidget* parent)
{
    CQuorPipingApp* app = QuorApp();
    if (!app)
        return false;
    using Get = int (CQuorPipingApp::*)(int*) const;
    using Set = int (CQuorPipingApp::*)(int);
    // Pairs each getter with its setter; entry i belongs to m_nValue[i] of the dialog. The order
    // must match kFirsts in OptionPipeSize.cpp: entry 5, the Q3Hi pair, goes with the controls
    // 1265 and 1266.
    const std::pair<Get, Set> settings[8] = {
        {&CQuorPipingApp::GetPipeSizeSelect1, &CQuorPipingApp::SetPipeSizeSelect1},
        {&CQuorPipingApp::GetPipeSizeSelect2, &CQuorPipingApp::SetPipeSizeSelect2},
        {&CQuorPipingApp::GetPipeSizeSelect3, &CQuorPipingApp::SetPipeSizeSelect3},
        {&CQuorPipingApp::GetPipeSizeSelect4, &CQuorPipingApp::SetPipeSizeSelect4},
        {&CQuorPipingApp::GetPipeSizeSelect5, &CQuorPipingApp::SetPipeSizeSelect5},
        {&CQuorPipingApp::GetPipeSizeQ3Hi, &CQuorPipingApp::SetPipeSizeQ3Hi},
        {&CQuorPipingApp::GetPipeSizeQ3Lo, &CQuorPipingApp::SetPipeSizeQ3Lo},
        {&CQuorPipingApp::GetPipeSizeQ3Hi2, &CQuorPipingApp::SetPipeSizeQ3Hi2},
    };
    COptionPipeSize dlg(parent);
    for (int i = 0; i < 8; ++i)
        (app->*settings[i].first)(&dlg.m_nValue[i]);
    if (QuorRunModal(&dlg) != QDialog::Accepted)
        return false;
    for (int i = 0; i < 8; ++i)
        (app->*settings[i].second)(dlg.m_nValue[i]);
    return true;
}

bool RunPdfOutputOption(QWidget* parent)
{
    CQuorPipingApp* app = QuorApp();
    if (!app)
        return false;
    // The dialog sets its check boxes from these members when it is shown, so they have to be
    // filled before QuorRunModal.
    COptionPDFOutDlg dlg(parent);
    app->GetPdfContNo(&dlg.m_nContNo);
    app->GetPdfCustomer(&dlg.m_nCustomer);
    app->GetPdfPrepared(&dlg.m_nPrepared);
    app->GetPdfLogoMark(&dlg.m_nLogoMark);
    if (QuorRunModal(&dlg) != QDialog::Accepted)
        return false;
    app->SetPdfContNo(dlg.m_nContNo);
    app->SetPdfCustomer(dlg.m_nCustomer);
    app->SetPdfPrepared(dlg.m_nPrepared);
    app->SetPdfLogoMark(dlg.m_nLogoMark);
    return true;
}

bool RunProposalOption(QWidget* parent)
{
    CQuorPipingApp* app = QuorApp();
    if (!app)
        return false;
    COptionProposal dlg(parent);
    dlg.m_nProductFeature = 0;
    // The class starts these four at 0, so without this line a missing setting would show its
    // content unchecked. The defaults must come before the getters, which overwrite them where a
    // setting exists.
    dlg.m_nCatalog = dlg.m_nSpec = dlg.m_nExternal = dlg.m_nElectrical = 1;
    app->GetProductFeature(&dlg.m_nProductFeature);
    app->GetPropOutCatalog(&dlg.m_nCatalog);
    app->GetPropOutSpec(&dlg.m_nSpec);
    app->GetPropOutEx(&dlg.m_nExternal);
    app->GetPropOutEl(&dlg.m_nElectrical);
    if (QuorRunModal(&dlg) != QDialog::Accepted)
        return false;
    app->SetProductFeature(dlg.m_nProductFeature);
    app->SetPropOutCatalog(dlg.m_nCatalog);
    app->SetPropOutSpec(dlg.m_nSpec);
    app->SetPropOutEx(dlg.m_nExternal);
    app->SetPropOutEl(dlg.m_nElectrical);
    return true;
}

bool RunUserSetting(QWidget* parent)
{
    // The dialog reads the settings in its constructor and writes them in accept(), so there is
    // nothing to copy here.
    COptionOptionDlg dlg(parent);
    return QuorRunModal(&dlg) == QDialog::Accepted;
}

void RunAbout(QWidget* parent)
{
    CAboutDlg dlg(parent);
    QuorRunModal(&dlg);
}
