/*
 * Pairs four tool windows of a main frame with fixed names: two are reached through its piping
 * view, two are looked up from the frame itself.
 */
#pragma once
// The main view's tool windows by the names the placement tests report.
#include <QList>
#include <QPair>
#include <QString>
#include "app/ui/MainFrame.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "views/ui/CheckBoxDlg.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/ToolBox.h"

// The list holds plain pointers and owns nothing, so use it while the windows live.
inline QList<QPair<QString, QWidget*>> MainViewTools(CMainFrame* frame)
{
    CPipingViewWidget* view = frame->PipingView();
    return {
        {QStringLiteral("palette"), view->ToolBox()},
        {QStringLiteral("check box panel"), view->CheckBoxPanel()},
        {QStringLiteral("indoor unit box"), CIndoorPlaceDlg::Of(frame)},
        {QStringLiteral("room box"), CIndoorRoomDlg::Of(frame)},
    };
}
