#pragma once
#include <memory>
#include <gtest/gtest.h>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"
#include "model/DeviceFactory.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/ParentDevice.h"
#include "model/PipeDevice.h"
#include "systems/System.h"

// Tests against the reference catalogue that the build encrypts beside the
// test programs: one application object and document for the whole suite.
class ReferenceCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_app = new CQuorPipingApp;
        s_app->ProjectFileMajorVersion = 7;
        s_app->ProjectFileSubVersion = 5;
        CCatalogueSet set = AppCatalogueSet();
        // The packaged-unit catalogue lives as long as the process: fill it once.
        static bool packagedLoaded = false;
        if (packagedLoaded)
            set.packagedUnits = nullptr;
        packagedLoaded = true;
        LoadCatalogue(set, QuorPaths::ProgramDir());
    }
    static void TearDownTestSuite()
    {
        delete s_app;
        s_app = nullptr;
    }
    void SetUp() override
    {
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        s_app->SetActiveProjectDoc(m_doc.get());
    }
    void TearDown() override
    {
        CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"));
        s_app->SetActiveProjectDoc(nullptr);
        m_doc.reset();
    }

    CSystem* AddSystem(const char* type, const char* outdoorModel = nullptr)
    {
        CSystem* s = m_doc->GetCurrentProject()->AddSystemOfType(QString::fromLatin1(type));
        if (s && outdoorModel)
            s->GetRoot()->SetModel(QString::fromLatin1(outdoorModel));
        return s;
    }
    // An indoor unit of the model waiting in the system's box.
    static CIndoorDevice* BoxUnit(CSystem* system, const char* model, int marked = 1)
    {
        auto* d = static_cast<CIndoorDevice*>(CreateDevice(system, nullptr, 12, CRect(0, 0, 72, 16), QString::fromLatin1(model)));
        d->SetModel(QString::fromLatin1(model));
        d->m_nBoxSelection = marked;
        system->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(d));
        return d;
    }
    static void BoxUnits(CSystem* system, const char* model, int count)
    {
        for (int i = 0; i < count; ++i)
            BoxUnit(system, model);
    }

    static inline CQuorPipingApp* s_app = nullptr;
    std::unique_ptr<CQuorProjectDoc> m_doc;
};

// Every parent below (and including) the device holds as many pipes as
// children, and a pipe without a joint pipe feeds its own child.
inline void ExpectPaired(CDevice* device)
{
    auto* parent = dynamic_cast<CParentDevice*>(device);
    if (!parent)
        return;
    ASSERT_EQ(parent->ChildCount(), parent->PipeCount()) << parent->GetTypeName();
    EXPECT_EQ(parent->GetBranchCount(), parent->ChildCount()) << parent->GetTypeName();
    for (int i = 0; i < parent->ChildCount(); ++i) {
        CDevice* child = parent->ChildAt(i);
        EXPECT_EQ(child->GetParent(), parent);
        CPipeDevice* pipe = parent->PipeAt(i);
        if (!pipe->m_pJoint && parent->GetParent()) {
            EXPECT_EQ(pipe->GetFedDevice(), child) << parent->GetTypeName() << " branch " << i;
        }
        ExpectPaired(child);
    }
}
