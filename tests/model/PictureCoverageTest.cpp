// Every picture the drawing asks for exists, at its size and at twice its
// size: each item kind through every view, every model of the reference
// catalogue through the look-ups the devices draw with, and the fixed
// pictures (joint pipes, legends, system icons, dialog pictures).
#include "ReferenceCatalogue.h"

#include <map>
#include <set>
#include <QImage>
#include "catalogue/DeviceSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/OutDoorSpec.h"
#include "model/OutdoorAttribute.h"
#include "catalogue/ItemKind.h"
#include "services/GraphicsContext.h"

namespace {

QSize SizeOf(int id) { return QImage(BitmapResourcePath(id)).size(); }

// The picture exists, and its high-density twin is exactly twice as large.
::testing::AssertionResult HasPicture(int id)
{
    if (!CGraphicsContext::HasBitmap(id))
        return ::testing::AssertionFailure() << "no picture " << id;
    const QSize one = SizeOf(id);
    const QSize two = QImage(QStringLiteral(":/bitmaps/%1@2x.png").arg(id)).size();
    if (two != one * 2)
        return ::testing::AssertionFailure() << "picture " << id << "@2x is " << two.width() << "x" << two.height();
    return ::testing::AssertionSuccess();
}

bool IsOutdoorKind(int kind) { return kind == 1 || kind == 42 || kind == 43 || ItemKindToKey(kind).startsWith(QLatin1String("ITEM_ODU")); }

bool Draggable(int k)
{
    return (k >= 7 && k <= 39) || k == 44 || (k >= 48 && k <= 54) || (k >= 74 && k <= 79) || (k >= 81 && k <= 84)
        || (k >= 88 && k <= 93) || k == 105 || k == 115 || k == 116 || k == 118 || k == 119 || k == 129 || k == 130
        || k == 145 || (k >= 190 && k <= 192) || (k >= 217 && k <= 219);
}

} // namespace

TEST(PictureCoverage, EveryKindHasThePicturesOfItsViews)
{
    for (int kind = 0; kind <= 255; ++kind) {
        for (int view : {kViewDiagram, kViewDiagram2, kViewCursorNo, kViewCursorDrop, kViewControl}) {
            const int id = GetItemBitmapId(kind, view);
            if (id != -1) {
                EXPECT_TRUE(HasPicture(id)) << "kind " << kind << " view " << view;
            }
        }
        // Where the lookup gives a picture is fixed; none may be missing.
        const bool diagram = kind >= 1 && kind != 45 && kind != 117;
        EXPECT_EQ(GetItemBitmapId(kind, kViewDiagram) != -1, diagram) << "kind " << kind;
        EXPECT_EQ(GetItemBitmapId(kind, kViewCursorNo) != -1, Draggable(kind)) << "kind " << kind;
        EXPECT_EQ(GetItemBitmapId(kind, kViewCursorDrop) != -1, Draggable(kind)) << "kind " << kind;
        if (!diagram)
            continue;
        const QSize size = SizeOf(GetItemBitmapId(kind, kViewDiagram));
        // An outdoor picture fills the root's rectangle; every other one a
        // palette button and a device rectangle.
        EXPECT_EQ(size, IsOutdoorKind(kind) ? QSize(144, 70) : QSize(72, 16)) << "kind " << kind;
        if (Draggable(kind)) {
            EXPECT_EQ(SizeOf(GetItemBitmapId(kind, kViewCursorNo)), QSize(32, 32)) << "kind " << kind;
            EXPECT_EQ(SizeOf(GetItemBitmapId(kind, kViewCursorDrop)), QSize(32, 32)) << "kind " << kind;
        }
    }
    // The branch controllers draw their second picture over their 110-unit rectangle.
    for (int kind : {24, 25, 26, 89, 129})
        EXPECT_EQ(SizeOf(GetItemBitmapId(kind, kViewDiagram2)), QSize(110, 16)) << "kind " << kind;
    // Distinct symbols where the kinds differ in what they are.
    // Their glyphs alone (the left 16x16 square, what a cursor shows) differ too.
    const auto same = [](int a, int b) {
        const QImage pa(BitmapResourcePath(GetItemBitmapId(a, 0))), pb(BitmapResourcePath(GetItemBitmapId(b, 0)));
        return pa == pb || pa.copy(0, 0, 16, 16) == pb.copy(0, 0, 16, 16);
    };
    const int distinct[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 44, 48, 49, 50, 51,
                            52, 53, 54, 77, 78, 81, 88, 89, 90, 91, 104, 129, 145, 217};
    for (int a : distinct)
        for (int b : distinct)
            if (a < b) {
                EXPECT_FALSE(same(a, b)) << "kinds " << a << " and " << b << " look alike";
            }
}

