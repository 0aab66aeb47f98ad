#pragma once
#include <QTest>

#include "document/ProjectProperty.h"
#include "model/Device.h"
#include "support/ShellFixture.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/ToolBox.h"

// The shell with a system made as the diagram makes it: a new system of the
// series with its outdoor model, the frame shown, the palette of the series.
class DiagramShellTest : public ShellTest {
protected:
    CPipingViewWidget* View() const { return Frame()->PipingView(); }
    CSystem* NewSystem(const char* series, const char* outdoor, int refrigerant = CProjectProperty::kRefrigerantCurrent)
    {
        View()->GetHooks().openOutdoorDetail = [](CSystem*) { return 1; };
        m_doc->AddNewSystem(QString::fromLatin1(series), 1);
        Current()->SetSeriesConfirmed(1);
        Current()->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        m_doc->NotifyChanged();
        Frame()->resize(1000, 700);
        Frame()->show();
        QTest::qWait(10);
        View()->FitToolBox();
        View()->ToolBox()->ShowButtonsForType(QString::fromLatin1(series), refrigerant);
        return Current();
    }
    // The middle of a device's connect rectangle, in the viewport.
    QPoint At(CDevice* d) const
    {
        const CRect r = d->GetConnectRect();
        const CPoint o = View()->ScrollOffset();
        return QPoint((r.left + r.right) / 2 - o.x, (r.top + r.bottom) / 2 - o.y);
    }
};

// A route's project made in Europe, in the main window shown at the size the
// route tests measure it.
class EuropeRouteShellTest : public DiagramShellTest {
protected:
    void SetUp() override
    {
        DiagramShellTest::SetUp();
        SetUserSetting("Area", QStringLiteral("Europe"));
        Frame()->resize(1000, 700);
        Frame()->show();
    }
};
