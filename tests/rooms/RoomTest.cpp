// The room record and its unit operations.
#include <gtest/gtest.h>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "framework/Archive.h"
#include "model/IndoorDevice.h"
#include "document/Room.h"
#include "support/CatalogueText.h"

namespace {
// Checks the room record on its own: its saved bytes, the deleting of units and the choice of the
// current unit by UL flag. The helper makes a free-standing indoor unit that the room then takes
// over. It sets a model only when one is given, so tests that need no model can do without a
// catalogue.
std::unique_ptr<CIndoorDevice> Unit(const char* model = "")
{
    auto unit = std::make_unique<CIndoorDevice>(nullptr, nullptr, 12, CRect(0, 0, 72, 16));
    if (*model)
        unit->SetModel(QLatin1String(model));
    return unit;
}
} // namespace

TEST(Room, EmptyRoomRecord)
{
    CRoom room;
    // 300 characters do not fit the one-byte length. 300 is 0x012C, stored low byte first as 2C 01
    // after the 0xFF.
    room.m_strName = QString(300, QLatin1Char('r'));
    room.m_dCoolingTotal = 2.5;
    room.m_nCoolingHumidity = 50;
    CArchive out;
    out.WriteObject(&room);
    const QByteArray bytes = out.Data();
    // Tag, schema 1, "CRoom", then the name with the 0xFF and 16-bit length prefix.
    EXPECT_EQ(bytes.mid(0, 11), QByteArray("\xFF\xFF\x01\x00\x05\x00" "CRoom", 11));
    EXPECT_EQ(bytes.mid(11, 3), QByteArray("\xFF\x2C\x01", 3));
    // Ten numbers: nine doubles and the humidity, then the unit count 0.
    EXPECT_EQ(bytes.size(), 11 + 3 + 300 + 9 * 8 + 4 + 4);
    EXPECT_EQ(bytes.right(4), QByteArray(4, '\0'));

    CArchive in(bytes);
    std::unique_ptr<CRoom> back = in.ReadOwned<CRoom>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_strName.size(), 300);
    EXPECT_EQ(back->m_dCoolingTotal, 2.5);
    EXPECT_EQ(back->m_nCoolingHumidity, 50);
    EXPECT_EQ(back->GetUnitCount(), 0);
    // The current unit is not part of the record, so a room read back has none selected.
    EXPECT_EQ(back->m_nCurrentUnit, -1);
}

// DeleteIndoorUnit returns how many units are left. A unit of another room or a null pointer
// removes nothing.
TEST(Room, DeletingUnits)
{
    CRoom room;
    room.AddIndoorUnit(Unit());
    room.AddIndoorUnit(Unit());
    CRoom other;
    other.AddIndoorUnit(Unit());
    EXPECT_EQ(room.DeleteIndoorUnit(other.GetUnit(0)), 2);
    EXPECT_EQ(room.DeleteIndoorUnit(room.GetUnit(0)), 1);
    // The remaining unit has moved up to index 0, so it is fetched again.
    EXPECT_EQ(room.DeleteIndoorUnit(room.GetUnit(0)), 0);
    EXPECT_EQ(room.DeleteIndoorUnit(nullptr), 0);
}

// The second argument counts from 0 among the units with the given flag, but m_nCurrentUnit is the
// index in the whole room. The UL units sit at 1 and 2, so (1, 1) selects 2.
TEST(Room, CurrentUnitByUlFlag)
{
    CQuorPipingApp app;
    const CatalogueText text = CatalogueText()
        .Indoor("K", "R-NON", 36)
        .Indoor("K", "R-UL", 36, {}, "ITEM_IDU6", "1");
    ParseDeviceCatalogueText(std::string_view(text.Text()), app.CatalogueSet());
    CRoom room;
    room.AddIndoorUnit(Unit("R-NON"));
    room.AddIndoorUnit(Unit("R-UL"));
    room.AddIndoorUnit(Unit("R-UL"));
    room.SetCurrentByUlFlag(1, 0);
    EXPECT_EQ(room.m_nCurrentUnit, 1);
    room.SetCurrentByUlFlag(1, 1);
    EXPECT_EQ(room.m_nCurrentUnit, 2);
    // There is no third UL unit, so the selection is cleared to -1 and the earlier one is not
    // kept.
    room.SetCurrentByUlFlag(1, 2);
    EXPECT_EQ(room.m_nCurrentUnit, -1);
    room.SetCurrentByUlFlag(0, 0);
    EXPECT_EQ(room.m_nCurrentUnit, 0);
}
