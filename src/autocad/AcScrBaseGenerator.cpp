#include "autocad/AcScrBaseGenerator.h"

#include <algorithm>
#include <QDir>
#include "app/QuorPipingApp.h"
#include "autocad/AcScrGenerator.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/QuorPaths.h"
#include "framework/TextCodec.h"

AcScrBaseGenerator::~AcScrBaseGenerator() = default;

void AcScrBaseGenerator::Init()
{
    m_formatter = std::make_unique<CAcScrCommandFormatter>();
    const QString program = QuorPaths::ProgramDir();
    m_blockFolder = CAcScrGenerator::IsUsableProgramFolder(program)
                        ? QDir::toNativeSeparators(program + QStringLiteral("/dwg"))
                        : QString();
}

QString AcScrBaseGenerator::GetScriptPath()
{
    return CAcScrGenerator::GetScriptPath();
}

bool AcScrBaseGenerator::GetBlockPath(const QString& name, QString* out) const
{
    out->clear();
    if (m_blockFolder.isEmpty())
        return false;
    *out = m_blockFolder + QDir::separator() + name + QStringLiteral(".dwg");
    return true;
}

double AcScrBaseGenerator::GetTextWidth(const QString& text, double w)
{
    return double(CAcScrCommandFormatter::OneLine(text).toUcs4().size()) * w;
}

void AcScrBaseGenerator::AppendCommand(const QString& line)
{
    if (!line.isEmpty())
        m_lines.append(line);
}

void AcScrBaseGenerator::AddInsert(double x, double y, const QString& blockName)
{
    if (!CAcScrCommandFormatter::IsSafeBlockName(blockName))
        return;
    QString path, s;
    GetBlockPath(blockName, &path);
    m_formatter->FormatInsert(s, x, y, path);
    AppendCommand(s);
}

void AcScrBaseGenerator::AddLine(double x1, double y1, double x2, double y2)
{
    QString s;
    m_formatter->FormatLine(s, x1, y1, x2, y2);
    AppendCommand(s);
}

void AcScrBaseGenerator::AddRectangle(double x1, double y1, double x2, double y2)
{
    QString s;
    m_formatter->FormatRectangle(s, x1, y1, x2, y2);
    AppendCommand(s);
}

void AcScrBaseGenerator::AddLinetype(int linetype)
{
    QString s;
    m_formatter->FormatLinetype(s, linetype);
    AppendCommand(s);
}

void AcScrBaseGenerator::AddColor(int color)
{
    QString s;
    m_formatter->FormatColor(s, color);
    AppendCommand(s);
}

void AcScrBaseGenerator::AddStyle(int styleBit, double factor, int obliquing)
{
    QString s;
    m_formatter->FormatStyle(s, styleBit, factor, obliquing);
    AppendCommand(s);
}

void AcScrBaseGenerator::AddText(double x, double y, double height, const QString& text)
{
    const qsizetype n = CTextCodec::Current().ByteLength(CAcScrCommandFormatter::OneLine(text));
    if (n == 0)
        return;
    QString s;
    m_formatter->FormatText(s, x, y, x + double(n) * height * m_widthFactor, y, height, text);
    AppendCommand(s);
}

void AcScrBaseGenerator::AddTextBetween(double x1, double y1, double x2, double y2, double height, const QString& text)
{
    QString s;
    m_formatter->FormatText(s, x1, y1, x2, y2, height, text);
    AppendCommand(s);
}

void AcScrBaseGenerator::AddHeader()
{
    AppendCommand(m_version == 1 ? QStringLiteral("Vorda.dwg") : QStringLiteral(";orda.dwg"));
    AppendCommand(QStringLiteral("_osnap _off"));
    AddInsert(100, 100, QStringLiteral("E-JNT3"));
    QString s;
    m_formatter->FormatLtScale(s, 10);
    AppendCommand(s);
    m_formatter->FormatEraseAll(s);
    AppendCommand(s);
    m_formatter->FormatLimits(s, 0, 0, 420, 297);
    AppendCommand(s);
    m_formatter->FormatZoomAll(s);
    AppendCommand(s);
    AddStyle(kStyleRomans, 1.0, 0);
    AddColor(5);
    AddLinetype(kLinetypeContinuous);
}

void AcScrBaseGenerator::AddTitleFrame()
{
    m_extentBottom -= 20;
    m_extentRight += 20;
    if (m_extentRight > 420 || m_extentBottom < 20) {
        const double sx = std::min(1.0, 390.0 / (m_extentRight - 30));
        const double sy = std::min(1.0, 229.0 / (250 - m_extentBottom));
        AppendCommand(QStringLiteral("_ZOOM _A"));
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
    const CTextCodec& codec = CTextCodec::Current();
    AddStyle(kStyleYourfont, 0.7, 0);
    AddLinetype(kLinetypeContinuous);
    AddColor(5);
    m_widthFactor = 0.7;
    auto name = [&](const QString& text, double y) {
        if (text.isEmpty())
            return;
        if (codec.ByteLength(text) < 30)
            AddText(16, y, 4.0, text);
        else
            AddTextBetween(16, y, 132, y, 4.0, text);
    };
    name(name1, name2.isEmpty() ? 281 : 283.5);
    name(name2, name1.isEmpty() ? 281 : 278.5);
    m_widthFactor = 0.6;
    AddText(85.5, 270.5, 4.0, contract);
    AddStyle(kStyleRomans, 1.0, 0);
    AddTextBetween(122.5, 270.5, 132.5, 270.5, 4.0, QStringLiteral("1/1"));
    m_widthFactor = 2.0 / 3.0;
    AddText(332, 13, 3.0,
            QStringLiteral("PREPARED ON ") + date.left(4) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/')
                + date.right(2));
    AddLinetype(kLinetypeContinuous);
    AddColor(1);
    AddRectangle(324, 11.5, 401, 17.5);
    AddLinetype(kLinetypeContinuous);
    AddColor(5);
    AddStyle(kStyleYourfont, 1.0, 0);
    m_widthFactor = 0.75;
    if (!intro2.isEmpty())
        AddTextBetween(324, 18, 400, 18, 4.0, intro2);
    if (!intro1.isEmpty())
        AddTextBetween(324, 23, 400, 23, 4.0, intro1);
    AddStyle(kStyleRomans, 1.0, 0);
    AddInsert(14.5, 288, QStringLiteral("TITLE_H0"));
    AppendCommand(QStringLiteral("_redraw"));
}
