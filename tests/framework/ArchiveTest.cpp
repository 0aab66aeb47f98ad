#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/Archive.h"

namespace {

QByteArray Hex(const char* h)
{
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

// Two small serialisable classes: a leaf with a value and a node that owns a
// child and refers to another object without owning it.
class CTestLeaf : public CObject {
    QUOR_DECLARE_SERIAL(CTestLeaf)
public:
    std::int32_t value = 0;
    UINT seenSchema = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << value;
        } else {
            seenSchema = ar.GetObjectSchema();
            ar >> value;
        }
    }
};
QUOR_IMPLEMENT_SERIAL(CTestLeaf, CObject, 3)

class CTestNode : public CObject {
    QUOR_DECLARE_SERIAL(CTestNode)
public:
    std::unique_ptr<CTestLeaf> child;
    CObject* ref = nullptr;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteObject(child.get());
            ar.WriteObject(ref);
        } else {
            child = ar.ReadOwned<CTestLeaf>();
            ref = ar.ReadReference(QUOR_RUNTIME_CLASS(CObject));
        }
    }
};
QUOR_IMPLEMENT_SERIAL(CTestNode, CObject, 1)

class CTestChain : public CObject {
    QUOR_DECLARE_SERIAL(CTestChain)
public:
    std::unique_ptr<CObject> next;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar.WriteObject(next.get());
        else
            next.reset(ar.ReadObject(QUOR_RUNTIME_CLASS(CObject)));
    }
};
QUOR_IMPLEMENT_SERIAL(CTestChain, CObject, 1)

class CStrict : public CObject {
    QUOR_DECLARE_SERIAL(CStrict)
};
QUOR_IMPLEMENT_SERIAL_STRICT(CStrict, CObject, 2)

QByteArray StoreString(const QByteArray& bytes)
{
    CArchive ar;
    ar.WriteStringBytes(bytes);
    return ar.Data();
}

