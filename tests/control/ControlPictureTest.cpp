// The pictures of the control items, loaded for the models of the reference
// catalogue: each kind's control picture (or diagram picture where the item
// asks for it), nothing for a model without one or one the catalogue lacks.
#include "model/ReferenceCatalogue.h"

#include <functional>
#include <QImage>
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "services/GraphicsContext.h"

namespace {

class ControlPictureTest : public ReferenceCatalogueTest {
protected:
    void SetUp() override
    {
        ReferenceCatalogueTest::SetUp();
        // The ventilation models below are 50 Hz records.
        GetGeneralSpecCatalogue()->SetFrequency(50);
    }
};

template <class T>
std::function<int(QImage*)> Loader(const char* model, int main = 0, bool alternate = false)
{
    return [=](QImage* picture) { // main and alternate serve the ventilation units only
        T item;
        item.m_strModel = QLatin1String(model);
        if constexpr (std::is_same_v<T, CAerwyn>) {
            item.m_nMain = main;
            return item.LoadPicture(picture, alternate);
        } else {
            return item.LoadPicture(picture);
        }
    };
}

} // namespace

TEST_F(ControlPictureTest, EachItemKindLoadsThePictureOfItsModel)
{
    // Ids by hand from the picture list: a control picture is 1700 + kind
    // for the kinds with their own, else the picture of the kind's group;
    // the diagram picture is 1000 + kind.
    const struct {
        const char* what;
        std::function<int(QImage*)> load;
        int id;
        QSize size;
    } cases[] = {
        {"system controller, kind 105", Loader<CSystemController>("DE-200"), 1605, {32, 32}},
        {"system controller, kind 219", Loader<CSystemController>("KAX-YG50ECA"), 1919, {32, 32}},
        {"remote controller, kind 35", Loader<CRemoteController>("KIR-E30MAA"), 1735, {32, 32}},
        {"remote controller, kind 118", Loader<CRemoteController>("XN-41SLB-E"), 1609, {32, 32}},
        {"ventilation unit, kind 119", Loader<CAerwyn>("AWX-150RZ-E"), 1819, {32, 32}},
        {"main ventilation unit, alternate", Loader<CAerwyn>("AWX-150RZ-E", 1, true), 1119, {72, 16}},
        {"ventilation unit, alternate but not main", Loader<CAerwyn>("AWX-150RZ-E", 0, true), 1819, {32, 32}},
        {"main ventilation unit, kind 27", Loader<CAerwyn>("AWX-150RX-E", 1, false), 1600, {32, 32}},
        {"VXC item: the diagram picture", Loader<CVXC>("KAX-VX10A"), 1191, {72, 16}},
        {"PI controller, kind 74", Loader<CDCMC>("KAX-PI10A"), 1601, {32, 32}},
        {"AI controller, kind 76", Loader<CDCMC>("KAX-AI10A"), 1601, {32, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage picture;
        ASSERT_EQ(c.load(&picture), 1);
        EXPECT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), c.size);
        EXPECT_EQ(picture, QImage(BitmapResourcePath(c.id)));
    }
}

TEST_F(ControlPictureTest, ModelsWithoutAPictureLeaveTheHolderAlone)
{
    const struct {
        const char* what;
        std::function<int(QImage*)> load;
    } cases[] = {
        // Kind 117 has no control picture.
        {"system controller of kind 117", Loader<CSystemController>("KAX-HN50A")},
        {"system controller the catalogue lacks", Loader<CSystemController>("NO-SUCH")},
        {"remote controller the catalogue lacks", Loader<CRemoteController>("NO-SUCH")},
        {"ventilation unit the catalogue lacks", Loader<CAerwyn>("NO-SUCH", 1, true)},
        // A 60 Hz record is not looked up at 50 Hz.
        {"ventilation unit of the other frequency", Loader<CAerwyn>("AWX-250RX-T")},
        {"VXC item the catalogue lacks", Loader<CVXC>("NO-SUCH")},
        {"PI/AI/DIDO controller the catalogue lacks", Loader<CDCMC>("NO-SUCH")},
        // A remote-controller model is not a system controller.
        {"VXC item of a remote-controller model", Loader<CVXC>("KIR-E30MAA")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QImage before = picture;
        EXPECT_EQ(c.load(&picture), 0);
        EXPECT_EQ(picture, before);
        EXPECT_EQ(c.load(nullptr), 0);
    }
}
