// The one-line text form of every control item: round trips, the examples
// of the form, cut-short texts and the limits the form can carry.
#include <gtest/gtest.h>

#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "framework/Exceptions.h"

namespace {
// Read as a signed number this takes 20 characters, a minus sign and 19 digits, which fills the
// whole id field, so the example needs no padding.
constexpr std::uint64_t kSmallestId = 0x8000000000000001ull; // -9223372036854775807

template <class T>
QString TextOf(const T& item)
{
    QString text;
    item.ToText(text);
    return text;
}

// Reads a fresh item from position 0. FromText returns the position after the last character it
// used, which is handed out through end for callers that check how far the reader went.
template <class T>
std::unique_ptr<T> ReadBack(const QString& text, int* end = nullptr)
{
    auto item = std::make_unique<T>();
    const int e = item->FromText(text, 0);
    if (end)
        *end = e;
    return item;
}
} // namespace

TEST(ControlText, RemoteControllerExample)
{
    CRemoteController rc;
    rc.m_id.SetValue(kSmallestId);
    rc.m_strModel = QStringLiteral("KIR-F27MEA");
    rc.m_nStandard = 1;
    rc.m_addresses.Add(101);
    // The text splits into 20 characters of id, 0010 as the four-digit length of the model, its 10
    // characters, 0000 for the empty linked model, 1 for m_nStandard and 101 with its closing
    // colon: 20 + 4 + 10 + 4 + 1 + 4 = 43, the end position expected below.
    EXPECT_EQ(TextOf(rc), QStringLiteral("-92233720368547758070010KIR-F27MEA00001101:"));

    int end = 0;
    auto back = ReadBack<CRemoteController>(TextOf(rc), &end);
    EXPECT_EQ(end, 43);
    EXPECT_EQ(back->m_id.Value(), kSmallestId);
    EXPECT_EQ(back->m_strModel, QStringLiteral("KIR-F27MEA"));
    EXPECT_TRUE(back->m_strLinkedModel.isEmpty());
    EXPECT_EQ(back->m_nStandard, 1);
    EXPECT_EQ(back->m_addresses.m_values, (CIntArray{101}));
}

TEST(ControlText, ToTextAppendsAndNeverEmpties)
{
    CVXC vxc;
    QString text = QStringLiteral("keep");
    vxc.ToText(text);
    EXPECT_TRUE(text.startsWith(QLatin1String("keep")));
    EXPECT_EQ(text.size(), 4 + TextOf(vxc).size());
}

TEST(ControlText, AddressLists)
{
    const struct {
        const char* tail;
        CIntArray addresses;
    } cases[] = {
        {"-1:-1:", {-1, -1}},
        {"", {}},
        {"101:102", {101}},     // no closing colon: the last piece is ignored
        {"::", {0, 0}},         // empty pieces read as 0
        {" 7x:+8:", {7, 8}},    // leading blanks, a sign, digits up to another character
    };
    CRemoteController rc;
    rc.m_strModel = QStringLiteral("R");
    // Without addresses the text ends at the last fixed field, so each tail lands exactly where
    // the address list begins.
    const QString head = TextOf(rc);
    for (const auto& c : cases) {
        auto back = ReadBack<CRemoteController>(head + QLatin1String(c.tail));
        EXPECT_EQ(back->m_addresses.m_values, c.addresses) << c.tail;
    }
}

TEST(ControlText, SystemControllerIpAndFields)
{
    CSystemController sc;
    sc.m_nIPAddress = 0xC0A80101; // 192.168.1.1
    const QString text = TextOf(sc);
    // The offset skips 20 characters of id, the four-digit length of an empty model and two more
    // characters. The IP address is a decimal number behind its own two-digit length: 3232235777
    // has 10 digits, so 10 and the number make 12 characters.
    EXPECT_EQ(text.mid(20 + 4 + 2, 12), QStringLiteral("103232235777"));

    CSystemController none;
    // A zero address is still written, as length 01 and the digit 0.
    EXPECT_EQ(TextOf(none).mid(20 + 4 + 2, 3), QStringLiteral("010"));

    CSystemController full;
    full.m_id.SetValue(42);
    full.m_strModel = QStringLiteral("DE-200");
    full.m_nConnection = 1;
    // The largest 32-bit value shows that the address is read back unsigned; 4294967295 would not
    // fit a signed 32-bit integer.
    full.m_nIPAddress = 0xFFFFFFFF;
    full.m_strSymbol = QStringLiteral("S-1");
    full.m_nToBMS = 1;
    full.m_strName = QStringLiteral("not in the text");
    full.AssignAddresses(-1);
    full.SetAddress(1, 202);
    auto back = ReadBack<CSystemController>(TextOf(full));
    EXPECT_EQ(back->m_id.Value(), 42u);
    EXPECT_EQ(back->m_strModel, full.m_strModel);
    EXPECT_EQ(back->m_nConnection, 1);
    EXPECT_EQ(back->m_nIPAddress, 0xFFFFFFFFu);
    EXPECT_EQ(back->m_strSymbol, full.m_strSymbol);
    EXPECT_EQ(back->m_nToBMS, 1);
    EXPECT_EQ(back->m_addresses.m_values, (CIntArray{-1, 202}));
    // The text carries neither the name nor the owner, so a caller that needs them has to set them
    // after reading.
    EXPECT_TRUE(back->m_strName.isEmpty());
    EXPECT_EQ(back->m_pOwner, nullptr);
}