int ExpectArchiveFailure(const QByteArray& bytes, const CRuntimeClass* cls)
{
    CArchive ar(bytes);
    try {
        std::unique_ptr<CObject> o(ar.ReadObject(cls));
        ar.CheckAllOwned();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

} // namespace

TEST(Archive, StringLengthFormsAreByteExact)
{
    struct Case {
        int length;
        const char* prefix;
    } cases[] = {
        {0, "00"}, {254, "FE"}, {255, "FF FF 00"}, {300, "FF 2C 01"}, {0xFFFE, "FF FF FF FE FF 00 00"},
    };
    for (const Case& c : cases) {
        const QByteArray body(c.length, 'a');
        const QByteArray stored = StoreString(body);
        EXPECT_EQ(stored, Hex(c.prefix) + body) << c.length;
        CArchive in(stored);
        EXPECT_EQ(in.ReadStringBytes(), body) << c.length;
        EXPECT_EQ(in.BytesLeft(), 0);
    }
}

TEST(Archive, ReadsWideStringsAndCodePageText)
{
    // FF FE FF marker, then the character count, then UTF-16LE.
    CArchive wide(Hex("FF FE FF 03 41 00 E9 00 4E 01"));
    EXPECT_EQ(wide.ReadString(), QString::fromUtf16(u"A\u00e9\u014e"));

    CTextCodec cp1252("WINDOWS-1252");
    CArchive out(&cp1252);
    out << QString::fromUtf16(u"caf\u00e9 \u20ac");
    EXPECT_EQ(out.Data(), Hex("06 63 61 66 E9 20 80"));
    CArchive in(out.Data(), &cp1252);
    EXPECT_EQ(in.ReadString(), QString::fromUtf16(u"caf\u00e9 \u20ac"));
}

// Repeated short strings may come back as shared copies: every read still
// gives the text of its own bytes, whatever came before it.
TEST(Archive, RepeatedStringsReadAsTheirOwnText)
{
    CTextCodec cp1252("WINDOWS-1252");
    const QByteArray long65(65, 'L');
    const QByteArray long64(64, 'M');
    const QByteArray bytes = Hex("02 41 42") + Hex("02 41 43") + Hex("02 41 42") // AB AC AB
        + Hex("01 80") + Hex("01 80")                                          // euro twice
        + Hex("FF FE FF 02 41 00 42 00") + Hex("02 41 42")                     // wide AB, then AB
        + Hex("00") + Hex("02 41 42")                                          // empty, AB
        + Hex("41") + long65 + Hex("41") + long65 + Hex("40") + long64 + Hex("40") + long64
        + Hex("01 30 01 31 01 32 01 33 01 34 01 35 01 36 01 37 01 38")        // 0..8
        + Hex("02 41 42 02 41 43 01 30")                                       // AB AC 0
        // A name repeated among ever new names, then names of nine bytes and
        // more that differ only past their eighth.
        + Hex("03 52 4F 4B 02 4E 31 03 52 4F 4B 02 4E 32 02 4E 33 02 4E 34 02 4E 35 02 4E 36 02 4E 37 02 4E 38 02 4E 39")
        + Hex("03 52 4F 4B 02 4E 31 03 52 4F 4B")
        + Hex("09") + "ABCDEFGHI" + Hex("09") + "ABCDEFGHJ" + Hex("09") + "ABCDEFGHI" + Hex("09") + "ABCDEFGXI";
    const QString expected[] = {
        QStringLiteral("AB"), QStringLiteral("AC"), QStringLiteral("AB"),
        QString::fromUtf16(u"\u20ac"), QString::fromUtf16(u"\u20ac"),
        QStringLiteral("AB"), QStringLiteral("AB"), QString(), QStringLiteral("AB"),
        QString(long65), QString(long65), QString(long64), QString(long64),
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
        QStringLiteral("AB"), QStringLiteral("AC"), QStringLiteral("0"),
        QStringLiteral("ROK"), QStringLiteral("N1"), QStringLiteral("ROK"), QStringLiteral("N2"), QStringLiteral("N3"),
        QStringLiteral("N4"), QStringLiteral("N5"), QStringLiteral("N6"), QStringLiteral("N7"), QStringLiteral("N8"),
        QStringLiteral("N9"), QStringLiteral("ROK"), QStringLiteral("N1"), QStringLiteral("ROK"),
        QStringLiteral("ABCDEFGHI"), QStringLiteral("ABCDEFGHJ"), QStringLiteral("ABCDEFGHI"), QStringLiteral("ABCDEFGXI"),
    };
    CArchive in(bytes, &cp1252);
    for (size_t i = 0; i < std::size(expected); ++i) {
        QString s = in.ReadString();
        EXPECT_EQ(s, expected[i]) << i;
        // A reader that changes its copy changes no later read.
        s.append(u'!');
    }
    EXPECT_EQ(in.BytesLeft(), 0);
}

TEST(Archive, ObjectTagsNewClassKnownClassBackReferenceAndNull)
{
    CTestNode node;
    node.child = std::make_unique<CTestLeaf>();
    node.child->value = 7;
    CTestLeaf other;
    other.value = 9;
    node.ref = &other;

    CArchive ar;
    ar.WriteObject(&node);
    ar.WriteObject(node.child.get()); // already stored: back reference
    ar.WriteObject(nullptr);
    const QByteArray expected = Hex(
        "FF FF 01 00 09 00") + "CTestNode" +   // new class, index 1; node takes index 2
        Hex("FF FF 03 00 09 00") + "CTestLeaf" + // new class, index 3; child takes index 4
        Hex("07 00 00 00") +
        Hex("03 80") + Hex("09 00 00 00") +      // known class 3; other takes index 5
        Hex("04 00") +                           // back reference to the child
        Hex("00 00");                            // null
    EXPECT_EQ(ar.Data(), expected);

    CArchive in(ar.Data());
    std::unique_ptr<CTestNode> back(static_cast<CTestNode*>(in.ReadObject(QUOR_RUNTIME_CLASS(CTestNode))));
    ASSERT_TRUE(back && back->child);
    EXPECT_EQ(back->child->value, 7);
    EXPECT_EQ(back->child->seenSchema, 3u);
    ASSERT_NE(back->ref, nullptr);
    EXPECT_EQ(static_cast<CTestLeaf*>(back->ref)->value, 9);
    EXPECT_EQ(in.ReadReference(QUOR_RUNTIME_CLASS(CTestLeaf)), back->child.get());
    EXPECT_EQ(in.ReadReference(QUOR_RUNTIME_CLASS(CTestLeaf)), nullptr);
    // "other" was only ever referenced, never owned: the file would leave it dangling.
    EXPECT_THROW(in.CheckAllOwned(), CArchiveException);
}

TEST(Archive, BigTagsAreReadAndWrittenPastTheWordRange)
{
    // A known class and an object reference through the 0x7FFF escape.
    CArchive in(Hex("FF FF 03 00 09 00") + "CTestLeaf" + Hex("05 00 00 00") +
                Hex("FF 7F 01 00 00 80") + Hex("06 00 00 00") +
                Hex("FF 7F 02 00 00 00"));
    std::unique_ptr<CObject> a(in.ReadObject(QUOR_RUNTIME_CLASS(CTestLeaf)));
    std::unique_ptr<CObject> b(in.ReadObject(QUOR_RUNTIME_CLASS(CTestLeaf)));
    EXPECT_EQ(static_cast<CTestLeaf*>(b.get())->value, 6);
    EXPECT_EQ(in.ReadReference(QUOR_RUNTIME_CLASS(CTestLeaf)), a.get());

    // The writer switches to the escape once the index space passes 0x7FFE.
    std::vector<std::unique_ptr<CTestLeaf>> leaves(0x7FFF);
    CArchive out;
    for (auto& l : leaves) {
        l = std::make_unique<CTestLeaf>();
        out.WriteObject(l.get());
    }
    out.WriteObject(leaves.back().get());
    EXPECT_EQ(out.Data().right(6), Hex("FF 7F 00 80 00 00"));
}

TEST(Archive, SmallCountForm)
{
    CArchive out;
    out.WriteCount(3);
    out.WriteCount(0xFFFE);
    out.WriteCount(0x10000);
    EXPECT_EQ(out.Data(), Hex("03 00 FE FF FF FF 00 00 01 00"));
    QByteArray padded = out.Data() + QByteArray(0x10000, '\0');
    CArchive in(padded);
    EXPECT_EQ(in.ReadCount(), 3u);
    EXPECT_EQ(in.ReadCount(), 0xFFFEu);
    EXPECT_EQ(in.ReadCount(), 0x10000u);
}

TEST(Archive, SchemaQueryAnswersOnceThenUnknown)
{
    CArchive in(Hex("FF FF 05 00 09 00") + "CTestLeaf" + Hex("01 00 00 00"));
    std::unique_ptr<CTestLeaf> leaf(static_cast<CTestLeaf*>(in.ReadObject(QUOR_RUNTIME_CLASS(CTestLeaf))));
    EXPECT_EQ(leaf->seenSchema, 5u); // older schema handed to the object
    EXPECT_EQ(in.GetObjectSchema(), CArchive::kUnknownSchema);

    CTestLeaf direct;
    CArchive d(Hex("02 00 00 00"));
    direct.Serialize(d);
    EXPECT_EQ(direct.seenSchema, CArchive::kUnknownSchema);
}

// Every fixed-size field reads its little-endian bytes in place and moves on
// by its size; one byte short, or asked of a storing archive, it refuses.
TEST(Archive, FixedFieldsReadInPlaceOrRefuse)
{
    const QByteArray bytes = Hex("81 82 83 84 85 86 87 88");
    auto cause = [](auto&& read) {
        try {
            read();
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
        return -1;
    };
    auto check = [&](auto value, quint64 expected, const char* what) {
        using T = decltype(value);
        CArchive in(bytes.left(qsizetype(sizeof(T))) + Hex("2A"));
        in >> value;
        quint64 got = 0;
        std::memcpy(&got, &value, sizeof(T));
        EXPECT_EQ(got, expected) << what;
        EXPECT_EQ(in.Position(), qint64(sizeof(T))) << what;
        BYTE next = 0;
        in >> next;
        EXPECT_EQ(next, 0x2A) << what;
        EXPECT_EQ(in.BytesLeft(), 0) << what;

        CArchive shortOne(bytes.left(qsizetype(sizeof(T)) - 1));
        EXPECT_EQ(cause([&] { shortOne >> value; }), CArchiveException::endOfFile) << what;
        EXPECT_EQ(shortOne.Position(), 0) << what;
        CArchive out;
        EXPECT_EQ(cause([&] { out >> value; }), CArchiveException::writeOnly) << what;
    };
    check(BYTE(0), 0x81ull, "byte");
    check(WORD(0), 0x8281ull, "word");
    check(std::int16_t(0), 0x8281ull, "short");
    check(std::int32_t(0), 0x84838281ull, "int");
    check(DWORD(0), 0x84838281ull, "dword");
    check(float(0), 0x84838281ull, "float");
    check(std::int64_t(0), 0x8887868584838281ull, "int64");
    check(QWORD(0), 0x8887868584838281ull, "qword");
    check(double(0), 0x8887868584838281ull, "double");

    // A string between two fields: its bytes are taken in place too.
    CArchive mixed(Hex("07 00 00 00 03") + "ROK" + Hex("00") + Hex("09 00 00 00"));
    std::int32_t a = 0, b = 0;
    mixed >> a;
    EXPECT_EQ(mixed.ReadString(), QStringLiteral("ROK"));
    EXPECT_EQ(mixed.ReadString(), QString());
    mixed >> b;
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 9);
    EXPECT_EQ(mixed.BytesLeft(), 0);
}

// A run of fields read at once gives what the fields read one by one give:
// the same values, the same position, and at any cut the same fault.
TEST(Archive, FieldRunsReadAsTheFieldsOneByOne)
{
    // int 7, double 1.5, word 0x0102, byte 0x2A, then an empty string.
    const QByteArray bytes = Hex("07 00 00 00  00 00 00 00 00 00 F8 3F  02 01  2A  00");
    struct Read {
        std::int32_t a = -1;
        double b = -1;
        WORD c = 0xFFFF;
        BYTE d = 0xFF;
        int cause = -1;
        qint64 at = -1;
        bool operator==(const Read&) const = default;
    };
    auto read = [](CArchive& ar, bool run) {
        Read r;
        try {
            if (run)
                ar.ReadFields(r.a, r.b, r.c, r.d);
            else
                ar >> r.a >> r.b >> r.c >> r.d;
        } catch (const CArchiveException& e) {
            r.cause = e.m_cause;
        }
        r.at = ar.Position();
        return r;
    };
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        CArchive one(bytes.left(cut)), run(bytes.left(cut));
        EXPECT_EQ(read(run, true), read(one, false)) << cut;
    }
    CArchive in(bytes);
    const Read whole = read(in, true);
    EXPECT_EQ(whole, (Read{7, 1.5, 0x0102, 0x2A, -1, 15}));
    EXPECT_EQ(in.ReadString(), QString());
    EXPECT_EQ(in.BytesLeft(), 0);

    CArchive out;
    EXPECT_EQ(read(out, true).cause, CArchiveException::writeOnly);
    std::int32_t v = 0;
    EXPECT_THROW(out >> v, CArchiveException);
    QString text;
    EXPECT_THROW(out >> text, CArchiveException);
    EXPECT_THROW(out.ReadObject(nullptr), CArchiveException);
}

