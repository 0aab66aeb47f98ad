#pragma once
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <gtest/gtest.h>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "control/Group.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceFactory.h"
#include "model/DeviceTotalStatus.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/ParentDevice.h"
#include "model/PipeDevice.h"
#include "systems/DesignCondition.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"
#include "systems/SystemFactory.h"
#include "support/CatalogueText.h"
#include "support/HangDevice.h"

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace systest {

using ::CatalogueText;

// A piping view that records what the system asks of it.
class RecordingView : public CQuorPipingView {
public:
    explicit RecordingView(CQuorProjectDoc* doc = nullptr) : m_doc(doc) {}
    void RefreshAfterEdit(int flag) override { refreshes.push_back(flag); }
    void EndExternalDrag() override { ++dragEnds; }
    void IgnoreNextSystemListDrag() override { ++dragIgnores; }
    CQuorProjectDoc* GetDocument() const override { return m_doc; }
    void SetScrollSizes(const CSize& total) override { scroll = total; }
    void SetSystemData(CDeviceTotalStatus* t, CRevision* r, CDesignCondition* c) override
    {
        totals = t;
        revision = r;
        condition = c;
    }
    std::vector<int> refreshes;
    int dragEnds = 0;
    int dragIgnores = 0;
    CSize scroll;
    CDeviceTotalStatus* totals = nullptr;
    CRevision* revision = nullptr;
    CDesignCondition* condition = nullptr;
    CQuorProjectDoc* m_doc;
};

// Laying a diagram out measures its labels, which needs a GUI application.
inline bool CanLayOut()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
// The recalculation runs the calculation library, which ends the program
// without its tables beside it.
inline bool LibraryTablesPresent()
{
    return QFileInfo::exists(QuorPaths::ProgramDir() + QStringLiteral("/ENC_a.csv"));
}
#define SYSTEST_NEEDS_LAYOUT() \
    if (!systest::CanLayOut()) GTEST_SKIP() << "needs a GUI application for font metrics"
#define SYSTEST_NEEDS_LIBRARY() \
    if (!systest::LibraryTablesPresent()) GTEST_SKIP() << "needs the calculation library's tables beside the program"

// The application object with a catalogue of the test's rows, a document
// with one centralized-control system, and a scripted user interface.
class SystemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CQuorPipingApp>();
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_app->SetActiveProjectDoc(m_doc.get());
    }
    void TearDown() override
    {
        m_doc.reset();
        m_app.reset();
    }

    void LoadCatalogue(const CatalogueText& text)
    {
        ParseDeviceCatalogueText(std::string_view(text.Text()), m_app->CatalogueSet());
    }
    CProject& Project() { return *m_doc->GetCurrentProject(); }
    CSystem* AddSystem(const char* type) { return Project().AddSystemOfType(QString::fromLatin1(type)); }

    // A device of the item kind hung at branch i of the parent (the old child goes).
    CDevice* Hang(CDevice* parent, int i, int itemKind, const char* model = "")
    {
        return HangDevice(parent, i, itemKind, QString::fromLatin1(model));
    }
    // An indoor unit waiting in the box.
    CIndoorDevice* BoxUnit(CSystem* system, const char* model)
    {
        auto* d = static_cast<CIndoorDevice*>(CreateDevice(system, nullptr, 17, CRect(0, 0, 72, 16), QString::fromLatin1(model)));
        d->SetModel(QString::fromLatin1(model));
        system->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(d));
        return d;
    }

    std::unique_ptr<CQuorPipingApp> m_app;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    CScriptedUi m_ui;
};

} // namespace systest