TEST(PictureCoverage, FixedPicturesExist)
{
    for (int id : {185, 247})
        EXPECT_TRUE(HasPicture(id));
    for (int id : {165, 166, 167, 244, 245, 246, 343, 344, 345, 346, 347, 348})
        EXPECT_TRUE(HasPicture(id)) << "legend " << id;
    for (int id : {159, 156, 275, 158, 157, 304, 303, 300, 299, 302, 301, 382, 440, 461, 462, 463, 505}) {
        EXPECT_TRUE(HasPicture(id)) << "system icon " << id;
        EXPECT_EQ(SizeOf(id), QSize(90, 67)) << "system icon " << id;
    }
    for (int id : {155, 160, 239, 276, 277, 297, 298, 327, 330, 332, 333, 334, 335, 336, 337, 338, 339, 340, 341, 342,
                   362, 363, 364, 368, 369, 598, 599, 600}) {
        EXPECT_TRUE(HasPicture(id)) << "dialog picture " << id;
        EXPECT_EQ(SizeOf(id), SizeOf(155)) << "dialog picture " << id;
    }
    for (int id : {388, 389, 443, 183, 240})
        EXPECT_TRUE(HasPicture(id)) << id;
    EXPECT_FALSE(CGraphicsContext::HasBitmap(-1));
    EXPECT_FALSE(CGraphicsContext::HasBitmap(999999));
}

class PictureCoverageOfCatalogue : public ReferenceCatalogueTest {};

TEST_F(PictureCoverageOfCatalogue, EveryModelHasThePictureItIsDrawnWith)
{
    CDeviceSpecCatalogue* c = GetAppDeviceSpecCatalogue();
    ASSERT_NE(c, nullptr);
    int models = 0;
    for (int refrigerant : {3, 0})
        for (int hz : {50, 60}) {
            const auto* list = c->GetList(refrigerant, hz);
            if (!list)
                continue;
            for (const auto& record : *list) {
                ++models;
                const QString model = record->GetModelName();
                // A device takes its kind from the record's unit type (SetModel);
                // indoor units outside the packaged series from its item key.
                const int byName = ItemTypeNameToKind(record->GetTypeName());
                const int byKey = record->GetItemKind();
                EXPECT_TRUE(byName != -1 || byKey != -1) << qPrintable(model) << " has no kind";
                for (int kind : {byName, byKey}) {
                    if (kind == -1)
                        continue;
                    EXPECT_TRUE(HasPicture(LookupItemBitmapId(kind, kViewDiagram))) << qPrintable(model);
                    if (record->GetSpecKind() == kSpecDvParent || record->GetSpecKind() == kSpecDvSlave) {
                        EXPECT_TRUE(HasPicture(LookupItemBitmapId(kind, kViewDiagram2))) << qPrintable(model);
                    }
                }
            }
        }
    EXPECT_GT(models, 500);

    CGeneralSpecCatalogue* general = s_app->GetGeneralSpecCatalogue();
    ASSERT_NE(general, nullptr);
    std::vector<const CGeneralSpec*> control;
    for (int i = 0; i < general->GetRemoteControllerCount(); ++i)
        control.push_back(general->GetRemoteController(i));
    for (int i = 0; i < general->GetSystemControllerCount(); ++i)
        control.push_back(general->GetSystemController(i));
    for (int i = 0; i < general->GetAerwynCount(); ++i)
        control.push_back(general->GetAerwyn(i));
    for (int i = 0; i < general->GetPiAiDidoCount(); ++i)
        control.push_back(general->GetPiAiDido(i));
    EXPECT_FALSE(control.empty());
    for (const CGeneralSpec* g : control) {
        if (g->GetItemKind() == 117)
            continue; // the one control kind without pictures
        EXPECT_NE(g->GetDiagramBitmapId(), -1) << qPrintable(g->GetModelName());
        for (int id : {g->GetDiagramBitmapId(), g->GetBitmapId5(), g->GetBitmapId2(), g->GetBitmapId3()})
            if (id != -1) {
                EXPECT_TRUE(HasPicture(id)) << qPrintable(g->GetModelName());
            }
    }
}

