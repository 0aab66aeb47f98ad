// Address lists, copies, catalogue answers, the controller filter and the
// older schemas of the control items.
#include <QImage>
#include <gtest/gtest.h>

#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/ControllerKinds.h"
#include "control/DCMC.h"
#include "control/RemoteController.h"
#include "control/SerialNo.h"
#include "control/SystemController.h"
#include "control/SystemControllerFilter.h"
#include "control/VXC.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"

namespace {

// System-controller records "R-<key>" with the given address count, added once.
void AddRecords()
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    // The tests share one catalogue and several of them call this function. The first record
    // serves as the mark that the whole set is present, so a second call adds no duplicates.
    if (catalogue->FindSystemControllerSpec(QStringLiteral("R-ITEM_SC1")))
        return;
    for (int n = 1; n <= 18; ++n) {
        const std::string key = "ITEM_SC" + std::to_string(n);
        // Column 10: address count; SC5 takes two, SC16 (the VXC adapter) none.
        const int addresses = n == 5 ? 2 : n == 16 ? 0 : 1;
        // The line starts with a comma, so column 0 is empty. The model is then in column 3, the
        // item key in column 4 and the address count in column 10.
        const std::string line = ",syscon,Controller,R-" + key + "," + key + ",50,,,50,50," + std::to_string(addresses);
        catalogue->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(line)));
    }
    for (int n = 1; n <= 10; ++n) {
        const std::string key = "ITEM_RC" + std::to_string(n);
        std::string line = ",remcon,Remote,R-" + key + "," + key + ",50";
        // Columns 6 to 38 stay empty and column 39 gets a 1, which makes a row of 40 columns.
        for (int c = 6; c <= 39; ++c)
            line += c == 39 ? ",1" : ",";
        catalogue->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(CCsvRow(line)));
    }
}

QString Model(const char* key) { return QStringLiteral("R-") + QLatin1String(key); }

// Makes a controller whose model leads to the catalogue record of the given key, so AddRecords has
// to run first for its kind and address count to be found.
std::unique_ptr<CSystemController> Controller(const char* key, int connection = 2)
{
    auto c = std::make_unique<CSystemController>();
    c->m_strModel = Model(key);
    c->m_nConnection = connection;
    return c;
}

template <class T>
std::unique_ptr<T> Read(const QByteArray& bytes)
{
    CArchive in(bytes);
    std::unique_ptr<T> item = in.ReadOwned<T>();
    // A reader that takes fewer bytes than the schema stores would still return an object; the
    // check for leftover bytes catches that.
    EXPECT_EQ(in.BytesLeft(), 0);
    return item;
}

// Puts a hand-made class tag before a record body, so that a test can offer any schema number to
// the reader. The tag is the new-class mark 0xFFFF, the schema, the length of the class name and
// the name without its closing zero.
QByteArray Tagged(const char* cls, unsigned schema, const QByteArray& body)
{
    CArchive out;
    out << WORD(0xFFFF) << WORD(schema) << WORD(qstrlen(cls));
    out.Write(cls, qint64(qstrlen(cls)));
    return out.Data() + body;
}

} // namespace

// Covers how the address list grows, fills up and is cleared, and which indexes are accepted.
TEST(ControlItemRules, AddressLists)
{
    AddRecords();
    CSystemController two;
    two.m_strModel = Model("ITEM_SC5");
    // No address set on a list naming none leaves it as it is ([] and
    // [-1, -1] say the same), so an OK that changed nothing writes nothing.
    two.AssignAddresses(-1);
    EXPECT_TRUE(two.m_addresses.m_values.empty());
    // The record of SC5 asks for two addresses, so the list runs on from the first: 201 and 202.
    two.AssignAddresses(201);
    EXPECT_EQ(two.m_addresses.m_values, (CIntArray{201, 202}));
    // This list does name addresses, so clearing it writes -1 into each slot and keeps its length
    // of two.
    two.AssignAddresses(-1);
    EXPECT_EQ(two.m_addresses.m_values, (CIntArray{-1, -1}));
    two.m_addresses.m_values = {-1};
    // A list of one -1 names no address either, so it is left at that length and not stretched to
    // the two slots of the model.
    two.AssignAddresses(-1);
    EXPECT_EQ(two.m_addresses.m_values, (CIntArray{-1}));
    // Reading past the end gives -1, the same as an unset slot. A negative index is an error for
    // both reading and writing.
    EXPECT_EQ(two.GetAddress(5), -1);
    EXPECT_THROW(two.GetAddress(-1), CInvalidArgException);
    EXPECT_THROW(two.SetAddress(-1, 3), CInvalidArgException);

    CSystemController one;
    one.m_addresses.Add(9);
    // The list held one entry. Writing slot 3 extends it to four and fills the gap, slots 1 and 2,
    // with -1.
    one.SetAddress(3, 7);
    EXPECT_EQ(one.m_addresses.m_values, (CIntArray{9, -1, -1, 7}));

    // A VXC takes at least one address; a system controller of none gets none.
    CVXC vxc;
    vxc.m_strModel = Model("ITEM_SC16");
    vxc.AssignAddresses(50);
    EXPECT_EQ(vxc.m_addresses.m_values, (CIntArray{50}));
    CSystemController adapter;
    adapter.m_strModel = Model("ITEM_SC16");
    adapter.AssignAddresses(50);
    EXPECT_TRUE(adapter.m_addresses.m_values.empty());

    CRemoteController rc;
    rc.m_strModel = Model("ITEM_RC2");
    rc.AssignAddresses(101);
    EXPECT_EQ(rc.m_addresses.m_values, (CIntArray{101}));
}

