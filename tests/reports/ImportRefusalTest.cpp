// The imports that take names into the project (the indoor-unit list, the
// load list, the room file) refuse a name the code page cannot store in one
// wording: the line, the column by its heading, the characters.
#include <functional>
#include <gtest/gtest.h>

#include "framework/ScriptedUi.h"
#include "framework/TextCodec.h"
#include "model/ReferenceCatalogue.h"
#include "reports/VQParser.h"
#include "rooms/AutoIndoorSelection.h"
#include "rooms/IndoorListReader.h"
#include "support/RouteRows.h"
#include "support/UnstorableNames.h"

namespace {

// Feeds the three imports bytes that hold a name outside the current code page and expects the
// same sentence from each. The two list imports return a result and a refusal, which small
// wrappers turn into text; the room file parser tells the user directly, so its text is taken from
// the scripted UI. The code page is shared state: the test sets it first, and TearDown sets it
// again for whatever runs next.
class ImportRefusal : public ReferenceCatalogueTest {
protected:
    void TearDown() override
    {
        CTextCodec::SetCurrent("WINDOWS-1252");
        ReferenceCatalogueTest::TearDown();
    }
    CScriptedUi m_ui;
};

// What each import tells of the file; empty when it takes it.
QString IndoorListSays(const QByteArray& bytes)
{
    CInitIndoorRows rows;
    CIndoorListReader::SRefusal refusal;
    // Any other result, even a different refusal, comes back empty and so fails the comparison in
    // the test.
    return CIndoorListReader::ReadBytes(bytes, QStringLiteral(","), &rows, &refusal) == CIndoorListReader::kUnstorableText
               ? CIndoorListReader::UnstorableText(refusal)
               : QString();
}

QString LoadListSays(const QByteArray& bytes)
{
    CAutoIndoorSelection::SLoadRefusal refusal;
    const auto result = CAutoIndoorSelection::ValidateLoadBytes(bytes, &refusal, 50);
    // Every result but acceptance is worded here, so a refusal for another reason shows its own
    // text in the failed comparison.
    return result == CAutoIndoorSelection::kAccepted ? QString() : CAutoIndoorSelection::RefusalText(result, refusal);
}

QByteArray RoomFile(const QByteArray& comment, const QByteArray& room)
{
    return "<Ardentis>\n<ContNo>\t1\n<CustomersName>\tPlant\n<Comment>\t" + comment
           + "\n<Introducer>\n<Region>\tEurope\n<TemperatureUnit>\t0\n<Capacity>\t0\n<OutTemp>\t35\t24\t7\t6\n"
           + "<Room>\t" + room + "\t1\t1\t1\t27\t19\t20\n";
}

} // namespace

TEST_F(ImportRefusal, EveryImportWordsANameTheCodePageCannotStoreAlike)
{
    CTextCodec::SetCurrent("WINDOWS-1252");
    const QByteArray& lodz = tess_support::kLodzUtf8;
    const QString& missing = tess_support::kLodzMissing;
    const auto roomFileSays = [this](const QByteArray& bytes) {
        // m_ui lives for the whole test, so messages of an earlier row have to go before the count
        // below means anything.
        m_ui.messages.clear();
        CVQParser parser;
        parser.ReadRoomBytes(bytes);
        return m_ui.messages.size() == 1 ? m_ui.messages[0].text : QString();
    };
    const struct {
        const char* import;
        std::function<QString(const QByteArray&)> says;
        QByteArray bytes;
        int line;
        const char* heading;
    } cases[] = {
        {"indoor list", IndoorListSays, "RONE-P25DKT-N,1,g,s,d,c\nRONE-P25DKT-N,1,g,s," + lodz + ",c\n", 2, "Description"},
        {"indoor list", IndoorListSays, "RONE-P25DKT-N,1," + lodz + ",s,d,c\n", 1, "Group"},
        {"load list", LoadListSays, routerows::LoadList("27,19,35,10,Ducted DKT-N,2.8,1.4,G,A,") + lodz + ",R,CC\r\n", 2,
         "Description"},
        {"load list", LoadListSays, routerows::LoadList("27,19,35,10,Ducted DKT-N,2.8,1.4,") + lodz + ",A,D,R,CC\r\n", 2,
         "Group"},
        {"room file", roomFileSays, RoomFile(lodz, "Office"), 4, "Comment 1"},
        {"room file", roomFileSays, RoomFile("A", lodz), 10, "Room"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.import) + ", " + c.heading);
        // The line number is filled in first; heading and characters then go in together, so a
        // percent sign in one is not taken for a placeholder of the other.
        EXPECT_EQ(c.says(c.bytes), QStringLiteral("The file cannot be imported.\nLine %1, column \"%2\": these characters "
                                                  "cannot be stored in the project (code page WINDOWS-1252): %3")
                                       .arg(c.line)
                                       .arg(QLatin1String(c.heading), missing));
    }
}
