/*
 * Checks the archive record of a group against bytes assembled by hand, in both directions.
 * Expected records are built field by field, while the object and class indices they refer to are
 * measured on a separate archive that has run the same writes before. Reading is then tested with
 * current and older schemas, with references that no one owns and with faulty or cut-short
 * records, where the cause of the exception is compared. Objects must be read in the order they
 * were written, because later records refer to earlier ones by index.
 */
#include <functional>
#include <gtest/gtest.h>

#include "services/QuorError.h"
#include "services/QuorPipingApp.h"
#include "control/Group.h"
#include "framework/Archive.h"
#include "framework/StringTable.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"

namespace {

// Little-endian record bytes built by hand.
class Bytes {
public:
    Bytes& byte(unsigned v) { m_b.append(char(v)); return *this; }
    Bytes& word(unsigned v) { return byte(v & 0xFF).byte((v >> 8) & 0xFF); }
    Bytes& dword(quint32 v) { return word(v & 0xFFFF).word(v >> 16); }
    Bytes& i32(qint32 v) { return dword(quint32(v)); }
    // One length byte goes before the characters, so this helper only suits texts of up to 255
    // bytes.
    Bytes& str(const char* s) { byte(unsigned(qstrlen(s))); m_b.append(s); return *this; }
    Bytes& newClass(const char* name, unsigned schema)
    {
        // The first object of a class is announced by the tag 0xFFFF, the schema, the length of
        // the class name and the name itself; the fields of the object follow directly.
        word(0xFFFF).word(schema).word(unsigned(qstrlen(name)));
        m_b.append(name);
        return *this;
    }
    // Later objects of the same class carry only the index of the class with the top bit set, so
    // class index 5 is written as 0x8005.
    Bytes& knownClass(unsigned index) { return word(0x8000 | index); }
    Bytes& raw(const QByteArray& b) { m_b.append(b); return *this; }
    operator QByteArray() const { return m_b; }

private:
    QByteArray m_b;
};

// Unit records are read as the newest file writes them.
struct NewestFile {
    // Creates an application object only when none exists yet. Members are initialized before the
    // constructor body runs, so QuorApp() can be used there. A test declares this first so that
    // the application outlives the units and archives.
    std::unique_ptr<CQuorPipingApp> app = QuorApp() ? nullptr : std::make_unique<CQuorPipingApp>();
    NewestFile()
    {
        QuorApp()->ProjectFileMajorVersion = 7;
        QuorApp()->ProjectFileSubVersion = 5;
    }
};

std::unique_ptr<CIndoorDevice> Unit(int number)
{
    auto unit = std::make_unique<CIndoorDevice>(nullptr, nullptr, 12, CRect(0, 0, 72, 16));
    unit->SetSequenceNumber(number);
    return unit;
}

std::unique_ptr<CRemoteController> Remote(const char* model, std::uint64_t id, std::vector<int> addresses,
                                          const char* linked, int included)
{
    auto rc = std::make_unique<CRemoteController>();
    rc->m_strModel = QLatin1String(model);
    rc->m_id.SetValue(id);
    for (int a : addresses)
        rc->m_addresses.Add(a);
    rc->m_strLinkedModel = QLatin1String(linked);
    rc->m_nStandard = included;
    return rc;
}

// The index the next stored object or class takes after prefix has run, and
// the indices of the objects it wrote, found by writing back references.
struct Indices {
    unsigned next = 0;
    std::vector<unsigned> objects;
};

// Runs prefix on an archive of its own. Writing an object that is already stored emits just its
// index as one word, which is read from the end of the data. Each entry of objects must therefore
// have been written by prefix, or a full record would follow and the last word would mean nothing.
// The prefix must not write a CGroup either, since the step for next counts on that class being
// new.
Indices IndicesAfter(const std::function<void(CArchive&)>& prefix, const std::vector<const CObject*>& objects)
{
    // The casts to uchar keep bytes of 0x80 and above from being sign-extended before they are
    // combined.
    auto lastWord = [](const QByteArray& d) { return unsigned(uchar(d[d.size() - 2])) | unsigned(uchar(d[d.size() - 1])) << 8; };
    CArchive probe;
    prefix(probe);
    Indices result;
    for (const CObject* o : objects) {
        probe.WriteObject(o);
        result.objects.push_back(lastWord(probe.Data()));
    }
    CGroup empty; // a new class, then a new object, and nothing inside
    probe.WriteObject(&empty);
    probe.WriteObject(&empty);
    // If the next free index is 10, the first write gives 10 to the class and 11 to the object;
    // the second write refers to 11, and one less is 10.
    result.next = lastWord(probe.Data()) - 1;
    return result;
}

// Returns none when the group reads without an exception. Bytes left over and objects without an
// owner are not looked at here, so tests that care check them separately.
int CauseOf(const QByteArray& bytes)
{
    try {
        CArchive in(bytes);
        std::unique_ptr<CGroup> g = in.ReadOwned<CGroup>();
        return CArchiveException::none;
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
}

} // namespace

TEST(GroupRecord, WrittenByteForByteAndReadBackEqual)
{
    NewestFile file;
    std::unique_ptr<CIndoorDevice> u1 = Unit(5);
    std::unique_ptr<CIndoorDevice> u2 = Unit(2);
    CGroup group;
    group.SetName(QStringLiteral("Hall"));
    group.m_nNumber = 3;
    // The two halves of the id differ, 2 in the low and 1 in the high one, so swapped halves would
    // show in the bytes. The address -1 does the same for signed values.
    group.AddRemoteController(Remote("T-ITEM_RC8", 0x0000000100000002ull, {7, -1}, "T-SC", 1));
    group.AddRemoteController(Remote("T-ITEM_RC2", 9, {}, "", 0));
    // Entries made directly, so that the units' records do not hold the group.
    group.m_units.push_back(std::make_unique<CILMap>(u1.get()));
    group.m_units.push_back(std::make_unique<CILMap>(u2.get()));

    auto units = [&](CArchive& ar) {
        ar.WriteObject(u1.get());
        ar.WriteObject(u2.get());
    };
    // The same lambda writes the units here and into the real archive, so the indices measured on
    // the probe hold for both.
    const Indices at = IndicesAfter(units, {u1.get(), u2.get()});
    CArchive out;
    units(out);
    // The unit records are not compared; only the bytes from here on belong to the group.
    const qsizetype start = out.Data().size();
    out.WriteObject(&group);

    const unsigned n = at.next; // CGroup class, then the group itself
    const QByteArray expected = Bytes()
        .newClass("CGroup", 2).str("Hall").i32(3)
        .i32(2)
        .newClass("CRemoteController", 3) // class n + 2, object n + 3
        .str("T-ITEM_RC8").dword(2).dword(1).word(2).i32(7).i32(-1).str("T-SC").i32(1)
        .knownClass(n + 2) // object n + 4
        .str("T-ITEM_RC2").dword(9).dword(0).word(0).str("").i32(0)
        .i32(2)
        .newClass("CILMap", 1).word(0).word(at.objects[0]) // class n + 5, object n + 6
        .knownClass(n + 5).word(0).word(at.objects[1])
        .i32(0).i32(0).i32(0);
    // After the name and number come five counted lists: remote controllers, unit entries, system
    // controllers, ventilation units and VXC items, the last three empty here. A unit entry holds
    // a null reference, which comes back as m_pAerwyn, and then the back reference to its indoor
    // unit.
    EXPECT_EQ(out.Data().mid(start).toHex(' '), expected.toHex(' '));

    CArchive in(out.Data());
    std::unique_ptr<CIndoorDevice> r1 = in.ReadOwned<CIndoorDevice>();
    std::unique_ptr<CIndoorDevice> r2 = in.ReadOwned<CIndoorDevice>();
    std::unique_ptr<CGroup> read = in.ReadOwned<CGroup>();
    in.CheckAllOwned();
    EXPECT_EQ(in.BytesLeft(), 0);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetName(), QStringLiteral("Hall"));
    EXPECT_EQ(read->m_nNumber, 3);
    ASSERT_EQ(read->m_remoteControllers.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const CRemoteController& a = *group.m_remoteControllers[i];
        const CRemoteController& b = *read->m_remoteControllers[i];
        EXPECT_EQ(b.m_strModel, a.m_strModel);
        EXPECT_EQ(b.m_id.Value(), a.m_id.Value());
        EXPECT_EQ(b.m_addresses.Values(), a.m_addresses.Values());
        EXPECT_EQ(b.m_strLinkedModel, a.m_strLinkedModel);
        EXPECT_EQ(b.m_nStandard, a.m_nStandard);
    }
    ASSERT_EQ(read->MemberCount(), 2);
    EXPECT_EQ(read->m_units[0]->m_pIndoor, r1.get());
    EXPECT_EQ(read->m_units[1]->m_pIndoor, r2.get());
    EXPECT_EQ(read->m_units[0]->m_pAerwyn, nullptr);