TEST(Archive, RefusesBadInput)
{
    const CRuntimeClass* any = QUOR_RUNTIME_CLASS(CObject);
    struct Case {
        const char* what;
        QByteArray bytes;
        const CRuntimeClass* cls;
        int cause;
    } cases[] = {
        {"unknown class", Hex("FF FF 01 00 05 00") + "CNope", any, CArchiveException::badClass},
        {"wrong kind", Hex("FF FF 01 00 09 00") + "CTestLeaf" + Hex("01 00 00 00"), QUOR_RUNTIME_CLASS(CTestNode), CArchiveException::badClass},
        {"class name of 64", Hex("FF FF 01 00 40 00") + QByteArray(64, 'C'), any, CArchiveException::badClass},
        {"strict schema", Hex("FF FF 03 00 07 00") + "CStrict", any, CArchiveException::badSchema},
        {"reference not yet seen", Hex("05 00"), any, CArchiveException::badIndex},
        {"class index not a class", Hex("FF FF 01 00 09 00") + "CTestNode" + Hex("02 80"), any, CArchiveException::badIndex},
        {"truncated field", Hex("FF FF 01 00 09 00") + "CTestLeaf" + Hex("01 00"), any, CArchiveException::endOfFile},
        {"truncated name", Hex("FF FF 01 00 09 00") + "CTest", any, CArchiveException::endOfFile},
        {"half a null tag", Hex("00"), any, CArchiveException::endOfFile},
        {"half a null reference", Hex("FF FF 01 00 09 00") + "CTestNode" + Hex("00 00") + Hex("00"), any,
         CArchiveException::endOfFile},
        {"half a known class tag", Hex("FF FF 01 00 0A 00") + "CTestChain" + Hex("01"), any, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExpectArchiveFailure(c.bytes, c.cls), c.cause) << c.what;
    }
    // A node whose child slot points back at an object that is already owned.
    QByteArray twice = Hex("FF FF 01 00 09 00") + "CTestNode" + Hex("FF FF 03 00 09 00") + "CTestLeaf" + Hex("01 00 00 00") +
                       Hex("00 00");
    twice += Hex("02 80") + Hex("04 00") + Hex("00 00");
    CArchive in(twice);
    std::unique_ptr<CObject> first(in.ReadObject(any));
    EXPECT_THROW(std::unique_ptr<CObject>(in.ReadObject(any)), CArchiveException);

    // Huge lengths and counts never allocate: they fail against the bytes left.
    CArchive s(Hex("FF FF FF FF FF FF FF 7F"));
    EXPECT_THROW(s.ReadString(), CArchiveException);
    CArchive n(Hex("FF FF FF FF FF 7F"));
    EXPECT_THROW(n.ReadCount(4), CArchiveException);
}

