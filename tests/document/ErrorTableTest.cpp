// The error table of the control-model checks: every code to its string id
// and its English message.
#include <gtest/gtest.h>

#include "services/QuorError.h"
#include "document/Project.h"
#include "framework/StringTable.h"

namespace {
// One expected entry of the error table. The test visits only the rows listed here, so a new code
// needs a row to be covered. Rows are found by their code and need not be sorted: 0x80010053
// stands between 0x80010006 and 0x80010007. There are 82 rows; 0x8001002a, 0x80010052 and 902 are
// left out, which together make up the 85 entries that DocumentCommandsTest counts, and that test
// checks that these three have a text.
struct ErrorRow {
    // Kept unsigned because the values from 0x80010001 on do not fit a positive int, and a braced
    // initializer would reject the narrowing. The functions under test take an int, so each call
    // converts: 0x80010001 becomes -2147418111 with the same bits.
    quint32 code;
    // The ids follow no order that could be computed from the code: 0x8001000b has 216 and the
    // next code has 264, while 0x80010024 and 0x80010025 have 336 and 335. Each must be looked up
    // when a row is added. The value 0 cannot be used in a row, because it is the answer for a
    // code without an entry.
    UINT stringId;
    // Compared character by character, so the spelling, the double blanks that indent lines and
    // the blanks at the end belong to the expectation; 0x80010048, for one, ends in a blank.
    // Tidying a text here without changing the string table, or the other way round, makes the
    // test fail.
    const char* text;
};

// "\n" is a line break of the message; a quote doubled in the resource
// script is one quote of the message.
constexpr ErrorRow kRows[] = {
    {0x80010001u, 206, "Upto 2 Remote controllers can be used in one Group."},
    {0x80010002u, 207, "KA Remote controller and KE Remote controller cannot be used together."},
    {0x80010003u, 208, "Aerwyn remote controller and other controller cannot be used together."},
    {0x80010004u, 209, "Only Aerwyn remote controller can be used for Aerwyn Group."},
    {0x80010005u, 210, "Cannot use over 50 sets of Indoor unit and Aerwyn."},
    {0x80010006u, 211, "One R-50E can be used."},
    {0x80010053u, 40064,
     "Only one interface can be used in one centralized-control system: remove the one placed to use another."},
    {0x80010007u, 212, "Please specify one or more target group which System Controller manages."},
    {0x80010008u, 213, "Only one Aerwyn can be interlocked with one Indoor unit."},
    {0x80010009u, 214, "One Aerwyn unit can intrelock with up to 16 indoor units."},
    {0x8001000au, 215, "Specify just one group to which Stand-Alone Aerwyn is connected."},
    {0x8001000bu, 216, "There is a Group which has no Remote controller and System controller."},
    {0x8001000cu, 264, "KA Remote controller cannot be used in the Group over multiple refrigerant system in this tool."},
    {0x8001000du, 273, "A group of Aerwyn units cannot be controlled by the group remote controller."},
    {0x8001000eu, 265, "Please check the connection of all Stand-Alone Aerwyn."},
    {0x8001000fu, 274, "Simple remote controllers must be used with KA/KE remote controllers or centralized controllres."},
    // Our wording: the rule asks for one local remote controller per group.
    {0x80010010u, 275, "All the groups must have at least one local remote controller."},
    {0x80010011u, 276, "Only 3 System controllers can be used in one group."},
    {0x80010012u, 278, "The number of selected groups exceed that of controllable groups by the system controller."},
    {0x80010013u, 279, "The number of selected indoor units exceed that of controllable units by the system controller."},
    {0x80010014u, 280, "Select one or more groups to be controlled by system cotrollers."},
    {0x80010015u, 281, "Select one or more indoor units to be interlocked with Aerwyn unit."},
    {0x80010016u, 282, "When there are both KA and KE remote controllers in a system, KA remote controller must be connected to the group of indoor units that is connected to DV controller (Main)."},
    {0x80010017u, 283, "When there is no System controller, KE remote controller and KA remote controller cannot be used together in a system."},
    {0x80010018u, 284, "Over the quantity of System controller in a system."},
    {0x80010019u, 285, "Four or more system remote cannot be controllers connected to Indoor-Outdoor transmission line(TB3)."},
    {0x8001001au, 287, "There is no Remote controller and System controller in the system."},
    {0x8001001bu, 289, "The number of indoor units and Aerwyn units within a centralized control system must be within 50."},
    {0x8001001cu, 290, "Total quantity of outdoor units and DV controller must be 50 or less."},
    {0x8001001du, 291, "The address of Indoor unit connected with DV controller (Main) is larger than the address of Indoor unit connected with DV controller (Sub).\nPlease perform \"Reset Address\"."},
    {0x8001001eu, 292, "The address of the indoor unit connected to the DV controller (Sub1) must be smaller than that of the indoor unit connected to the DV controller (Sub2). \nPerform \"Reset Address\"."},
    {0x8001001fu, 293, "The address of the indoor unit connected to the KA remote controller must be smaller than that of the indoor unit connected to the KE remote controller. \nPerform \"Reset Address\"."},
    {0x80010020u, 288, "The quantity of system controllers connected to centralized control transmission line exceeds the limit. The power suppply is not enough."},
    {0x80010021u, 327, "Group setting that includes KA remote controller must be set up between continuous indoor units in this tool."},
    {0x80010022u, 328, "Over the quantity of Indoor unit connectable when System controller is connected to Indoor/Outdoor transmission line."},
    {0x80010023u, 333, "A group cannot have more than 16 indoor units."},
    {0x80010024u, 336, "The set address is invalid. \nPerform \"Reset Address\"."},
    {0x80010025u, 335, "Connect one or more Indoor units to DV controller."},
    {0x80010026u, 337, "Previously set addresses are against the Q-BUS address rule. Perform \"Reset Address\"."},
    {0x80010027u, 338, "The address of the group remote controller is against the Q-BUS address rule. Perform \"Reset Address\". \nIf error still appears, please reexamine the composition of system remote control."},
    {0x80010028u, 354, "System controllers cannot be connected to the Indoor-Outdoor transmission line(TB3) of N, GU/HU, TU and DLV system."},
    {0x80010029u, 232, "Please limit the branch within three levels to right direction in this tool."},
    {0x8001002bu, 456, "Error! The refrigerant address setting of unit is incorrect.\nPlease perform \"Reset Address\" menu."},
    {0x8001002cu, 457, "Stand alone Aerwyn cannot be connected to GU/HU,TU and DLV group."},
    {0x8001002du, 458, "To use system controllers, at least one system must be connected to Q-BUS."},
    {0x8001002eu, 459, "Aerwyn cannot be connected to GU/HU and DLV system."},
    {0x8001002fu, 3002, "Q-BUS address is duplicated in a project."},
    {0x80010030u, 540, "Centralized controller is necessary to use AI/PI controller."},
    {0x80010031u, 541, "System remote controller is necessary to use AI/PI/DIDO controller."},
    {0x80010032u, 542, "Maximum quantity of PI controller is below.\n  With R-50E/RA-50D : 5 units\n  With DE-200/DE-50/DI-150R/KAX-YG50ECA/ZI-50VIR : 15 units\n  With DE-200 + DE-50 system : 20 units"},
    {0x80010033u, 543, "PI/AI/DIDO controller must be connected to Indoor/Outdoor transmission line on VARENTO system."},
    {0x80010034u, 544, "PI/AI/DIDO controller must be connected to Indoor/Outdoor transmission line on VARENTO system."},
    {0x80010035u, 551, "KIR-W21MAA must be used with Air to water Hex. unit and Air to water Booster unit group."},
    {0x80010036u, 552, "KIR-W21MAA can only be used with Air to water Hex. unit and Air to water Booster unit group."},
    {0x80010037u, 556, "KIR-W21MAA is necessary for Air to water Hex. unit and Air to water Booster unit group."},
    {0x80010038u, 564, "In case of Close control system, assign an odd number starting with 01 to indoor unit."},
    {0x80010039u, 567, "Selected remote controller cannot be used for close control system. "},
    {0x8001003au, 585, "To select \"With LAN connection\", locate expansion controllers or centralized controllers or BACnet Adapter."},
    {0x8001003bu, 605, "Expansion controller (KAX-YG50ECA) and RZ Adapter cannot be used together in one centralized control system."},
    {0x8001003cu, 606, "TW Adapter and RZ Adapter cannot be conncted to RAC and HAC system."},
    {0x8001003du, 667, "Quantity of Aerwyn in one group exceed. XN-52SF-E:max 16. XN-60DR-E, XN-41SLB-E:max 15."},
    {0x8001003eu, 668, "XN-52SF-E and XN-60DR-E and XN-41SLB-E cannot be used together."},
    {0x8001003fu, 683, "XN-60DR-E can not be connected to AERWYN of QX7 or before."},
    {0x80010040u, 689, "The selected controller cannot control ATW."},
    {0x80010041u, 690, "The selected controller cannot control DOAS."},
    {0x80010042u, 703, "In case of interlock to Mr.Tidra, Aerwyn can not be interlocked to other indoor units."},
    {0x80010043u, 712, "Honeywell remote controller cannot be used in the selected group."},
    {0x80010044u, 713, "The selected controller cannot be used in the selected group(RAC/HAC/DLV)."},
    {0x80010045u, 714, "When KIR-30MA or KIR-31MA is used, two remote controllers cannot be used within a group."},
    {0x80010046u, 715, "There is no Aerwyn system."},
    {0x80010047u, 716, "Honeywell remote controller and other remote controller cannot be used together in a system."},
    {0x80010048u, 719, "XN-41SLB-E is connected with connection disabled Aerwyn. "},
    {0x80010049u, 720, "Please specify the main setting unit of each group. "},
    {0x8001004au, 721, "Main setting must be set to the higher priority unit."},
    {0x8001004bu, 750, "Some parts cannot be connected because of the reasons below.\n #6: Not connectable\n #3: Refrigerant charge amount limits\n #4: Piping length limits\nPlease review the input piping diameter."},
    {0x8001004cu, 760, "Please confirm the setting of system remote controller."},
    {0x8001004du, 798, "VARENTO Connection KIT cannot be grouped with KA remote controller."},
    {0x8001004eu, 799, "Wireless remote controller cannot be used for OA Processing Unit."},
    {0x8001004fu, 858, "Cannot use over 70 sets of Indoor unit and Aerwyn and VXC."},
    {0x80010050u, 859, "The controller except for DE-200/DE-50/RE-50/smart KE controller can not connect to VXC."},
    {0x80010051u, 860, "Wireless remote controller can not be connected to fresh air intake.\nIf you'd like to use the wireless remote controller, please use the remote sensor."},
    {0x80010054u, 40931, "A group with a fresh air intake unit has no remote controller.\nConnect a wired remote controller to the group, or use the unit's remote sensor."},
};
} // namespace