TEST(ControlItemRules, Predicates)
{
    AddRecords();
    // Central for the controller's own checks; centralized for the address
    // rules and the proposal, where SC11 (kind 92) does not count.
    const struct {
        const char* key;
        bool central, centralized;
    } controllers[] = {
        {"ITEM_SC1", false, false},  {"ITEM_SC2", false, false},  {"ITEM_SC3", false, false},
        {"ITEM_SC4", false, false},  {"ITEM_SC5", true, true},    {"ITEM_SC6", true, true},
        {"ITEM_SC7", true, true},    {"ITEM_SC8", true, true},    {"ITEM_SC9", false, false},
        {"ITEM_SC10", false, false}, {"ITEM_SC11", true, false},  {"ITEM_SC12", true, true},
        {"ITEM_SC15", true, true},   {"ITEM_SC17", true, true},   {"ITEM_SC18", true, true},
    };
    for (const auto& c : controllers) {
        // The two answers come from different places, the controller itself and a function on its
        // item kind, and they differ for SC11, so one cannot replace the other.
        EXPECT_EQ(Controller(c.key)->IsCentralController(), c.central) << c.key;
        EXPECT_EQ(IsCentralizedControllerKind(Controller(c.key)->GetItemKind()), c.centralized) << c.key;
    }
    // None of these numbers may count as centralized. The value -1 matters in practice, since
    // GetItemKind returns it for a model the catalogue lacks.
    for (int kind : {-1, 0, 31, 34, 78, 80, 81, 83, 104, 106, 116, 129, 131, 191, 217, 220})
        EXPECT_FALSE(IsCentralizedControllerKind(kind)) << kind;
    EXPECT_FALSE(Controller("NO-SUCH")->IsCentralController());

    // The two properties are independent, and all four combinations occur: RC1 has neither, RC2 is
    // KE alone, RC7 is Aerwyn alone and RC6 is both.
    const struct {
        const char* key;
        bool ke;
        bool aerwyn;
    } remotes[] = {
        {"ITEM_RC1", false, false}, {"ITEM_RC2", true, false},  {"ITEM_RC3", true, false}, {"ITEM_RC4", false, false},
        {"ITEM_RC5", false, false}, {"ITEM_RC6", true, true},   {"ITEM_RC7", false, true}, {"ITEM_RC8", false, false},
        {"ITEM_RC9", false, true},  {"ITEM_RC10", true, false},
    };
    for (const auto& r : remotes) {
        CRemoteController rc;
        rc.m_strModel = Model(r.key);
        EXPECT_EQ(rc.IsKE(), r.ke) << r.key;
        EXPECT_EQ(rc.IsAerwynRemoteController(), r.aerwyn) << r.key;
    }
}

