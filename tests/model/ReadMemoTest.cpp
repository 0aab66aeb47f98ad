// Answers a file read keeps for its repeated model names (item kinds, the
// catalogue records of a box's units) must be those each unit would get
// asked on its own.
#include "ReferenceCatalogue.h"

#include "services/SharedTables.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "framework/Archive.h"
#include "framework/SalesRegion.h"
#include "model/DeviceAttribute.h"
#include "catalogue/ItemKind.h"

#include <iterator>

namespace {

constexpr const char* kSmall = "ROLA-P40DJQ-N";
constexpr const char* kOther = "ROLA-P50DJQ-N";
constexpr const char* kJoint = "BQJ-Y102S-G2";
constexpr const char* kUnknown = "NO-SUCH-MODEL-9";

// A model of some other list of the catalogue that the active list lacks:
// its kind is found only through the other selections.
QString ModelOfAnotherListOnly(CDeviceSpecCatalogue* catalogue)
{
    for (int refrigerant : {0, 3})
        for (int frequency : {50, 60})
            if (const CDeviceSpecCatalogue::SpecList* list = catalogue->GetList(refrigerant, frequency))
                for (CDeviceSpec* spec : *list)
                    if (spec->GetSpecKind() == kSpecIndoor && !spec->m_modelName.isEmpty()
                        && !catalogue->FindByModel(spec->m_modelName))
                        return spec->m_modelName;
    return {};
}

// The item kind an attribute of the model gets on its own, outside any read.
int KindOnItsOwn(const QString& model)
{
    CIndoorAttribute a;
    a.SetModelName(model);
    a.m_nItemKind = 99;
    a.RefreshItemKindAfterRead();
    return a.GetItemKind();
}

} // namespace

TEST_F(ReferenceCatalogueTest, ItemKindsReadFromAFileAreThoseOfEachRecordOnItsOwn)
{
    CDeviceSpecCatalogue* catalogue = s_app->GetDeviceSpecCatalogue();
    ASSERT_NE(catalogue, nullptr);
    const QString elsewhere = ModelOfAnotherListOnly(catalogue);
    ASSERT_FALSE(elsewhere.isEmpty());
    const int refrigerant = catalogue->GetRefrigerant();
    const int frequency = catalogue->GetFrequency();

    // Repeats, a model found only under the fallback look-up, one found
    // nowhere (whose search switches the selections and puts them back),
    // one of another list only, the same names in other case, and no name.
    const QString models[] = {
        kSmall, kSmall, kOther, kSmall, kJoint, kJoint, kSmall, kUnknown, kSmall, kUnknown, elsewhere, kSmall,
        elsewhere, QString::fromLatin1(kSmall).toLower(), kSmall, QString(), kOther, kJoint,
    };
    // By hand from the shipped rows: both cassettes are "Ceiling cassette(4way
    // air flow) type" (12), the joint "Joint" (7); names match in any case; an
    // unknown model has none (-1); no name keeps the stored kind.
    const CDeviceSpec* other = nullptr;
    for (int refrigerant : {0, 3})
        for (int frequency : {50, 60})
            if (const CDeviceSpecCatalogue::SpecList* list = catalogue->GetList(refrigerant, frequency))
                for (CDeviceSpec* spec : *list)
                    if (!other && spec->m_modelName == elsewhere)
                        other = spec;
    ASSERT_NE(other, nullptr);
    const int otherKind = ItemTypeNameToKind(other->m_typeName);
    const int expected[] = {12, 12, 12, 12, 7, 7, 12, -1, 12, -1, otherKind, 12, otherKind, 12, 12, 99, 12, 7};
    std::vector<std::unique_ptr<CIndoorAttribute>> written;
    CArchive out;
    for (const QString& m : models) {
        written.push_back(std::make_unique<CIndoorAttribute>());
        written.back()->SetModelName(m);
        written.back()->m_nItemKind = 99; // a stored kind the read replaces
        out.WriteObject(written.back().get());
    }

    CArchive in(out.Data());
    for (size_t i = 0; i < std::size(models); ++i) {
        const QString& m = models[i];
        std::unique_ptr<CIndoorAttribute> read = in.ReadOwned<CIndoorAttribute>();
        ASSERT_NE(read, nullptr) << m.toStdString();
        EXPECT_EQ(read->GetModelName(), m);
        EXPECT_EQ(read->GetItemKind(), expected[i]) << i << " " << m.toStdString();
        EXPECT_EQ(read->GetItemKind(), KindOnItsOwn(m)) << m.toStdString();
    }
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(catalogue->GetRefrigerant(), refrigerant);
    EXPECT_EQ(catalogue->GetFrequency(), frequency);

    // The cases are not all alike.
    EXPECT_NE(KindOnItsOwn(kSmall), -1);
    EXPECT_NE(KindOnItsOwn(kJoint), KindOnItsOwn(kSmall));
    EXPECT_EQ(KindOnItsOwn(kUnknown), -1);
    EXPECT_NE(KindOnItsOwn(elsewhere), -1);

    // Read again under the other frequency: the answers of that selection.
    catalogue->SetFrequency(frequency == 50 ? 60 : 50);
    CArchive again(out.Data());
    for (const QString& m : models) {
        std::unique_ptr<CIndoorAttribute> read = again.ReadOwned<CIndoorAttribute>();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetItemKind(), KindOnItsOwn(m)) << m.toStdString();
    }
    catalogue->SetFrequency(frequency);
}