    // What was read writes the same bytes again.
    CArchive again;
    // The units go first again, because the group's entries are only short references if the units
    // are already stored.
    again.WriteObject(r1.get());
    again.WriteObject(r2.get());
    again.WriteObject(read.get());
    EXPECT_EQ(again.Data(), out.Data());
}

TEST(GroupRecord, Schema1RecordHasNoVxcCountAndOlderControllerFields)
{
    // Schema 1 group; schema 1 remote controller: no linked model, no included flag.
    const QByteArray bytes = Bytes()
        .newClass("CGroup", 1).str("Old").i32(2)
        .i32(1).newClass("CRemoteController", 1).str("T-ITEM_RC5").dword(44).dword(0).word(1).i32(12)
        .i32(0)
        .i32(0).i32(0);
    // Four counted lists follow the number in schema 1. Having no bytes left shows that the reader
    // did not look for a fifth, and the controller fields missing from the record come back empty
    // and 0.
    CArchive in(bytes);
    std::unique_ptr<CGroup> g = in.ReadOwned<CGroup>();
    ASSERT_TRUE(g);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(g->GetName(), QStringLiteral("Old"));
    EXPECT_EQ(g->m_nNumber, 2);
    EXPECT_EQ(g->MemberCount(), 0);
    ASSERT_EQ(g->m_remoteControllers.size(), 1u);
    const CRemoteController& rc = *g->m_remoteControllers[0];
    EXPECT_EQ(rc.m_strModel, QStringLiteral("T-ITEM_RC5"));
    EXPECT_EQ(rc.m_id.Value(), 44u);
    EXPECT_EQ(rc.m_addresses.Values(), CIntArray{12});
    EXPECT_EQ(rc.m_strLinkedModel, QString());
    EXPECT_EQ(rc.m_nStandard, 0);

    // Schema 2 remote controller: the linked model, no included flag.
    const QByteArray two = Bytes()
        .newClass("CRemoteController", 2).str("T-ITEM_RC8").dword(1).dword(0).word(0).str("T-SC");
    // A remote controller can be read on its own as well, so its schemas are testable without a
    // group around it.
    CArchive in2(two);
    std::unique_ptr<CRemoteController> rc2 = in2.ReadOwned<CRemoteController>();
    EXPECT_EQ(in2.BytesLeft(), 0);
    EXPECT_EQ(rc2->m_strLinkedModel, QStringLiteral("T-SC"));
    EXPECT_EQ(rc2->m_nStandard, 0);
}