TEST(Archive, DeepNestingIsBounded)
{
    // A chain of nodes each owning the next, deeper than any real file.
    QByteArray chain = Hex("FF FF 01 00 0A 00") + "CTestChain";
    for (int i = 0; i < CArchive::kMaxDepth + 10; ++i)
        chain += Hex("01 80");
    EXPECT_EQ(ExpectArchiveFailure(chain, QUOR_RUNTIME_CLASS(CObject)), CArchiveException::tooDeep);
}

TEST(Archive, SharedSlotsOwnNewObjectsAndPointAtStoredOnes)
{
    // A list owns a leaf first; a later slot refers to it, another holds a new leaf.
    CArchive in(Hex("FF FF 03 00 09 00") + "CTestLeaf" + Hex("01 00 00 00") + Hex("02 00") + Hex("01 80 02 00 00 00"));
    std::unique_ptr<CObject> owned(in.ReadObject(QUOR_RUNTIME_CLASS(CTestLeaf)));
    bool isNew = true;
    EXPECT_EQ(in.ReadObjectOrShared(QUOR_RUNTIME_CLASS(CTestLeaf), &isNew), owned.get());
    EXPECT_FALSE(isNew);
    std::unique_ptr<CObject> fresh(in.ReadObjectOrShared(QUOR_RUNTIME_CLASS(CTestLeaf), &isNew));
    EXPECT_TRUE(isNew);
    EXPECT_EQ(static_cast<CTestLeaf*>(fresh.get())->value, 2);
    EXPECT_NO_THROW(in.CheckAllOwned());
}