TEST_F(ReferenceCatalogueTest, UnknownModelsOfTheBoxesAreThoseOfEachUnitsOwnRecord)
{
    CDeviceSpecCatalogue* catalogue = s_app->GetDeviceSpecCatalogue();
    ASSERT_NE(catalogue, nullptr);
    // An indoor record not sold in some area.
    QString limited;
    int area = -1;
    for (CDeviceSpec* spec : *catalogue->GetActiveList()) {
        if (spec->GetSpecKind() != kSpecIndoor || spec->m_modelName.isEmpty() || catalogue->FindByModel(spec->m_modelName) != spec)
            continue;
        for (int a = 0; a < kSalesAreaCount && area < 0; ++a)
            if (DeviceSpecAreaFlag(spec, a) == 0)
                area = a;
        if (area >= 0) {
            limited = spec->m_modelName;
            break;
        }
    }
    ASSERT_GE(area, 0);

    // Runs of one model, a model between two runs of another, unknown and
    // limited models repeated, units without a model, the same names in
    // another system type, and a unit of one box that names the other system.
    CSystem* k = AddSystem("K", "TAVK-P200YHM-A");
    CSystem* lh = AddSystem("LH");
    ASSERT_TRUE(k && lh);
    const char* boxK[] = {kSmall, kSmall, kUnknown, kUnknown, kSmall, kOther, kSmall, nullptr, nullptr, kSmall};
    for (const char* m : boxK)
        BoxUnit(k, m ? m : "");
    BoxUnit(k, limited.toLatin1().constData());
    BoxUnit(k, limited.toLatin1().constData());
    const char* boxLh[] = {kSmall, kUnknown, kSmall, kSmall};
    for (const char* m : boxLh)
        BoxUnit(lh, m);
    k->GetIndoorBox().back()->SetSystem(lh);

    // The walk asking every unit itself.
    auto walk = [&] {
        QStringList names;
        auto add = [&names](const QString& n) {
            if (!n.isEmpty() && !names.contains(n, Qt::CaseInsensitive))
                names.push_back(n);
        };
        const int configured = ReadConfiguredAreaIndex();
        for (const auto& s : m_doc->GetCurrentProject()->m_systems) {
            if (CDevice* root = s->GetRoot())
                if (CDeviceSpec* spec = root->GetSpec())
                    if (!DeviceSpecAreaFlag(spec, configured))
                        add(spec->GetModelName());
            for (const auto& unit : s->GetIndoorBox()) {
                if (CDeviceSpec* spec = unit->GetSpec()) {
                    if (!DeviceSpecAreaFlag(spec, configured))
                        add(spec->GetModelName());
                } else if (const CDeviceAttribute* a = unit->Attribute()) {
                    add(a->GetModelName());
                }
            }
        }
        return names;
    };
    const QStringList here = walk();
    EXPECT_EQ(m_doc->GetCurrentProject()->CollectUnknownModels(), here);
    EXPECT_TRUE(here.contains(QString::fromLatin1(kUnknown)));

    CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                           SalesRegionName(area));
    EXPECT_EQ(m_doc->GetCurrentProject()->CollectUnknownModels(), walk());
}
