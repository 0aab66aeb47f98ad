#include <atomic>
#include <stdexcept>
#include <thread>
#include <gtest/gtest.h>

#include "app/LibraryTableLoad.h"
#include "framework/ScriptedUi.h"

namespace {

struct Shown {
    QString text;
    QString caption;
    unsigned style;
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> ShownBy(const CScriptedUi& ui)
{
    std::vector<Shown> out;
    for (const CScriptedUi::Message& m : ui.messages)
        out.push_back({m.text, m.caption, m.style});
    return out;
}

// A load that warns twice and then ends the program, as a missing table and
// then a missing required one do: nothing shows until the join, then both
// in order on the joining thread, then the end with the load's code.
TEST(LibraryTableLoad, MessagesAndTheEndOfALoadComeAtTheJoinInOrder)
{
    CScriptedUi ui;
    std::atomic<bool> atExit{false};
    std::thread::id loadThread;
    CLibraryTableLoad load([&] {
        loadThread = std::this_thread::get_id();
        EXPECT_EQ(QuorMessageBox(QStringLiteral("Read Error :ENC_a.csv\n ")), kIdOk);
        QuorMessageBox(QStringLiteral("FileNotFound Error :ENC_firstbranch.csv\n "), kMbOk | kMbIconError,
                       QStringLiteral("caption"));
        atExit = true;
        QuorExit(3);
        QuorMessageBox(QStringLiteral("after the end")); // never reached
    });
    load.Start();
    while (!atExit)
        std::this_thread::yield();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(load.IsJoined());

    int code = 0;
    try {
        load.Join();
    } catch (const CExitRequest& e) {
        code = e.m_code;
    }
    EXPECT_EQ(code, 3);
    EXPECT_NE(loadThread, std::this_thread::get_id());
    EXPECT_EQ(ShownBy(ui), (std::vector<Shown>{
                               {QStringLiteral("Read Error :ENC_a.csv\n "), QString(), kMbOk},
                               {QStringLiteral("FileNotFound Error :ENC_firstbranch.csv\n "),
                                QStringLiteral("caption"), kMbOk | kMbIconError},
                           }));
    // Only the first join shows and ends.
    EXPECT_TRUE(load.IsJoined());
    load.Join();
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST(LibraryTableLoad, AQuietLoadShowsNothingAndRunsOnce)
{
    CScriptedUi ui;
    int runs = 0;
    std::thread::id loadThread;
    CLibraryTableLoad load([&] {
        ++runs;
        loadThread = std::this_thread::get_id();
    });
    load.Start();
    load.Start();
    load.Join();
    load.Join();
    EXPECT_EQ(runs, 1);
    EXPECT_NE(loadThread, std::this_thread::get_id());
    EXPECT_TRUE(ui.messages.empty());
}

// Never started (a start that ends first): the join loads on its own thread.
TEST(LibraryTableLoad, AJoinWithoutAStartLoadsThere)
{
    CScriptedUi ui;
    std::thread::id loadThread;
    CLibraryTableLoad load([&] {
        loadThread = std::this_thread::get_id();
        QuorMessageBox(QStringLiteral("Read Error \n "));
    });
    load.Join();
    EXPECT_EQ(loadThread, std::this_thread::get_id());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Read Error \n "));
}

TEST(LibraryTableLoad, WhatTheLoadThrowsTheJoinThrowsAfterTheMessages)
{
    CScriptedUi ui;
    CLibraryTableLoad load([] {
        QuorMessageBox(QStringLiteral("Memory Error"));
        throw std::runtime_error("no memory");
    });
    load.Start();
    EXPECT_THROW(load.Join(), std::runtime_error);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Memory Error"));
}

} // namespace
