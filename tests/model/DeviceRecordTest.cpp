/*
 * Writes a device through CArchive and compares the result with bytes built by hand, then reads
 * such records back under several project file versions and in damaged form. The reader takes the
 * file version from two fields of the application object, which must be set before reading, and
 * the tests set the major number back to 2 at the end. CommonRecord and Sample hold the same
 * values, so a change to one needs the same change to the other.
 */
#include <cstring>
#include <gtest/gtest.h>
#include "BaseTreeBuilder.h"
#include "framework/Archive.h"
#include "model/NullAttribute.h"

using namespace basetest;

namespace {
// Little-endian byte builder for hand-made records.
struct Bytes {
    QByteArray b;
    Bytes& w(quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); return *this; }
    // The cast to unsigned keeps the shifts well defined for negative values; -1 becomes four
    // bytes FF.
    Bytes& i(qint32 v) { for (int k = 0; k < 4; ++k) b.append(char((quint32(v) >> (8 * k)) & 0xFF)); return *this; }
    Bytes& d(double v) { char c[8]; std::memcpy(c, &v, 8); b.append(c, 8); return *this; }
    Bytes& s(const char* text) { b.append(char(std::strlen(text))).append(text); return *this; }
    // The tag FFFF announces a class not met before in the archive. The name CDevice with schema 1
    // gives FF FF 01 00 07 00 and seven letters, 13 bytes in all.
    Bytes& cls(const char* name, quint16 schema) { w(0xFFFF).w(schema).w(quint16(std::strlen(name))); b.append(name); return *this; }
};

// The common attribute record with the given parts.
void CommonRecord(Bytes& r, bool sizes, bool addresses)
{
    r.i(3);                                     // capacity-code sum
    r.d(5.6).d(4.5).d(6.3).d(12.5).d(0.25);     // cooling, sensible, heating, pipe length, spare
    r.i(2);                                     // bends
    r.s("");                                    // model name
    r.i(0).i(23).i(9);                          // layout value, item kind, counter
    if (sizes)
        r.i(1).i(1).d(15.88).d(9.52).d(6.35);   // liquid given, gas given, gas, third, liquid
    if (addresses)
        r.w(2).i(51).i(-1);
}

std::unique_ptr<CDevice> Sample()
{
    auto d = std::make_unique<CDevice>(nullptr, nullptr, 0, CRect(221, 75, 293, 91));
    auto* a = new CNullAttribute;
    a->m_nCapacityCodeSum = 3;
    a->m_dCoolingCapacity = 5.6;
    a->m_dSensibleCapacity = 4.5;
    a->m_dHeatingCapacity = 6.3;
    a->m_dPipeLength = 12.5;
    a->m_dSpare = 0.25;
    a->m_nBends = 2;
    a->m_nItemKind = 23;
    a->m_nCounter = 9;
    a->m_bLiquidSizeGiven = 1;
    a->m_bGasSizeGiven = 1;
    a->m_dGasSize = 15.88;
    a->m_dThirdSize = 9.52;
    a->m_dLiquidSize = 6.35;
    a->SetAddress(0, 51);
    // The -1 in slot 1 still counts: the record holds two addresses, 51 and -1.
    a->SetAddress(1, -1);
    d->SetAttribute(a);
    d->m_nReplaceMark = 0;
    d->m_bActive = 1;
    return d;
}

std::unique_ptr<CDevice> Read(const QByteArray& bytes, int major, int sub)
{
    QuorApp()->ProjectFileMajorVersion = major;
    QuorApp()->ProjectFileSubVersion = sub;
    CArchive ar(bytes);
    std::unique_ptr<CDevice> d = ar.ReadOwned<CDevice>();
    // The records end with the device, so leftover bytes mean that a field was skipped.
    EXPECT_EQ(ar.BytesLeft(), 0);
    return d;
}
} // namespace

TEST(DeviceRecord, CurrentRecordIsByteExact)
{
    AppScope app;
    std::unique_ptr<CDevice> d = Sample();
    CArchive out;
    out.WriteObject(d.get());

    Bytes want;
    // The attribute is nested in the device and comes before the device's own fields, so the two
    // class tags stand back to back.
    want.cls("CDevice", 1).cls("CNullAttribute", 1);
    CommonRecord(want, true, true);
    want.i(0).i(221).i(75).i(293).i(91).i(1).i(0); // replace, rect, active, two-port flag
    EXPECT_EQ(out.Data().toHex(), want.b.toHex());

    std::unique_ptr<CDevice> back = Read(out.Data(), 7, 5);
    ASSERT_NE(back->Attribute(), nullptr);
    EXPECT_EQ(back->Rect(), CRect(221, 75, 293, 91));
    EXPECT_EQ(back->Attribute()->m_dLiquidSize, 6.35);
    EXPECT_EQ(back->Attribute()->GetAddress(0), 51);
    EXPECT_EQ(back->Attribute()->IsEqual(d->Attribute()), 1);
    app->ProjectFileMajorVersion = 2;
    app->ProjectFileSubVersion = 0;
}

