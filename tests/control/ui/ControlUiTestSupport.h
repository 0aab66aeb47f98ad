/*
 * Adds made-up equipment records to the catalogue and gives dialog tests a fixture with an
 * application, a document and scripted messages. A record helper formats its columns as one CSV
 * line, has the spec class parse it, moves the spec into the catalogue and returns what a lookup
 * by model then finds. The fixture sets the area through the settings store, a singleton, so
 * TearDown has to take the entries out again. Tests reach a dialog's widgets by control id.
 */
#pragma once
// A document with one centralized-control system and control-equipment
// records "U-..." of the test's own in the process-wide catalogue, for the
// property dialogs. Every area flag of a record carries the same value, so
// whatever sales area is set decides nothing but the USA rule.
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <gtest/gtest.h>

#include "services/QuorPipingApp.h"
#include "catalogue/AerwynSpec.h"
#include "catalogue/CsvRow.h"
#include "catalogue/DCMCSpec.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/RemoteControllerSpec.h"
#include "catalogue/SystemControllerSpec.h"
#include "control/Group.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "dialogs/TypeNameTable.h"
#include "support/GuiTestSupport.h"
#include "systems/System.h"

// These two overloads stay in the global namespace, where QString lives, because gtest finds
// PrintTo by argument-dependent lookup.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']'; }

namespace ctlui {

// One catalogue row: kind text, type, model, item key and the columns set.
inline std::string Row(const char* kind, const std::string& type, const char* model, const char* key, int width,
                       int areaFrom, int releaseColumn, int area, int released, std::map<int, std::string> cols,
                       int frequency = 50)
{
    // The area block is written after the caller's columns and overwrites them where they overlap.
    // With areaFrom 16 it fills columns 16 to 33, so 15 and 34 stay free for other values.
    for (int i = 0; i < 18; ++i)
        cols[areaFrom + i] = std::to_string(area);
    cols[releaseColumn] = std::to_string(released);
    // The leading comma leaves column 0 empty, which puts kind at 1, type at 2, model at 3, key at
    // 4 and frequency at 5. Nothing is quoted, so a comma inside a text would shift the columns
    // behind it.
    std::string line = std::string(",") + kind + "," + type + "," + model + "," + key + "," + std::to_string(frequency);
    // Width counts columns from 0, so 40 ends the line with column 39. Columns without a value
    // still get their comma, and an entry at width or beyond is dropped.
    for (int c = 6; c < width; ++c) {
        line += ",";
        if (auto it = cols.find(c); it != cols.end())
            line += it->second;
    }
    return line;
}

// System controllers: 10 address count, 13 centralized line only, 15 category.
inline CSystemControllerSpec* SysCon(const std::string& type, const char* model, const char* key, int addresses = 1,
                                     int lineOnly = 0, int category = 0, int area = 1)
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    // Fixtures repeat this call for each test while the catalogue keeps its records. A known model
    // returns its first record and the other arguments go unused, so different column values need
    // a different model name.
    if (CSystemControllerSpec* s = c->FindSystemControllerSpec(QString::fromLatin1(model)))
        return s;
    c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(Row(
        "syscon", type, model, key, 41, 16, 34, area, 1,
        {{8, "50"}, {9, "50"}, {10, std::to_string(addresses)}, {13, std::to_string(lineOnly)},
         {15, std::to_string(category)}}))));
    return c->FindSystemControllerSpec(QString::fromLatin1(model));
}

// Remote controllers: 9 family, 39 address count.
inline CRemoteControllerSpec* RemCon(const char* type, const char* model, const char* key, int addresses = 0,
                                     int area = 1)
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    if (CRemoteControllerSpec* s = c->FindRemoteControllerSpec(QString::fromLatin1(model)))
        return s;
    c->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(
        CCsvRow(Row("remcon", type, model, key, 40, 18, 38, area, 1, {{39, std::to_string(addresses)}}))));
    return c->FindRemoteControllerSpec(QString::fromLatin1(model));
}

// Ventilation units of the catalogue frequency: air volumes in m3/h, L/S
// and cfm, 39 address count.
inline CAerwynSpec* Aerwyn(const char* type, const char* model, double m3h, double ls, double cfm, int addresses = 1)
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    if (CAerwynSpec* s = c->FindAerwynSpec(QString::fromLatin1(model)))
        return s;
    // Unlike the other helpers, this one passes the catalogue's own frequency instead of the
    // default 50. The volumes go through std::to_string, so 500 is written with six decimals.
    c->AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(Row(
        "aerwyn", type, model, "ITEM_AERWYN", 40, 16, 34, 1, 1,
        {{8, std::to_string(m3h)}, {9, std::to_string(ls)}, {10, std::to_string(cfm)}, {39, std::to_string(addresses)}},
        c->GetFrequency()))));
    return c->FindAerwynSpec(QString::fromLatin1(model));
}

