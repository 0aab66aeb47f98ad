#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/IPAddressCtrl.h"

// Four fields of 0-255; the value keeps the first field in its highest byte.
TEST(IPAddressCtrl, ValueFieldsAndTyping)
{
    CIPAddressCtrl ip;
    ip.SetAddress(0xC0A8010Au);
    EXPECT_EQ(ip.Field(0)->text(), QStringLiteral("192"));
    EXPECT_EQ(ip.Field(3)->text(), QStringLiteral("10"));
    EXPECT_EQ(ip.GetAddress(), 0xC0A8010Au);
    EXPECT_EQ(CIPAddressCtrl::Format(0xC0A8010Au), QStringLiteral("192.168.1.10"));

    // 0 is "not set": four empty fields, and empty fields read as 0.
    ip.SetAddress(0);
    EXPECT_TRUE(ip.IsBlank());
    EXPECT_EQ(ip.GetAddress(), 0u);

    // Above 255 is refused; three digits or a dot move on to the next field.
    ip.Field(0)->setFocus();
    for (QChar c : QStringLiteral("10.0.256.0"))
        QTest::keyClick(ip.focusWidget(), c.toLatin1());
    EXPECT_EQ(ip.Field(0)->text(), QStringLiteral("10"));
    EXPECT_EQ(ip.Field(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(ip.Field(2)->text(), QStringLiteral("25"));
    EXPECT_EQ(ip.Field(3)->text(), QStringLiteral("0"));   // "256" refused; the dot moves on
    ip.Field(3)->setText(QStringLiteral("255"));
    EXPECT_EQ(ip.GetAddress(), 0x0A0019FFu);
}