namespace {
// Records where devices put their pictures; draws nothing.
class PictureRecorder : public CGraphicsContext {
public:
    PictureRecorder() : CGraphicsContext(nullptr) {}
    std::vector<std::pair<CPoint, int>> drawn;
    void DrawBitmap(CPoint topLeft, int id) override { drawn.emplace_back(topLeft, id); }
};

QString SystemTypeOfSeries(const QString& series)
{
    if (series.isEmpty())
        return QStringLiteral("K");
    if (series == QLatin1String("VMK") || series == QLatin1String("VMQ"))
        return QStringLiteral("DOA");
    return series;
}

// Each list of the catalogue (refrigerant codes 3 and 0, 50 and 60 Hz), made
// the active one while `visit` sees it; the catalogue's own choice comes back after.
template <typename Visit>
void ForEachList(CDeviceSpecCatalogue* c, Visit visit)
{
    const int refrigerant = c->GetRefrigerant(), frequency = c->GetFrequency();
    for (int r : {3, 0})
        for (int hz : {50, 60}) {
            c->SetRefrigerant(r);
            c->SetFrequency(hz);
            if (const auto* list = c->GetActiveList())
                visit(*list);
        }
    c->SetRefrigerant(refrigerant);
    c->SetFrequency(frequency);
}

// Each outdoor record of every list, as ForEachList sees them.
template <typename Visit>
void ForEachOutdoorRecord(CDeviceSpecCatalogue* c, Visit visit)
{
    ForEachList(c, [&](const auto& list) {
        for (const auto* record : list)
            if (record->GetSpecKind() == kSpecOutdoor)
                visit(static_cast<const COutDoorSpec*>(record));
    });
}
} // namespace

// Every model of each catalogue list made into its device, in a system of its
// series, and drawn: the device puts a picture that exists at its corner.
TEST_F(PictureCoverageOfCatalogue, EveryModelDrawsAPictureAsItsDevice)
{
    CDeviceSpecCatalogue* c = GetAppDeviceSpecCatalogue();
    ASSERT_NE(c, nullptr);
    int drawnModels = 0;
    ForEachList(c, [&](const auto& list) {
        std::map<QString, CSystem*> systems;
        for (const auto& record : list) {
            const QString type = SystemTypeOfSeries(record->GetSeries());
            CSystem*& s = systems[type];
            if (!s)
                s = AddSystem(qPrintable(type));
            ASSERT_NE(s, nullptr) << qPrintable(type);
            const QString model = record->GetModelName();
            std::unique_ptr<CDevice> owned;
            CDevice* d = nullptr;
            const int spec = record->GetSpecKind();
            if (spec == kSpecOutdoor) {
                d = s->GetRoot();
                d->SetModel(model);
            } else {
                int kind = ItemTypeNameToKind(record->GetTypeName());
                if (kind < 0)
                    kind = record->GetItemKind();
                owned.reset(CreateDevice(s, spec == kSpecIndoor ? nullptr : s->GetRoot(), kind, CRect(300, 100, 372, 116), model));
                if (!owned)
                    continue; // a record of a kind no device is made of (packaged units)
                owned->SetModel(model);
                d = owned.get();
            }
            PictureRecorder gc;
            if (auto* p = dynamic_cast<CParentDevice*>(d))
                p->DrawSelf(gc);
            else
                d->Draw(gc);
            bool atCorner = false;
            for (const auto& [where, id] : gc.drawn)
                atCorner = atCorner || (where == d->Rect().TopLeft() && CGraphicsContext::HasBitmap(id));
            EXPECT_TRUE(atCorner) << qPrintable(model) << " in a " << qPrintable(type) << " system draws no picture";
            ++drawnModels;
        }
    });
    EXPECT_GT(drawnModels, 500);
}

// A unit's connection-pipe text names the pipes of its modules: a single unit
// names no second pipe (it was drawn as two modules with "0.0 / 0.0"), a
// unit of two modules no second line of a third and fourth module.
TEST_F(PictureCoverageOfCatalogue, EveryOutdoorModelNamesOnlyThePipesOfItsModules)
{
    CDeviceSpecCatalogue* c = GetAppDeviceSpecCatalogue();
    ASSERT_NE(c, nullptr);
    int singles = 0, pairs = 0;
    ForEachList(c, [&](const auto& list) {
        std::map<QString, CSystem*> systems;
        for (const auto& record : list) {
            // A packaged set's pipes are its refrigerant circuits.
            if (record->GetSpecKind() != kSpecOutdoor || record->GetSeries() == QLatin1String("LH")
                || record->GetSeries() == QLatin1String("LF"))
                continue;
            const auto* spec = static_cast<const COutDoorSpec*>(record);
            const QString type = SystemTypeOfSeries(record->GetSeries());
            CSystem*& s = systems[type];
            if (!s)
                s = AddSystem(qPrintable(type));
            ASSERT_NE(s, nullptr) << qPrintable(type);
            const QString model = record->GetModelName();
            s->GetRoot()->SetModel(model);
            QString text;
            static_cast<COutDoorAttribute*>(s->GetRoot()->GetAttribute())->GetPipeLengthText(text);
            if (spec->m_value39 <= 1) {
                EXPECT_FALSE(text.contains(QLatin1String(" : "))) << qPrintable(model) << ": " << qPrintable(text);
                ++singles;
            } else if (spec->m_value39 == 2) {
                EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << qPrintable(model) << ": " << qPrintable(text);
                ++pairs;
            }
        }
    });
    EXPECT_GT(singles, 100);
    EXPECT_GT(pairs, 30);
}