// PI/AI/DIDO controllers: 30 address count.
inline CDCMCSpec* Dcmc(const char* type, const char* model, const char* key)
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    if (CDCMCSpec* s = c->FindPiAiDidoSpec(QString::fromLatin1(model)))
        return s;
    c->AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(CCsvRow(Row("dcmc", type, model, key, 31, 11, 29, 1, 1, {{30, "1"}}))));
    return c->FindPiAiDidoSpec(QString::fromLatin1(model));
}

// A listed record of the test's own: availability in every area and release flag.
inline CGeneralSpec Listed(const char* type, const char* model, int area = 1, int released = 1,
                           const char* key = "ITEM_SC16")
{
    // A plain value for a dialog's AddSpec. It is not added to the catalogue, so a check that
    // looks the model up there does not find it through this call.
    CGeneralSpec s;
    s.m_typeName = QString::fromLatin1(type);
    s.m_modelName = QString::fromLatin1(model);
    s.m_itemKey = QString::fromLatin1(key);
    for (int& f : s.m_areaFlags)
        f = area;
    s.m_released = released;
    return s;
}

// The catalogue name of a display string, as the system-controller dialog compares it.
inline std::string CatalogueTypeOf(UINT displayId)
{
    return CTypeNameTable().ToCatalogueName(LoadQuorString(displayId)).toStdString();
}

inline QStringList Items(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

inline QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromLatin1(i);
    return out;
}

// The messages shown while alive, answered OK.
struct Messages {
    CScriptedUi ui;
    QStringList Texts() const
    {
        QStringList out;
        for (const auto& m : ui.messages)
            out << m.text;
        return out;
    }
    // An index past the recorded messages gives 0, so a message that never came fails the
    // comparison instead of reading outside the list.
    unsigned Style(size_t i) const { return i < ui.messages.size() ? ui.messages[i].style : 0u; }
};

class ControlUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CQuorPipingApp>();
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        // The application must exist before it can be told of the document. It gets a raw pointer,
        // while the fixture keeps ownership.
        m_app->SetActiveProjectDoc(m_doc.get());
        SetArea("Europe");
    }
    void TearDown() override
    {
        // Both names that SetArea and SetFlowUnit write are removed, or a choice made in one test
        // would carry over to the next.
        for (const char* name : {"Area", "unit_aerwynflow"})
            CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name));
        m_doc.reset();
        m_app.reset();
    }
    static void SetArea(const char* area)
    {
        CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QString::fromLatin1(area));
    }
    static void SetFlowUnit(int unit)
    {
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey),
                                              QStringLiteral("unit_aerwynflow"), unit);
    }
    CProject& P() { return *m_doc->GetCurrentProject(); }
    CSystem* AddSystem(const char* type, const char* name)
    {
        CSystem* s = P().AddSystemOfType(QString::fromLatin1(type));
        s->SetName(QString::fromLatin1(name));
        return s;
    }
    CGroup* AddGroup(const char* name)
    {
        auto g = std::make_unique<CGroup>();
        g->SetName(QString::fromLatin1(name));
        // Counted before the append, so the first group gets number 1 and the next one 2.
        g->m_nNumber = P().GetGroupCount() + 1;
        return P().AppendGroup(std::move(g));
    }

    CScriptedUi m_ui;
    std::unique_ptr<CQuorPipingApp> m_app;
    std::unique_ptr<CQuorProjectDoc> m_doc;
};

// Gives null when the control is of another class than T. Callers use the result unchecked, so id
// and T have to match.
template <class T>
T* As(QWidget* parent, int id)
{
    return qobject_cast<T*>(Ctl(parent, id));
}

// Hidden by the dialog itself (the dialog is never shown in these tests).
inline bool Hidden(QWidget* parent, int id)
{
    // isVisibleTo asks whether the control would show if the parent did; isVisible would be false
    // for every control of an unshown dialog. A missing control counts as hidden too.
    QWidget* w = Ctl(parent, id);
    return !w || !w->isVisibleTo(parent);
}

} // namespace ctlui