TEST(ControlItemRules, FilterByKindAndLine)
{
    AddRecords();
    // This vector owns the controllers and has to outlive both filters, which work on the plain
    // pointers collected below.
    std::vector<std::unique_ptr<CSystemController>> owned;
    owned.push_back(Controller("ITEM_SC5", 2));
    owned.push_back(Controller("ITEM_SC7", 2));
    owned.push_back(Controller("ITEM_SC5", 1));
    owned.push_back(Controller("ITEM_SC5", 2));
    std::vector<CSystemController*> list;
    for (const auto& c : owned)
        list.push_back(c.get());

    // Three of the four controllers are SC5 models and match kind 32. Without the line restriction
    // their differing connections do not matter.
    CSystemControllerFilter any(list, 32, false);
    EXPECT_EQ(any.Count(), 3);
    // With the restriction the SC5 on connection 1 drops out, which leaves entries 0 and 3.
    CSystemControllerFilter line(list, 32, true);
    EXPECT_EQ(line.Count(), 2);
    EXPECT_EQ(line.Next(), list[0]);
    EXPECT_EQ(line.Next(), list[3]);
    // Next walks the matches in list order and returns null once they are used up.
    EXPECT_EQ(line.Next(), nullptr);
    EXPECT_EQ(line.Count(), 2); // the cursor does not count
    // Entry 2 is the one left out of the count and of Next because of its line. Matches still
    // accepts it, so it does not apply the line restriction.
    EXPECT_TRUE(line.Matches(list[2]));
}

// The control items do not treat identity alike when copied, so a change to one class must not be
// carried over to the others unchecked.
TEST(ControlItemRules, CopiesAndCopyFrom)
{
    CSystemController sc;
    sc.m_strModel = QStringLiteral("A");
    sc.m_strName = QStringLiteral("N");
    sc.m_nToBMS = 1;
    // A copied system controller takes over the values but gets an id of its own.
    CSystemController scCopy(sc);
    EXPECT_FALSE(scCopy.HasSameId(sc));
    EXPECT_EQ(scCopy.m_strName, QStringLiteral("N"));

    CRemoteController rc;
    rc.m_strModel = QStringLiteral("B");
    rc.m_strLinkedModel = QStringLiteral("L");
    rc.m_nStandard = 1;
    CRemoteController target;
    // CopyFrom on a remote controller takes the model and the linked model. It leaves m_nStandard
    // and the id of the target as they were.
    target.CopyFrom(rc);
    EXPECT_EQ(target.m_strModel, QStringLiteral("B"));
    EXPECT_EQ(target.m_strLinkedModel, QStringLiteral("L"));
    EXPECT_EQ(target.m_nStandard, 0); // kept
    EXPECT_FALSE(target.HasSameId(rc));

    CAerwyn aw;
    aw.m_strModel = QStringLiteral("C");
    // Unlike the controllers, a copied CAerwyn keeps the id of its source.
    CAerwyn awCopy(aw);
    EXPECT_TRUE(awCopy.HasSameId(aw));

    CVXC vxc;
    vxc.m_strText = QStringLiteral("t");
    vxc.m_nPowerSource = 2;
    CVXC vxcCopy(vxc);
    EXPECT_FALSE(vxcCopy.HasSameId(vxc));
    EXPECT_EQ(vxcCopy.m_nPowerSource, 2);
    CVXC vxcTarget;
    // The id is noted before the call, to show that CopyFrom changes the contents and not the
    // identity of the target.
    const std::uint64_t id = vxcTarget.m_id.Value();
    vxcTarget.CopyFrom(vxc);
    EXPECT_EQ(vxcTarget.m_id.Value(), id);
    EXPECT_EQ(vxcTarget.m_strText, QStringLiteral("t"));

    CDCMC d;
    d.m_nContacts = 5;
    // Setting entry 2 of an empty list creates entries 0 and 1 as empty strings.
    d.SetMonitoredDevice(2, QStringLiteral("x"));
    EXPECT_EQ(d.m_monitoredDevices, (QStringList{QString(), QString(), QStringLiteral("x")}));
    // Reading past the end gives an empty string and does not extend the list.
    EXPECT_EQ(d.GetMonitoredDevice(7), QString());
    CDCMC dTarget;
    dTarget.CopyFrom(d);
    EXPECT_EQ(dTarget.m_nContacts, 5);
    EXPECT_EQ(dTarget.m_monitoredDevices.size(), 3);
}

