#pragma once
#include <functional>
#include <map>
#include <QComboBox>
#include <QLineEdit>
#include <string>
#include <QStringList>

#include "app/ui/ModalSeam.h"
#include "framework/SettingsStore.h"
#include "support/GuiTestSupport.h"
#include "systems/SystemTestSupport.h"

// Catalogue rows and a fixture for the component dialogs: the sales area is
// "Europe", so the first area column of a record decides its availability.
namespace dlgtest {

using systest::CatalogueText;

inline void PutAreas(std::map<int, std::string>& cols, int first, int flag)
{
    for (int i = 0; i < 18; ++i)
        cols[first + i] = std::to_string(flag);
}

struct Rec {
    int area = 1;
    int released = 1;
    const char* ul = "0";
    int addresses = 1;   // controllers
    int limited = 0;     // controllers: the limited-port flag
};

// A main/single/water/hybrid controller; flag: the DOA flag.
inline CatalogueText& Parent(CatalogueText& t, const char* series, const char* type, const char* model,
                             const char* item, Rec r = {}, int doa = 0)
{
    std::map<int, std::string> cols{{8, "8"},
                                    {11, std::to_string(r.addresses)},
                                    {17, std::to_string(r.limited)},
                                    {37, std::to_string(r.released)},
                                    {38, std::to_string(doa)}};
    PutAreas(cols, 18, r.area);
    return t.Any(39, series, "dvparent", type, model, item, r.ul, cols);
}

inline CatalogueText& Sub(CatalogueText& t, const char* series, const char* model, Rec r = {}, int restricted = 0)
{
    std::map<int, std::string> cols{{8, "8"},
                                    {11, std::to_string(r.addresses)},
                                    {17, std::to_string(r.limited)},
                                    {37, std::to_string(r.released)},
                                    {38, std::to_string(restricted)}};
    PutAreas(cols, 18, r.area);
    return t.Any(39, series, "dvslave", "Sub", model, "ITEM_DVSLAVE", r.ul, cols);
}

inline CatalogueText& Box(CatalogueText& t, const char* series, const char* model, Rec r = {}, int twoPort = 0,
                          int addresses = 0)
{
    std::map<int, std::string> cols{{8, "5"}, {31, std::to_string(r.released)}, {32, "1"},
                                    {33, std::to_string(addresses)}, {34, std::to_string(twoPort)}};
    PutAreas(cols, 13, r.area);
    return t.Any(46, series, "branchbox", "Branch Box", model, "ITEM_BRANCHBOX", r.ul, cols);
}

// A joint, header or distribution pipe: branch count (the "TU" limit value)
// and the largest outdoor capacity (the header limit value, 0 none).
inline CatalogueText& Branch(CatalogueText& t, const char* series, const char* type, const char* model,
                             const char* item, int branches = 2, int headerLimit = 0, int area = 1)
{
    std::map<int, std::string> cols{{8, "1"}, {10, std::to_string(branches)}, {11, std::to_string(headerLimit)}};
    PutAreas(cols, 13, area);
    return t.Any(31, series, "branch", type, model, item, "", cols);
}

// An outdoor unit of the item key, capacity number and existing-pipe mark.
inline CatalogueText& Outdoor(CatalogueText& t, const char* series, const char* model, const char* item,
                              int capacity = 200, int reuse = 0)
{
    std::map<int, std::string> cols{{10, std::to_string(capacity)}, {74, "1"}, {130, std::to_string(reuse)}};
    PutAreas(cols, 83, 1);
    return t.OutdoorKind(series, model, item, cols);
}

class DialogTest : public systest::SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                               QStringLiteral("Europe"));
    }
    void TearDown() override
    {
        CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"));
        CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("unit_feet"));
        SystemsTest::TearDown();
    }
    // A system of the series whose outdoor unit has the model (none when empty).
    CSystem* System(const char* type, const char* outdoor = "", int ul = -1)
    {
        CSystem* s = AddSystem(type);
        if (*outdoor)
            s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        s->SetUlFlag(ul);
        return s;
    }
    static void SetFeet(int on)
    {
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("unit_feet"),
                                              on);
    }
};

// The entries of a combo box.
inline QStringList Items(QWidget* combo)
{
    QStringList out;
    if (auto* c = qobject_cast<QComboBox*>(combo))
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
    return out;
}

// Runs the dialog with fn driving it; fn ends it (or it is cancelled).
template <class Dialog>
int Drive(Dialog& dlg, std::function<void(QDialog*)> fn)
{
    ScopedModalAnswers answers;
    answers.Add([fn](QDialog* d) {
        fn(d);
        if (d->isVisible())
            d->reject();
        return CModalSeam::kDialogResult;
    });
    return dlg.DoModal();
}

inline void SetText(QWidget* edit, const char* text)
{
    auto* e = qobject_cast<QLineEdit*>(edit);
    ASSERT_NE(e, nullptr);
    e->setText(QString::fromLatin1(text));
}

inline void Click(QWidget* button)
{
    auto* b = qobject_cast<QAbstractButton*>(button);
    ASSERT_NE(b, nullptr);
    b->click();
}

inline QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromLatin1(i);
    return out;
}

} // namespace dlgtest