TEST(GroupRecord, ReferencesToControllersOfNoOwnerAreLeftDangling)
{
    // A group only refers to system controllers and ventilation units; one
    // that nothing owns is refused once the archive is complete.
    auto head = [](unsigned schema) { return Bytes().newClass("CGroup", schema).str("G").i32(1).i32(0); };
    const Bytes sc = Bytes().newClass("CSystemController", 3).str("SC-1").i32(2).dword(1).dword(0).word(0)
                         .dword(0).str("").str("").i32(0);
    const Bytes vu = Bytes().newClass("CAerwyn", 3).str("VU-1").str("").str("").dword(1).dword(0).word(0)
                         .i32(0).str("").i32(0);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"system controller", head(2).i32(0).i32(1).raw(sc).i32(0).i32(0)},
        {"ventilation unit", head(2).i32(0).i32(0).i32(1).raw(vu).i32(0)},
    };
    for (const auto& c : cases) {
        CArchive in(c.bytes);
        std::unique_ptr<CGroup> g = in.ReadOwned<CGroup>();
        ASSERT_TRUE(g) << c.what;
        EXPECT_EQ(in.BytesLeft(), 0) << c.what;
        // The read itself succeeds and uses up the bytes, so only this final check can report the
        // missing owner.
        EXPECT_THROW(in.CheckAllOwned(), CArchiveException) << c.what;
    }
}

TEST(GroupRecord, FaultyRecordsAreRefused)
{
    // Unlike the helper of the previous test, this one stops after the number, so the next i32 in
    // each case is the count of remote controllers and the one after it the count of unit entries.
    auto head = [](unsigned schema) { return Bytes().newClass("CGroup", schema).str("G").i32(1); };
    const Bytes rc = Bytes().newClass("CRemoteController", 3).str("R").dword(1).dword(0).word(0).str("").i32(0);
    // The two group schema cases carry all the counts their neighbouring schema would have, five
    // zeros for 3 and four for 0, so the schema number is the only thing to refuse. A count of -1
    // is expected to end as endOfFile, like one that is too large.
    const struct {
        const char* what;
        QByteArray bytes;
        int cause;
    } cases[] = {
        {"unit entry of another class", head(2).i32(0).i32(1).raw(rc), CArchiveException::badClass},
        {"entry naming a remote controller", head(2).i32(0).i32(1).newClass("CILMap", 1).word(0).raw(rc),
         CArchiveException::badClass},
        {"entry naming no unit", head(2).i32(0).i32(1).newClass("CILMap", 1).word(0).word(0),
         CArchiveException::badClass},
        {"null remote controller", head(2).i32(1).word(0), CArchiveException::badClass},
        {"count beyond the bytes", head(2).i32(0x7FFFFFFF), CArchiveException::endOfFile},
        {"negative count", head(2).i32(-1), CArchiveException::endOfFile},
        {"schema 3", head(3).i32(0).i32(0).i32(0).i32(0).i32(0), CArchiveException::badSchema},
        {"schema 0", head(0).i32(0).i32(0).i32(0).i32(0), CArchiveException::badSchema},
        {"unit entry of schema 2", head(2).i32(0).i32(1).newClass("CILMap", 2).word(0).word(0),
         CArchiveException::badSchema},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CauseOf(c.bytes), c.cause) << c.what;

    // Cut short anywhere, a full record never reads.
    const QByteArray full = head(2).i32(1).raw(rc).i32(0).i32(0).i32(0).i32(0);
    // The full record has to read first; otherwise the loop would also pass if the record were
    // wrong for another reason.
    ASSERT_EQ(CauseOf(full), CArchiveException::none);
    for (qsizetype n = 0; n < full.size(); ++n)
        EXPECT_NE(CauseOf(full.left(n)), CArchiveException::none) << n;
}
