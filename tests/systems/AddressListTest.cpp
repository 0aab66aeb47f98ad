#include "SystemTestSupport.h"
#include "catalogue/DeviceSpec.h"

using namespace systest;

namespace {
class AddressListTest : public SystemsTest {};
} // namespace

// Setting no address on a list that names none leaves it as it is: an empty
// list and one of unset entries say the same, and a dialog's OK that changed
// nothing must not write the other. A set address is still cleared, and a
// first address fills the model's count (0, 1 or 2 here).
TEST_F(AddressListTest, NoAddressSetLeavesAListNamingNoneAsItIs)
{
    LoadCatalogue(CatalogueText()
                      .Indoor("K", "RA-0", 50)
                      .Indoor("K", "RA-1", 50, {{24, "1"}})
                      .Indoor("K", "RA-2", 50, {{24, "2"}}));
    const struct {
        CIntArray before;
        int first;
        const char* model;
        CIntArray after;
    } cases[] = {
        {{}, -1, "RA-1", {}},
        {{-1}, -1, "RA-0", {-1}},
        {{-1, -1}, -1, "RA-1", {-1, -1}},
        {{}, 7, "RA-1", {7}},
        {{-1}, 7, "RA-2", {7, 8}},
        {{5}, -1, "RA-1", {-1}},
        {{5}, -1, "RA-0", {}},
        {{5, 6}, -1, "RA-2", {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " first " + std::to_string(c.first) + " over "
                     + std::to_string(c.before.size()) + " entries");
        CDeviceAttribute a;
        a.m_addresses.m_values = c.before;
        a.AssignAddresses(c.first, QString::fromLatin1(c.model), kSpecIndoor);
        EXPECT_EQ(a.m_addresses.m_values, c.after);
    }
}