TEST(ControlItemRules, OlderSchemasReadWithTheDefaults)
{
    // The schema 1 body: model, connection, id and an empty address list. Fields are read by
    // position, so the order of these writes is the file format.
    CArchive body;
    body << QString(QStringLiteral("SC")) << std::int32_t(1);
    CUniqueId id;
    id.SetValue(77);
    id.Serialize(body);
    CInts none;
    none.Serialize(body);
    auto one = Read<CSystemController>(Tagged("CSystemController", 1, body.Data()));
    EXPECT_EQ(one->m_nConnection, 1);
    EXPECT_EQ(one->m_id.Value(), 77u);
    EXPECT_EQ(one->m_nIPAddress, 0u);
    EXPECT_TRUE(one->m_strSymbol.isEmpty());
    EXPECT_EQ(one->m_nToBMS, 0);

    // Schema 2 is the schema 1 body with the IP address and the symbol added at the end. The name
    // came later, so it has to read as empty.
    CArchive two;
    two.Write(body.Data().constData(), body.Data().size());
    two << DWORD(5) << QString(QStringLiteral("SYM"));
    auto s2 = Read<CSystemController>(Tagged("CSystemController", 2, two.Data()));
    EXPECT_EQ(s2->m_nIPAddress, 5u);
    EXPECT_EQ(s2->m_strSymbol, QStringLiteral("SYM"));
    EXPECT_TRUE(s2->m_strName.isEmpty());

    CArchive v;
    v << QString(QStringLiteral("VXC"));
    id.Serialize(v);
    none.Serialize(v);
    // The stored numbers are 0 and 2. The expected m_nAiAo of 1 is neither of them, so it can come
    // only from the default for a field that schema 1 does not store.
    v << std::int32_t(0) << std::int32_t(2) << QString(QStringLiteral("T"));
    auto vxc = Read<CVXC>(Tagged("CVXC", 1, v.Data()));
    EXPECT_EQ(vxc->m_nAiAo, 1);
    EXPECT_EQ(vxc->m_nPowerSource, 2);

    CArchive a;
    // Schema 1 of CAerwyn ends after the address list; connection, reference and the main flag are
    // absent and keep their defaults.
    a << QString(QStringLiteral("AW")) << QString(QStringLiteral("G")) << QString(QStringLiteral("D"));
    id.Serialize(a);
    none.Serialize(a);
    auto aw = Read<CAerwyn>(Tagged("CAerwyn", 1, a.Data()));
    EXPECT_EQ(aw->m_nConnection, 0);
    EXPECT_TRUE(aw->m_strReference.isEmpty());
    EXPECT_EQ(aw->m_strGroupName, QStringLiteral("G"));

    CArchive d;
    // The system index is stored right after the contacts and before the id. Connection and the
    // device list do not exist in schema 1.
    d << QString(QStringLiteral("PI")) << std::int32_t(4) << std::int32_t(1);
    id.Serialize(d);
    none.Serialize(d);
    auto dcmc = Read<CDCMC>(Tagged("CDCMC", 1, d.Data()));
    EXPECT_EQ(dcmc->m_nContacts, 4);
    EXPECT_EQ(dcmc->m_nSystemIndex, 1);
    EXPECT_EQ(dcmc->m_nConnection, 0);
    EXPECT_TRUE(dcmc->m_monitoredDevices.isEmpty());
}

TEST(ControlItemRules, StoredValuesTheItemsCannotCarryAreRefused)
{
    // Builds a record with the schema 3 layout whatever schema number is given, so a case differs
    // from a good record in just one respect.
    auto controller = [](std::int32_t connection, std::vector<int> addresses, UINT schema) {
        CArchive b;
        b << QString(QStringLiteral("SC")) << connection;
        CUniqueId id;
        id.Serialize(b);
        CInts list;
        for (int x : addresses)
            list.Add(x);
        list.Serialize(b);
        b << DWORD(0) << QString() << QString() << std::int32_t(0);
        return Tagged("CSystemController", schema, b.Data());
    };
    // Both ends of the accepted address range, -1 for unset and 65535, are read without complaint.
    // The next two lines go one step past each end.
    EXPECT_NO_THROW(Read<CSystemController>(controller(2, {-1, 65535}, 3)));
    EXPECT_THROW(Read<CSystemController>(controller(2, {65536}, 3)), CInvalidArgException);
    EXPECT_THROW(Read<CSystemController>(controller(2, {-2}, 3)), CInvalidArgException);
    EXPECT_THROW(Read<CSystemController>(controller(100, {}, 3)), CInvalidArgException);
    // The contents are fine here, but schema 4 is newer than the reader knows. That is an archive
    // error and not an invalid argument, and callers can tell the two apart.
    EXPECT_THROW(Read<CSystemController>(controller(2, {}, 4)), CArchiveException);
}