// A packaged single-split unit (TU, GUHU) holds one indoor unit, or one on each
// branch of the largest distribution pipe it takes: its "Max quantity of Indoor
// Unit" promises no more (a unit taking no distribution pipe said 4).
TEST_F(PictureCoverageOfCatalogue, PackagedUnitsPromiseNoMoreIndoorUnitsThanTheirPipesTake)
{
    CDeviceSpecCatalogue* c = GetAppDeviceSpecCatalogue();
    ASSERT_NE(c, nullptr);
    int checked = 0;
    ForEachOutdoorRecord(c, [&](const COutDoorSpec* spec) {
        if (spec->GetSeries() != QLatin1String("TU") && spec->GetSeries() != QLatin1String("GUHU"))
            return;
        EXPECT_LE(spec->m_maxIndoorCount, std::max(1, spec->m_maxDistributionBranches))
            << qPrintable(spec->GetModelName());
        EXPECT_GE(spec->m_maxIndoorCount, 1) << qPrintable(spec->GetModelName());
        ++checked;
    });
    EXPECT_GT(checked, 20);
}

// The outdoor dialog shows unit type OD6 with its own picture; the units of
// that type are single units, so it is the one-module picture (it showed two).
TEST_F(PictureCoverageOfCatalogue, TheDialogPictureOfUnitTypeOd6DrawsOneModule)
{
    CDeviceSpecCatalogue* c = GetAppDeviceSpecCatalogue();
    ASSERT_NE(c, nullptr);
    int units = 0;
    ForEachOutdoorRecord(c, [&](const COutDoorSpec* spec) {
        if (spec->GetTypeName() == QLatin1String("OD6")) {
            EXPECT_LE(spec->m_value39, 1) << qPrintable(spec->GetModelName());
            ++units;
        }
    });
    EXPECT_GT(units, 0);
    EXPECT_EQ(QImage(BitmapResourcePath(277)), QImage(BitmapResourcePath(155)));
}

namespace {
// How much of the picture's inked height the given column covers.
double InkShare(const QImage& image, int x, int top, int bottom)
{
    int inked = 0;
    for (int y = top; y <= bottom; ++y)
        inked += qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return double(inked) / double(bottom - top + 1);
}
} // namespace

// The toolbox and the arrangement sheet show a control model's picture, a
// box around its glyph: closed on the right as on the left, at both sizes.
TEST_F(PictureCoverageOfCatalogue, EveryControlPictureIsAWholeBox)
{
    CGeneralSpecCatalogue* general = s_app->GetGeneralSpecCatalogue();
    ASSERT_NE(general, nullptr);
    std::set<int> ids;
    auto add = [&ids](const CGeneralSpec* g) {
        for (int id : {g->GetBitmapId(), g->GetAlternateBitmapId()})
            if (id > 0 && CGraphicsContext::HasBitmap(id))
                ids.insert(id);
    };
    for (int i = 0; i < general->GetRemoteControllerCount(); ++i)
        add(general->GetRemoteController(i));
    for (int i = 0; i < general->GetSystemControllerCount(); ++i)
        add(general->GetSystemController(i));
    for (int i = 0; i < general->GetAerwynCount(); ++i)
        add(general->GetAerwyn(i));
    for (int i = 0; i < general->GetPiAiDidoCount(); ++i)
        add(general->GetPiAiDido(i));
    ASSERT_FALSE(ids.empty());
    for (int id : ids) {
        for (const QString& path : {BitmapResourcePath(id), QStringLiteral(":/bitmaps/%1@2x.png").arg(id)}) {
            SCOPED_TRACE(path.toStdString());
            const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull());
            // The box: the outermost columns that hold ink.
            int left = image.width(), right = -1, top = image.height(), bottom = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 128) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            ASSERT_GE(right, left);
            // A border line a unit wide, drawn soft at its ends, fills one of
            // the outermost columns a unit wide on each side.
            const int unit = std::max(1, image.width() / 32);
            double leftShare = 0, rightShare = 0;
            for (int k = 0; k <= unit; ++k) {
                leftShare = std::max(leftShare, InkShare(image, left + k, top, bottom));
                rightShare = std::max(rightShare, InkShare(image, right - k, top, bottom));
            }
            EXPECT_GT(leftShare, 0.75);
            EXPECT_GT(rightShare, 0.75);
            // As far from the right edge as from the left.
            EXPECT_NEAR(image.width() - 1 - right, left, image.width() / 16);
        }
    }
}