// An object first read as a reference is not owned yet; while its own fields
// are read, none of its descendants may take it as owned.
TEST(Archive, AnObjectIsNeverOwnedByItsOwnDescendant)
{
    const QByteArray chainClass = Hex("FF FF 01 00 0A 00") + "CTestChain";
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"claims itself", chainClass + Hex("02 00")},
        {"claimed by its child", chainClass + Hex("01 80") + Hex("02 00")},
        {"claimed three levels down", chainClass + Hex("01 80 01 80 01 80") + Hex("02 00")},
        // The claim fails the read half-way: nothing may be freed twice.
        {"claimed, then the file ends", chainClass + Hex("01 80") + Hex("02 00") + Hex("01")},
    };
    for (const auto& c : cases) {
        CArchive ar(c.bytes);
        int cause = CArchiveException::none;
        try {
            CObject* ref = ar.ReadReference(QUOR_RUNTIME_CLASS(CObject));
            (void)ref;
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
        EXPECT_EQ(cause, CArchiveException::badIndex) << c.what;
    }

    // Once read, an object referred to first may still be owned by a later one.
    CArchive later(chainClass + Hex("00 00") + Hex("01 80") + Hex("02 00"));
    CObject* first = later.ReadReference(QUOR_RUNTIME_CLASS(CObject));
    std::unique_ptr<CObject> owner(later.ReadObject(QUOR_RUNTIME_CLASS(CObject)));
    EXPECT_EQ(static_cast<CTestChain*>(owner.get())->next.get(), first);
    EXPECT_NO_THROW(later.CheckAllOwned());
}