TEST(ControlItemRules, PoolValuesOutsideTheAddressRangeAreRefused)
{
    // A pool with one reserved range and one queued number. A range is stored as its first and
    // last number, so the same value written twice reserves a single address.
    auto pool = [](std::int32_t counter, std::int32_t reserved, std::int32_t queued) {
        CArchive b;
        b << std::int32_t(2147483647) << std::int32_t(0) << counter << std::int32_t(1) << reserved << reserved
          << std::int32_t(1) << queued;
        return b.Data();
    };
    // One good pool, then one bad value each in the counter, the reserved range and the queue, so
    // that each of the three is shown to be checked. The good pool queues -1, the low end of the
    // accepted range.
    const struct {
        const char* what;
        QByteArray bytes;
        bool refused;
    } cases[] = {
        {"all inside", pool(250, 201, -1), false},
        {"counter 65536", pool(65536, 1, 1), true},
        {"reserved -2", pool(1, -2, 1), true},
        {"queued 100000", pool(1, 1, 100000), true},
    };
    for (const auto& c : cases) {
        // Reading adds to what a pool already holds, so each case starts with a new one.
        CSerialNo read;
        CArchive in(c.bytes);
        if (c.refused)
            EXPECT_THROW(read.Serialize(in), CInvalidArgException) << c.what;
        else
            EXPECT_NO_THROW(read.Serialize(in)) << c.what;
    }
}

// A missing catalogue record is an ordinary state and not an error: loading returns 0, the kind is
// -1, the address count is 0, and nothing is thrown.
TEST(ControlItemRules, PicturesOfModelsTheCatalogueLacksAreNotLoaded)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    CSystemController c;
    c.m_strModel = QStringLiteral("NO-SUCH");
    EXPECT_EQ(c.LoadPicture(&picture), 0);
    CAerwyn a;
    EXPECT_EQ(a.LoadPicture(&picture, true), 0);
    EXPECT_EQ(picture.size(), QSize(2, 2)); // the holder stays
    EXPECT_EQ(c.GetItemKind(), -1);
    EXPECT_EQ(c.GetAddressCount(), 0);
    EXPECT_FALSE(c.IsCentralController());
}

// Spells out the complete stored form of each item. A field that moves, changes its width or
// disappears breaks existing files, and this test shows it.
TEST(ControlItemRules, RecordsAreWrittenByteForByte)
{
    auto written = [](const CObject& o) {
        CArchive out;
        out.WriteObject(&o);
        return out.Data();
    };
    // The schema and the name length are 16-bit numbers with the low byte first. Writing one byte
    // and a zero works because both values stay below 256.
    auto tag = [](const char* cls, unsigned schema) {
        QByteArray b("\xFF\xFF", 2);
        b += char(schema);
        b += '\0';
        b += char(qstrlen(cls));
        b += '\0';
        return b + QByteArray(cls);
    };
    // Writes 32 bits with the low byte first, independent of the byte order of the machine running
    // the test.
    auto i32 = [](qint32 v) {
        QByteArray b;
        for (int k = 0; k < 4; ++k)
            b += char((quint32(v) >> (8 * k)) & 0xFF);
        return b;
    };
    // Short strings are stored as one length byte followed by the characters, without a closing
    // zero.
    auto str = [](const char* s) { return QByteArray(1, char(qstrlen(s))) + QByteArray(s); };
    // The id takes 64 bits, low half first, so 7 is written as 7 and then 0.
    const QByteArray id7 = i32(7) + i32(0);
    // The list length takes 16 bits and each address 32. The explicit length of 2 is needed
    // because the zero byte would otherwise end the literal after its first character.
    const QByteArray oneAddress = QByteArray("\x01\x00", 2) + i32(201);

    CSystemController sc;
    sc.m_strModel = QStringLiteral("SC");
    sc.m_id.SetValue(7);
    sc.m_addresses.Add(201);
    sc.m_nIPAddress = 0xC0A80101;
    sc.m_strSymbol = QStringLiteral("S");
    sc.m_strName = QStringLiteral("N");
    sc.m_nToBMS = 1;
    // The connection was not set above, so the 2 after the model is its default.
    EXPECT_EQ(written(sc), tag("CSystemController", 3) + str("SC") + i32(2) + id7 + oneAddress + i32(0xC0A80101) +
                               str("S") + str("N") + i32(1));

    CAerwyn aw;
    aw.m_strModel = QStringLiteral("AW");
    aw.m_id.SetValue(7);
    aw.m_strGroupName = QStringLiteral("G");
    aw.m_strDescription = QStringLiteral("D");
    aw.m_addresses.Add(201);
    aw.m_nConnection = 1;
    aw.m_strReference = QStringLiteral("R");
    aw.m_nMain = 1;
    EXPECT_EQ(written(aw),
              tag("CAerwyn", 3) + str("AW") + str("G") + str("D") + id7 + oneAddress + i32(1) + str("R") + i32(1));

    CVXC vxc;
    vxc.m_strModel = QStringLiteral("V");
    vxc.m_id.SetValue(7);
    vxc.m_addresses.Add(201);
    vxc.m_strText = QStringLiteral("T");
    // None of the three numbers was set, so the ones are defaults: two stand before the text and
    // one after it.
    EXPECT_EQ(written(vxc), tag("CVXC", 2) + str("V") + id7 + oneAddress + i32(1) + i32(1) + str("T") + i32(1));

    CDCMC d;
    d.m_strModel = QStringLiteral("PI");
    d.m_id.SetValue(7);
    d.m_addresses.Add(201);
    d.m_nSystemIndex = 3;
    d.m_monitoredDevices = {QStringLiteral("A")};
    // The 2 is the default number of contacts and the 3 is the system index. The device list is
    // stored as a 32-bit count followed by its strings.
    EXPECT_EQ(written(d), tag("CDCMC", 2) + str("PI") + i32(2) + i32(3) + id7 + oneAddress + i32(0) + i32(1) + str("A"));

    CRemoteController rc;
    rc.m_strModel = QStringLiteral("RC");
    rc.m_id.SetValue(7);
    rc.m_addresses.Add(201);
    rc.m_strLinkedModel = QStringLiteral("L");
    rc.m_nStandard = 1;
    EXPECT_EQ(written(rc), tag("CRemoteController", 3) + str("RC") + id7 + oneAddress + str("L") + i32(1));
}

