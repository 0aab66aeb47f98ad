/*
 * Opens a stand-alone script sheet and finishes it with the title frame. The drawing code between
 * AddHeader and AddTitleFrame has to leave the sheet's real edges in m_extentRight and
 * m_extentBottom, because the frame decides from these two alone whether to shrink the sheet.
 * AddTitleFrame belongs after the drawing: content added later would miss the scaling, and a
 * second call would widen the extents by another margin.
 */
#include "autocad/AcScrBaseGenerator.h"

#include <algorithm>
#include <QDir>
#include "services/QuorPipingApp.h"
#include "autocad/AcScrGenerator.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/QuorPaths.h"
#include "framework/TextCodec.h"

AcScrBaseGenerator::AcScrBaseGenerator()
{
    widthFactor = 1.0;
}

AcScrBaseGenerator::~AcScrBaseGenerator() = default;

void AcScrBaseGenerator::Init()
{
    formatter = std::make_unique<CAcScrCommandFormatter>();
}

double AcScrBaseGenerator::GetTextWidth(const QString& text, double w)
{
    // OneLine swaps characters one for one, so it does not change the count; UCS-4 makes a
    // surrogate pair count once.
    return double(CAcScrCommandFormatter::OneLine(text).toUcs4().size()) * w;
}

void AcScrBaseGenerator::AddHeader()
{
    AddSheetOpening(m_version);
    AddStyle(kStyleRomans, 1.0, 0);
    AddColor(5);
    AddLinetype(kLinetypeContinuous);
}

void AcScrBaseGenerator::AddTitleFrame()
{
    m_extentBottom -= 20;
    m_extentRight += 20;
    if (m_extentRight > 420 || m_extentBottom < 20) {
        // The scales fit the content into x 30 to 420 and y 21 to 250 and never enlarge it. A
        // right edge of 610 becomes 630 with the margin, so sx = 390 / 600 = 0.65.
        const double sx = std::min(1.0, 390.0 / (m_extentRight - 30));
        const double sy = std::min(1.0, 229.0 / (250 - m_extentBottom));
        AppendCommand(QStringLiteral("_ZOOM _A"));
        // Base point and insertion point are both 30,250, so the upper left corner stays put while
        // the rest shrinks towards it. The trailing blank ends the object selection.
        AppendCommand(QString::asprintf("_BLOCK tmp 30,250 _BOX 30,%f %f,250 ", m_extentBottom, m_extentRight));
        AppendCommand(QString::asprintf("_INSERT tmp 30,250 %f %f 0", sx, sy));
        AppendCommand(QStringLiteral("_ZOOM _A"));
    }
    const CProjectProperty* p = m_property;
    if (!p)
        if (CQuorProjectDoc* doc = GetActiveProjectDoc())
            p = doc->GetProjectProperty();
    QString name1, name2, contract, date, intro1, intro2;
    if (p) {
        name1 = p->GetCustomerName1();
        name2 = p->GetCustomerName2();
        contract = p->GetContractNumber();
        date = p->GetDate();
        intro1 = p->GetIntroducer1();
        intro2 = p->GetIntroducer2();
    }
    AddStyle(kStyleYourfont, 0.7, 0);
    AddLinetype(kLinetypeContinuous);
    AddColor(5);
    AddCustomerNames(name1, name2);
    widthFactor = 0.6;
    AddText(85.5, 270.5, 4.0, contract);
    AddStyle(kStyleRomans, 1.0, 0);
    AddTextBetween(122.5, 270.5, 132.5, 270.5, 4.0, QStringLiteral("1/1"));
    widthFactor = 2.0 / 3.0;
    // Expects YYYYMMDD and prints YYYY/MM/DD; an empty date leaves just the two slashes.
    AddText(332, 13, 3.0,
            QStringLiteral("PREPARED ON ") + date.left(4) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/')
                + date.right(2));
    AddLinetype(kLinetypeContinuous);
    AddColor(1);
    AddRectangle(324, 11.5, 401, 17.5);
    AddLinetype(kLinetypeContinuous);
    AddColor(5);
    AddStyle(kStyleYourfont, 1.0, 0);
    widthFactor = 0.75;
    if (!intro2.isEmpty())
        AddTextBetween(324, 18, 400, 18, 4.0, intro2);
    if (!intro1.isEmpty())
        AddTextBetween(324, 23, 400, 23, 4.0, intro1);
    AddStyle(kStyleRomans, 1.0, 0);
    AddInsert(14.5, 288, QStringLiteral("TITLE_H0"));
    AppendCommand(QStringLiteral("_redraw"));
}