TEST(DeviceRecord, OlderFileVersionsReadTheirOwnFields)
{
    AppScope app;
    struct Case {
        int major, sub;
        // Addresses appear from the 2.0 row on, the two-port flag from 3.0 and the sizes only with
        // 7.5. Each flag decides both what goes into the record and whether the stored value or
        // the default is expected.
        bool sizes, addresses, twoPort;
    } cases[] = {
        {1, 0, false, false, false},
        {2, 0, false, true, false},
        {3, 0, false, true, true},
        {7, 4, false, true, true},
        {7, 5, true, true, true},
    };
    for (const Case& c : cases) {
        Bytes r;
        r.cls("CDevice", 1).cls("CNullAttribute", 1);
        CommonRecord(r, c.sizes, c.addresses);
        r.i(0).i(1).i(2).i(3).i(4).i(0);
        if (c.twoPort)
            r.i(1);
        std::unique_ptr<CDevice> d = Read(r.b, c.major, c.sub);
        ASSERT_TRUE(d) << c.major;
        EXPECT_EQ(d->Rect(), CRect(1, 2, 3, 4));
        EXPECT_FALSE(d->IsActive());
        EXPECT_EQ(d->m_nStoredTwoPort, c.twoPort ? 1 : 0);
        EXPECT_EQ(d->TwoPortJointMember(), nullptr); // reading never links a joint pipe
        EXPECT_EQ(d->Attribute()->m_dLiquidSize, c.sizes ? 6.35 : 0.0);
        EXPECT_EQ(d->Attribute()->GetAddress(0), c.addresses ? 51 : -1);
        // An empty model keeps its kind, except in version 1 where a stored kind becomes the cap.
        EXPECT_EQ(d->Attribute()->GetItemKind(), 23);
    }
    app->ProjectFileMajorVersion = 2;
}

TEST(DeviceRecord, VersionOneEmptyModelBecomesCap)
{
    AppScope app;
    Bytes r;
    r.cls("CDevice", 1).cls("CNullAttribute", 1);
    // Kind 5 is stored here and must come back as 23. Sizes, addresses and the two-port flag are
    // left out, since version 1 does not read them.
    r.i(0).d(0).d(0).d(0).d(0).d(0).i(0).s("").i(0).i(5).i(0);
    r.i(0).i(0).i(0).i(1).i(1).i(1);
    std::unique_ptr<CDevice> d = Read(r.b, 1, 0);
    EXPECT_EQ(d->Attribute()->GetItemKind(), 23);
    app->ProjectFileMajorVersion = 2;
}

TEST(DeviceRecord, DamagedRecordsAbandonTheRead)
{
    AppScope app;
    // Set directly, as Read is not used here. Version 1, for example, would consume fewer bytes,
    // and a record cut near its end could then pass as whole.
    app->ProjectFileMajorVersion = 7;
    app->ProjectFileSubVersion = 5;
    CArchive out;
    std::unique_ptr<CDevice> d = Sample();
    out.WriteObject(d.get());
    const QByteArray good = out.Data();
    // Every truncation fails cleanly.
    for (int n = 0; n < good.size(); ++n) {
        CArchive ar(good.left(n));
        EXPECT_THROW(ar.ReadOwned<CDevice>(), CArchiveException) << n;
    }
    // An attribute of the wrong class.
    Bytes wrong;
    wrong.cls("CDevice", 1).cls("CInts", 1).w(0);
    CArchive ar(wrong.b);
    EXPECT_THROW(ar.ReadOwned<CDevice>(), CArchiveException);
    // A huge address count with no bytes behind it.
    Bytes huge;
    huge.cls("CDevice", 1).cls("CNullAttribute", 1);
    CommonRecord(huge, true, false);
    // The count FFFF is an escape to the 32-bit count that follows, 2,147,483,647. At four bytes
    // each that is about 8 GB, so the reader has to fail with its own exception and not with one
    // from the allocation.
    huge.w(0xFFFF).i(0x7FFFFFFF);
    CArchive ar2(huge.b);
    EXPECT_THROW(ar2.ReadOwned<CDevice>(), CArchiveException);
    app->ProjectFileMajorVersion = 2;
    app->ProjectFileSubVersion = 0;
}