// Writing stops at the depth the reader accepts, so no saved file is one the
// reader refuses; one level less is written and read back.
TEST(Archive, WritingIsBoundedAsReadingIs)
{
    auto chainOf = [](int length) {
        auto head = std::make_unique<CTestChain>();
        CTestChain* tail = head.get();
        for (int i = 1; i < length; ++i) {
            tail->next = std::make_unique<CTestChain>();
            tail = static_cast<CTestChain*>(tail->next.get());
        }
        return head;
    };
    {
        auto chain = chainOf(CArchive::kMaxDepth);
        CArchive out;
        out.WriteObject(chain.get());
        CArchive in(out.Data());
        std::unique_ptr<CObject> back(in.ReadObject(QUOR_RUNTIME_CLASS(CObject)));
        EXPECT_NE(back, nullptr);
    }
    auto deep = chainOf(CArchive::kMaxDepth + 1);
    CArchive out;
    int cause = CArchiveException::none;
    try {
        out.WriteObject(deep.get());
    } catch (const CArchiveException& e) {
        cause = e.m_cause;
    }
    EXPECT_EQ(cause, CArchiveException::tooDeep);
    // A chain long enough to overflow the stack is refused as quickly; it is
    // taken apart link by link, since its destructor would recurse as deep.
    auto huge = chainOf(20000);
    CArchive hugeOut;
    EXPECT_THROW(hugeOut.WriteObject(huge.get()), CArchiveException);
    while (huge->next)
        huge = std::unique_ptr<CTestChain>(static_cast<CTestChain*>(huge->next.release()));
}