// Asks for each row in three ways: the string id, the text looked up by code, and the text carried
// by an error object. All three have to agree with the row. The test does not build the table
// itself, so the lookups must work without that call. DocumentCommandsTest has a test in the same
// group, ErrorTable, so the test names must stay different.
TEST(ErrorTable, EveryCodeToItsStringIdAndMessage)
{
    for (const ErrorRow& r : kRows) {
        // Adds the code in hexadecimal to every failure inside this round of the loop. Without it,
        // a wrong id would be reported as two bare numbers with no hint of the row they belong to.
        SCOPED_TRACE(testing::Message() << std::hex << r.code);
        // The id is checked apart from the text because equal texts can hide a mix-up: 0x80010033
        // and 0x80010034 share one message but have the ids 543 and 544.
        EXPECT_EQ(CProject::ErrorStringId(int(r.code)), r.stringId);
        // Both sides are turned into standard strings, so the contents are compared rather than
        // pointers, and a failure prints both texts in readable form.
        EXPECT_EQ(CProject::GetErrorText(int(r.code)).toStdString(), std::string(r.text));
        // The caller owns the returned error. For a code without a message the pointer is empty,
        // which is why it is tested before use.
        std::unique_ptr<CQuorError> e = CProject::CreateErrorFromCode(int(r.code));
        // Stops the whole test, unlike the expectations around it, because the next line uses the
        // pointer. After such a failure the remaining rows have not been checked, so more of them
        // may be wrong than the report shows.
        ASSERT_TRUE(e);
        // The error object has to carry the same text as the direct lookup, so a message reads
        // alike whichever way it reaches the user.
        EXPECT_EQ(e->Text().toStdString(), std::string(r.text));
    }
    // The codes between them without a table row of the checks' own.
    for (quint32 code : {0x80010000u, 0x80010055u, 0x8001ffffu, 0x7fffffffu})
        EXPECT_EQ(CProject::ErrorStringId(int(code)), 0u) << std::hex << code;
}
