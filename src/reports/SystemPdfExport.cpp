#include "reports/SystemPdfExport.h"

#include <algorithm>
#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include "app/FileNameRequest.h"
#include "app/QuorPipingApp.h"
#include "app/SharedTables.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/QuorPaths.h"
#include "framework/UiHooks.h"
#include "reports/ExportFile.h"
#include "reports/PdfPage.h"
#include "reports/SystemExport.h"
#include "systems/System.h"

namespace {

constexpr int kRowGap = 5;

int Setting(int (CQuorPipingApp::*get)(int*) const)
{
    int v = 0;
    if (CQuorPipingApp* app = QuorApp())
        (app->*get)(&v);
    return v;
}

QFont HeaderFont()
{
    const int index = QuorApp() ? QuorApp()->LanguageIndex : 0;
    const UiLanguageInfo& lang = UiLanguage[index >= 0 && index < kUiLanguageCount ? index : 0];
    QFont font(QString::fromLatin1(lang.fontFace));
    font.setPixelSize(std::max(1, lang.fontHeight - 1));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QString ShortDate(const QString& stored)
{
    const QDate date = QDate::fromString(stored, QStringLiteral("yyyyMMdd"));
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : stored;
}

const CProjectProperty* PropertyOf(CSystem& system)
{
    CProject* project = system.GetProject();
    return project ? project->GetProjectProperty() : nullptr;
}

} // namespace

QStringList CSystemPdfExport::BreakIntoLines(const QString& text, int width, const QFontMetrics& metrics)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString next = line + text.mid(i, len);
        if (!line.isEmpty() && metrics.horizontalAdvance(next) > width) {
            lines.append(line);
            line.clear();
            continue;
        }
        line = next;
        i += len;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QImage CSystemPdfExport::HeaderBox(CSystem& system)
{
    return HeaderBox(PropertyOf(system));
}

QImage CSystemPdfExport::HeaderBox(const CProjectProperty* prop)
{
    const bool contract = Setting(&CQuorPipingApp::GetPdfContNo) != 0;
    const bool customer = Setting(&CQuorPipingApp::GetPdfCustomer) != 0;
    const bool prepared = Setting(&CQuorPipingApp::GetPdfPrepared) != 0;
    if (!contract && !customer && !prepared)
        return {};
    QImage box(kBoxWidth, kBoxWidth, QImage::Format_RGB888);
    box.fill(Qt::white);
    QPainter painter(&box);
    painter.setPen(QPen(Qt::black, 1));
    const QFont font = HeaderFont();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int valueWidth = kBoxWidth - kLabelWidth;
    int top = 0;
    auto row = [&](const QString& label, const QString& value, bool byHand) {
        const QRect labelRect(0, top, kLabelWidth, kBoxWidth - top);
        const QRect valueRect(kLabelWidth, top, valueWidth, kBoxWidth - top);
        QRect labelDrawn, valueDrawn;
        painter.drawText(labelRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label, &labelDrawn);
        const QRect wrapped = metrics.boundingRect(valueRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, value);
        int valueHeight = 0;
        if (byHand && wrapped.width() > valueWidth) {
            for (const QString& line : BreakIntoLines(value, valueWidth, metrics)) {
                painter.drawText(QRect(kLabelWidth, top + valueHeight, valueWidth, metrics.height()),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
                valueHeight += metrics.height();
            }
        } else {
            painter.drawText(valueRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, value, &valueDrawn);
            valueHeight = value.isEmpty() ? metrics.height() : valueDrawn.height();
        }
        const int height = std::max(labelDrawn.height(), valueHeight);
        painter.drawLine(0, top + height, kBoxWidth, top + height);
        top += height + kRowGap;
    };
    if (contract)
        row(QStringLiteral("No:"), prop ? prop->m_contractNo : QString(), false);
    if (customer)
        row(QStringLiteral("Project:"), prop ? prop->m_customerName1 : QString(), true);
    if (prepared)
        row(QStringLiteral("Date:"), ShortDate(prop ? prop->m_date : QString()), false);
    painter.end();
    return box.copy(0, 0, kBoxWidth, std::min(top, kBoxWidth));
}

bool CSystemPdfExport::Compose(CSystem& system, CPdfPage& page)
{
    // The page shows what the system draws and its boxes, whatever the size
    // of a window showing it: a view's empty part would only shrink it.
    const CSystemExport::DrawnLayout layout = CSystemExport::MeasureDrawn(system);
    if (layout.picture.isEmpty())
        return false;
    const CRect rect(0, 0, layout.picture.width(), layout.picture.height());
    page.SetLandscape(CPdfPage::SuitsLandscape(layout.picture));
    const int left = page.LeftEdge(), top = page.TopEdge();
    const int right = page.PageWidth() - page.RightMargin();
    const int bottom = page.PageHeight() - page.BottomMargin();
    int logoHeight = 0;
    const bool logo = Setting(&CQuorPipingApp::GetPdfLogoMark) != 0;
    if (logo) {
        const QImage picture(QuorPaths::ProgramDir() + QStringLiteral("/corp_logo.bmp"));
        page.PlacePicture(picture, left, top, QStringLiteral("100%"), QStringLiteral("100%"));
        logoHeight = picture.height() * CPdfPage::kTwipsPerPixel;
    }
    const QImage box = HeaderBox(system);
    int boxHeight = 0;
    if (!box.isNull()) {
        page.PlacePicture(box, right - kBoxWidth * CPdfPage::kTwipsPerPixel, top, QStringLiteral("100%"),
                          QStringLiteral("100%"));
        boxHeight = box.height() * CPdfPage::kTwipsPerPixel;
    }
    const bool framed = logo || !box.isNull();
    int y = top + logoHeight;
    if (framed) {
        y = std::max(top + logoHeight, top + boxHeight);
        page.DrawLine(left, y + 400, right, y + 400);
        y += 800;
    }
    // The diagram is drawn into the page, not placed as a bitmap: its lines
    // stay sharp at any scale and its texts can be searched.
    const QString text = QString::asprintf("%d%%", CPdfPage::FillingScale(layout.picture, right - left, bottom - y));
    CSystem* drawn = &system;
    page.PlaceDrawing(
        layout.picture,
        [drawn, rect, layout](QPainter& painter) {
            painter.fillRect(QRect(0, 0, rect.Width(), rect.Height()), Qt::white);
            CSystemExport::DrawDrawn(*drawn, painter, layout);
        },
        left, y, text, text);
    if (framed)
        page.DrawLine(left, bottom, right, bottom);
    return true;
}

void CSystemPdfExport::Export(CSystem& system)
{
    CSystemExport::CheckAndShow(system);
    CPdfPage page;
    if (!Compose(system, page)) {
        QuorMessageBoxId(kMsgPdfFailed, kMbOk | kMbIconError);
        return;
    }
    QString folder;
    if (CQuorPipingApp* app = QuorApp())
        app->GetImageLastPath(&folder);
    const QString path = export_file::AskSaveFile(export_file::PdfFilters(), QStringLiteral("pdf"), folder,
                                                  kOfnHideReadOnly | kOfnOverwritePrompt);
    if (path.isEmpty())
        return;
    if (export_file::ExtensionOf(path).compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
        QuorMessageBoxId(CSystemExport::kMsgFormatNotSupported, kMbOk | kMbIconError);
        return;
    }
    if (!page.WritePdf(path)) {
        QuorMessageBoxId(kMsgPdfFailed, kMbOk | kMbIconError);
        return;
    }
    if (CQuorPipingApp* app = QuorApp())
        app->SetImageLastPath(export_file::FolderOf(path));
}