// A store writes into room made ahead of it: the bytes are the same whether
// the room was made first, grown on the way or made again after the bytes
// were taken, and bytes taken once stay as they were.
TEST(Archive, StoredBytesDoNotDependOnTheRoomMade)
{
    const auto write = [](CArchive& ar, int from, int to) {
        for (int i = from; i < to; ++i)
            ar << std::int32_t(i);
    };
    QByteArray expected;
    for (int i = 0; i < 200; ++i) {
        const std::int32_t v = i;
        expected.append(reinterpret_cast<const char*>(&v), 4);
    }
    // 256 bytes is the first room a store makes; 64 values fill it, 65 pass it.
    for (int values : {63, 64, 65, 200}) {
        CArchive grown;
        write(grown, 0, values);
        EXPECT_EQ(grown.Data(), expected.left(4 * values)) << values;
        for (qint64 room : {qint64(0), qint64(4 * values), qint64(4 * values - 1), qint64(100000)}) {
            CArchive reserved;
            reserved.Reserve(room);
            write(reserved, 0, values);
            EXPECT_EQ(reserved.Data(), expected.left(4 * values)) << values << " in " << room;
        }
    }
    CArchive ar;
    ar.Reserve(1000);
    write(ar, 0, 10);
    const QByteArray first = ar.Data();
    write(ar, 10, 200);
    EXPECT_EQ(first, expected.left(40));
    EXPECT_EQ(ar.Data(), expected);
    // A reserve smaller than what is written already keeps every byte.
    ar.Reserve(8);
    EXPECT_EQ(ar.Data(), expected);
    EXPECT_EQ(ar.Position(), 800);
}

// Texts are written as the code page encodes them, whatever way the writer
// takes: a one-byte length up to 254 bytes, the long form from 255.
TEST(Archive, TextsAreWrittenAsTheirCodePageBytes)
{
    CTextCodec cp1252("WINDOWS-1252");
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QString(), Hex("00")},
        {QStringLiteral("K-1"), Hex("03") + "K-1"},
        {QString(254, u'a'), Hex("FE") + QByteArray(254, 'a')},
        {QString(255, u'a'), Hex("FF FF 00") + QByteArray(255, 'a')},
        {QString(253, u'a') + QChar(0x20AC), Hex("FE") + QByteArray(253, 'a') + Hex("80")},
        {QString::fromUtf16(u"\u00e9"), Hex("01 E9")},
        {QString::fromUtf16(u"\u4e2d"), Hex("01 3F")},
    };
    for (const auto& c : cases) {
        CArchive out(&cp1252);
        out << c.text;
        EXPECT_EQ(out.Data(), c.bytes) << c.text.size();
        CArchive in(out.Data(), &cp1252);
        if (!c.text.contains(QChar(0x4e2d))) {
            EXPECT_EQ(in.ReadString(), c.text);
        }
    }
    // A loading archive writes nothing, the empty text neither.
    CArchive in(Hex("00"));
    EXPECT_THROW(in << QString(), CArchiveException);
    EXPECT_THROW(in << std::int32_t(1), CArchiveException);
    EXPECT_THROW(in.Write("", 0), CArchiveException);
}

// Tens of thousands of objects, each written once and then referred to by
// its number, in an order unlike the one they were numbered in; an object
// mapped twice is referred to by its second number, as the reader numbers
// each mapping.
TEST(Archive, EveryObjectKeepsItsNumberAmongThousands)
{
    constexpr int kLeaves = 20000;
    std::vector<std::unique_ptr<CTestLeaf>> leaves(kLeaves);
    CTestLeaf mapped;
    CArchive out;
    out.MapObject(&mapped); // 1
    out.MapObject(&mapped); // 2
    QByteArray expected;
    for (int i = 0; i < kLeaves; ++i) {
        leaves[size_t(i)] = std::make_unique<CTestLeaf>();
        leaves[size_t(i)]->value = i;
        out.WriteObject(leaves[size_t(i)].get());
        // The class takes 3, leaf i takes 4 + i.
        expected += i == 0 ? Hex("FF FF 03 00 09 00") + "CTestLeaf" : Hex("03 80");
        const std::int32_t v = i;
        expected.append(reinterpret_cast<const char*>(&v), 4);
    }
    for (int k = 0; k < kLeaves; ++k) {
        const int i = int((std::int64_t(k) * 7919) % kLeaves);
        out.WriteObject(leaves[size_t(i)].get());
        const WORD tag = WORD(4 + i);
        expected.append(reinterpret_cast<const char*>(&tag), 2);
    }
    out.WriteObject(&mapped);
    expected += Hex("02 00");
    EXPECT_EQ(out.Data(), expected);
}