TEST(ControlText, EveryClassRoundTrips)
{
    CAerwyn aw;
    aw.m_id.SetValue(7);
    aw.m_strModel = QStringLiteral("AWX-250RX-E");
    aw.m_strGroupName = QStringLiteral("Lobby");
    aw.m_strDescription = QStringLiteral("Hall");
    aw.m_nConnection = 1;
    aw.m_strReference = QStringLiteral("R1");
    aw.m_nMain = 1;
    aw.m_addresses.Add(3);
    auto aw2 = ReadBack<CAerwyn>(TextOf(aw));
    // Equal texts alone would not reveal a field that ToText leaves out, so some fields are also
    // compared directly.
    EXPECT_EQ(TextOf(*aw2), TextOf(aw));
    EXPECT_EQ(aw2->m_strGroupName, aw.m_strGroupName);
    EXPECT_EQ(aw2->m_nMain, 1);

    CVXC vxc;
    vxc.m_id.SetValue(8);
    vxc.m_strModel = QStringLiteral("KAX-VX10A");
    vxc.m_nConnection = 0;
    vxc.m_nAiAo = 0;
    vxc.m_nPowerSource = 2;
    vxc.m_strText = QStringLiteral("free text");
    vxc.m_addresses.Add(201);
    auto vxc2 = ReadBack<CVXC>(TextOf(vxc));
    EXPECT_EQ(TextOf(*vxc2), TextOf(vxc));
    EXPECT_EQ(vxc2->m_nPowerSource, 2);
    EXPECT_EQ(vxc2->m_nAiAo, 0);

    CDCMC d;
    d.m_id.SetValue(9);
    d.m_strModel = QStringLiteral("KAX-PI10A");
    d.m_nSystemIndex = 12;
    d.m_nContacts = 3;
    d.m_nConnection = 1;
    d.m_monitoredDevices = {QStringLiteral("A"), QStringLiteral(""), QStringLiteral("Pump")};
    d.m_addresses.Add(12);
    auto d2 = ReadBack<CDCMC>(TextOf(d));
    EXPECT_EQ(TextOf(*d2), TextOf(d));
    EXPECT_EQ(d2->m_nSystemIndex, 12);
    // Only m_nSystemIndex travels in the text; the pointer stays null until the index is resolved
    // against the systems of a project.
    EXPECT_EQ(d2->m_pSystem, nullptr);

    // The monitored-device texts are appended to what the item holds.
    CDCMC two;
    two.m_monitoredDevices = {QStringLiteral("x"), QStringLiteral("y")};
    two.FromText(TextOf(d), 0);
    // Two texts held before plus three read, the empty one included, make five. Reading into a
    // used item therefore needs its list cleared first if only the new texts are wanted.
    EXPECT_EQ(two.m_monitoredDevices.size(), 5);
}

TEST(ControlText, CutShortTextsLeaveTheRestEmpty)
{
    CAerwyn aw;
    aw.m_id.SetValue(5);
    aw.m_strModel = QStringLiteral("AWX-250RX-E");
    aw.m_strGroupName = QStringLiteral("Lobby");
    aw.m_strDescription = QStringLiteral("Hall");
    aw.m_addresses.Add(4);
    const QString text = TextOf(aw);
    for (int n = 0; n <= text.size(); ++n) {
        CAerwyn back;
        // Every prefix is used up to its end and no further, so a cut inside a length, a number or
        // a string ends the reading without an exception.
        EXPECT_EQ(back.FromText(text.left(n), 0), n) << n;
    }
    // Right after the last fixed field: no addresses.
    QString fixed = text;
    // Removes the single address 4 and its colon, two characters.
    fixed.chop(2);
    CAerwyn back;
    back.FromText(fixed, 0);
    EXPECT_TRUE(back.m_addresses.m_values.empty());
    EXPECT_EQ(back.m_strDescription, QStringLiteral("Hall"));
}

TEST(ControlText, ValuesTheFormCannotCarryAreRefused)
{
    CRemoteController longModel;
    longModel.m_strModel = QString(10000, QLatin1Char('M'));
    QString text = QStringLiteral("keep");
    EXPECT_THROW(longModel.ToText(text), CInvalidArgException);
    // The refusal comes before anything is appended, so the caller's text is still usable after
    // the exception.
    EXPECT_EQ(text, QStringLiteral("keep"));
    longModel.m_strModel.chop(1); // 9999 characters fit
    QString fits;
    longModel.ToText(fits);
    EXPECT_EQ(ReadBack<CRemoteController>(fits)->m_strModel.size(), 9999);

    CRemoteController included;
    included.m_nStandard = 10;
    EXPECT_THROW(included.ToText(text), CInvalidArgException);

    CDCMC index;
    index.m_nSystemIndex = 100;
    EXPECT_THROW(index.ToText(text), CInvalidArgException);
    // Back at 99, the largest index of two digits, so that the refusal further down can only come
    // from the ten device texts.
    index.m_nSystemIndex = 99;
    EXPECT_NO_THROW(index.ToText(text));
    index.m_monitoredDevices = QStringList(10, QStringLiteral("x"));
    EXPECT_THROW(index.ToText(text), CInvalidArgException);

    CSystemController negative;
    negative.m_nConnection = -1;
    EXPECT_THROW(negative.ToText(text), CInvalidArgException);
}
