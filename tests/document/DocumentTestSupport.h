/*
 * Shared support for the document tests: a builder for expected file bytes and a fixture with
 * application, document and scripted user interface. The byte helpers assemble what a saved
 * document should contain, partly by hand and partly by letting a record serialize itself, so that
 * it can be compared with the output of the fixture's Save. Settings live in a store shared by the
 * whole process, so the fixture clears them before and after each test.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include "support/CatalogueText.h"

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "control/AddressManager.h"
#include "control/Group.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/Archive.h"
#include "framework/ScriptedUi.h"
#include "framework/SalesRegion.h"
#include "framework/SettingsStore.h"
#include "model/DeviceFactory.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/DesignCondition.h"
#include "systems/System.h"

namespace doctest {

// Little-endian bytes of the project file, built by hand.
class Bytes {
public:
    Bytes& raw(const char* s) { m_b.append(s); return *this; }
    Bytes& raw(const QByteArray& b) { m_b.append(b); return *this; }
    Bytes& byte(unsigned v) { m_b.append(char(v)); return *this; }
    // The low byte goes first, so 0x1234 becomes 34 12. The wider writers build on this one and
    // take the same order.
    Bytes& word(unsigned v) { return byte(v & 0xFF).byte((v >> 8) & 0xFF); }
    Bytes& dword(quint32 v) { return word(v & 0xFFFF).word(v >> 16); }
    Bytes& i32(qint32 v) { return dword(quint32(v)); }
    // A string of the counted form (ASCII content).
    Bytes& str(const QByteArray& s)
    {
        // The length takes one byte below 0xFF, otherwise a 0xFF marker and a word, and from
        // 0xFFFE on a further 0xFFFF marker and a double word. A text of 300 characters starts
        // with FF 2C 01.
        const qsizetype n = s.size();
        if (n < 0xFF) byte(unsigned(n));
        else if (n < 0xFFFE) byte(0xFF).word(unsigned(n));
        else byte(0xFF).word(0xFFFF).dword(quint32(n));
        m_b.append(s);
        return *this;
    }
    Bytes& str(const char* s) { return str(QByteArray(s)); }
    Bytes& newClass(const char* name, unsigned schema)
    {
        // Writes the marker 0xFFFF, the schema and the length of the name, then the name without a
        // closing zero.
        return word(0xFFFF).word(schema).word(unsigned(qstrlen(name))).raw(name);
    }
    const QByteArray& data() const { return m_b; }
    operator QByteArray() const { return m_b; }

private:
    QByteArray m_b;
};

// A project property's schema-4 fields with the defaults of a fresh property.
inline Bytes PropertyBody(const CProjectProperty& p)
{
    Bytes b;
    // The order of the fields is the file format. It must change together with the property's own
    // serialization, or each later byte is compared with the wrong field.
    b.str(p.m_date.toLatin1()).str(p.m_contractNo.toLatin1()).str(p.m_customerName1.toLatin1());
    b.str(p.m_comment1.toLatin1()).str(p.m_comment2.toLatin1());
    b.i32(p.m_frequency).i32(p.m_refrigerant);
    b.str(p.m_introducer1.toLatin1()).str(p.m_introducer2.toLatin1()).str(p.m_customerName2.toLatin1());
    b.str(p.m_comment3.toLatin1()).str(p.m_comment4.toLatin1()).str(p.m_comment5.toLatin1()).str(p.m_comment6.toLatin1());
    b.i32(p.m_lanConnection);
    for (int i = 1; i <= 6; ++i)
        b.i32(p.GetCadOutput(i));
    return b;
}

// The fields a record's owner writes for itself (no tags inside).
template <class T>
QByteArray OwnBody(T& record)
{
    CArchive ar;
    record.Serialize(ar);
    return ar.Data();
}

inline QByteArray AddressManagerBody()
{
    CArchive ar;
    // Writes the state of the shared address manager at the moment of the call, so the order of
    // this call and any change to the addresses matters.
    GetAddressManager()->Serialize(ar);
    return ar.Data();
}

// The LAN tree of one empty root item, as the document writes it.
inline QByteArray EmptyLanTree()
{
    return Bytes().newClass("CHubItem", 1).i32(0).str("").str("").dword(0).i32(0).i32(0).i32(0).i32(0).i32(-1);
}

using ::CatalogueText;

// The application object, a document with its first control system and a
// scripted user interface; settings start empty for every test.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the application and document are constructed, so that neither can pick up
        // values from an earlier test.
        ClearSettings();
        m_app = std::make_unique<CQuorPipingApp>();
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_app->SetActiveProjectDoc(m_doc.get());
        // The sink is shared by all documents and captures this fixture, so TearDown has to remove
        // it before the fixture goes away.
        CQuorProjectDoc::SetAppErrorSink([this](int code, const QString& detail) {
            appErrors.push_back(code);
            appErrorDetails.push_back(detail);
        });
    }
    void TearDown() override
    {
        CQuorProjectDoc::SetAppErrorSink({});
        // The document goes before the application, the reverse of their creation.
        m_doc.reset();
        m_app.reset();
        ClearSettings();
    }
    static void ClearSettings()
    {
        const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
        for (const char* name : {"Area", "hz", "refrigerant", "oucapacity", "unit_celsius"})
            CSettingsStore::Instance().Remove(key, QString::fromLatin1(name));
        for (const SalesRegionInfo& r : kSalesRegions)
            CSettingsStore::Instance().Remove(QLatin1String(kRegionFrequencyKey), QLatin1String(r.name));
    }
    void LoadCatalogue(const CatalogueText& text)
    {
        ParseDeviceCatalogueText(std::string_view(text.Text()), m_app->CatalogueSet());
    }
    // Requires a current control system; after the last one is removed there is nothing to refer
    // to.
    CProject& Project() { return *m_doc->GetCurrentProject(); }
    // An indoor unit of the model waiting in the system's box.
    CIndoorDevice* BoxUnit(CSystem* system, const char* model)
    {
        auto* d = static_cast<CIndoorDevice*>(CreateDevice(system, nullptr, 17, CRect(0, 0, 72, 16), QString::fromLatin1(model)));
        d->SetModel(QString::fromLatin1(model));
        // The system's box takes ownership here. The returned pointer is borrowed and ends with
        // the unit.
        system->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(d));
        return d;
    }
    QByteArray Save()
    {
        CArchive ar;
        m_doc->Serialize(ar);
        return ar.Data();
    }

    std::unique_ptr<CQuorPipingApp> m_app;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    CScriptedUi m_ui;
    std::vector<int> appErrors;
    QStringList appErrorDetails;
};

} // namespace doctest