// Writing applies the same limits as reading. Without that, a file could be saved that cannot be
// opened again.
TEST(ControlItemRules, ValuesTheReaderRefusesAreNeverWritten)
{
    auto writes = [](const CObject& o) {
        CArchive out;
        out.WriteObject(&o);
    };
    // The string is far longer than the description field may be when stored.
    const QString tooLong(10000, QLatin1Char('x'));
    CRemoteController rc;
    rc.m_nStandard = 10;
    CAerwyn aerwyn;
    aerwyn.m_nMain = 10;
    CAerwyn described;
    described.m_strDescription = tooLong;
    CVXC vxc;
    vxc.m_nPowerSource = 100;
    CVXC addressed;
    // One above 65535, the highest address the reader accepts.
    addressed.m_addresses.Add(65536);
    CDCMC onSystem101;
    // Index 99 is the last one that can be stored, as the end of this test shows, so 100 is the
    // first to be refused.
    onSystem101.m_nSystemIndex = 100;
    CDCMC tenDevices;
    // Nine monitored devices still fit, ten do not.
    tenDevices.m_monitoredDevices = QStringList(10, QStringLiteral("D"));
    CSystemController sc;
    sc.m_nToBMS = 100;
    const struct {
        const char* what;
        const CObject* item;
    } cases[] = {
        {"remote controller included 10", &rc},       {"ventilation main 10", &aerwyn},
        {"ventilation description of 10000", &described}, {"VXC power source 100", &vxc},
        {"VXC address 65536", &addressed},            {"PI/AI/DIDO on system index 100", &onSystem101},
        {"PI/AI/DIDO with ten devices", &tenDevices}, {"system controller to BMS 100", &sc},
    };
    for (const auto& c : cases)
        EXPECT_THROW(writes(*c.item), CInvalidArgException) << c.what;

    // The largest values the reader takes are written and read back.
    CDCMC last;
    last.m_nSystemIndex = 99;
    last.m_monitoredDevices = QStringList(9, QStringLiteral("D"));
    CVXC powered;
    powered.m_nPowerSource = 99;
    CArchive out;
    // Both items go into one archive and have to be read back in the same order, first the CDCMC
    // and then the CVXC.
    out.WriteObject(&last);
    out.WriteObject(&powered);
    CArchive in(out.Data());
    EXPECT_EQ(in.ReadOwned<CDCMC>()->m_nSystemIndex, 99);
    EXPECT_EQ(in.ReadOwned<CVXC>()->m_nPowerSource, 99);
}
