// The error codes of the control-model rule checks and their messages.
#include "document/Project.h"
#include <QHash>
#include "app/QuorError.h"
#include "document/DocumentStrings.h"
#include "framework/StringTable.h"

namespace {
struct CodeEntry {
    quint32 code;
    UINT stringId;
};

// The codes of the checks and the string ids of their messages.
constexpr CodeEntry kErrorTable[] = {
    {0x80010001u, 206},
    {0x80010002u, 207},
    {0x80010003u, 208},
    {0x80010004u, 209},
    {0x80010005u, 210},
    {0x80010006u, 211},
    {0x80010007u, 212},
    {0x80010008u, 213},
    {0x80010009u, 214},
    {0x8001000au, 215},
    {0x8001000bu, 216},
    {0x8001000cu, 264},
    {0x8001000du, 273},
    {0x8001000eu, 265},
    {0x8001000fu, 274},
    {0x80010010u, 275},
    {0x80010011u, 276},
    {0x80010012u, 278},
    {0x80010013u, 279},
    {0x80010014u, 280},
    {0x80010015u, 281},
    {0x80010016u, 282},
    {0x80010017u, 283},
    {0x80010018u, 284},
    {0x80010019u, 285},
    {0x8001001au, 287},
    {0x8001001bu, 289},
    {0x8001001cu, 290},
    {0x8001001du, 291},
    {0x8001001eu, 292},
    {0x8001001fu, 293},
    {0x80010020u, 288},
    {0x80010021u, 327},
    {0x80010022u, 328},
    {0x80010023u, 333},
    {0x80010024u, 336},
    {0x80010025u, 335},
    {0x80010026u, 337},
    {0x80010027u, 338},
    {0x80010028u, 354},
    {0x80010029u, 232},
    {0x8001002bu, 456},
    {0x8001002cu, 457},
    {0x8001002du, 458},
    {0x8001002eu, 459},
    {0x8001002fu, 3002},
    {0x80010030u, 540},
    {0x80010031u, 541},
    {0x80010032u, 542},
    {0x80010033u, 543},
    {0x80010034u, 544},
    {0x80010035u, 551},
    {0x80010036u, 552},
    {0x80010037u, 556},
    {0x80010038u, 564},
    {0x80010039u, 567},
    {0x8001003au, 585},
    {0x8001003bu, 605},
    {0x8001003cu, 606},
    {0x8001003du, 667},
    {0x8001003eu, 668},
    {0x8001003fu, 683},
    {0x80010040u, 689},
    {0x80010041u, 690},
    {0x80010042u, 703},
    {0x80010043u, 712},
    {0x80010044u, 713},
    {0x80010045u, 714},
    {0x80010046u, 715},
    {0x80010047u, 716},
    {0x80010048u, 719},
    {0x80010049u, 720},
    {0x8001004au, 721},
    {0x8001004bu, 750},
    {0x8001004cu, 760},
    {0x8001004du, 798},
    {0x8001004eu, 799},
    {0x8001004fu, 858},
    {0x80010050u, 859},
    {0x80010051u, 860},
    // Reported by the checks without a message of their own in the texts;
    // ours keep a refused action from showing an empty message.
    {0x8001002au, doc_strings::kRemoteControllerRule},
    {0x80010052u, doc_strings::kCentralControllerBesideKind92},
    // The branch-box grouping failure enters its message id as the code.
    {902u, 902},
};

QHash<quint32, UINT>& Table()
{
    static QHash<quint32, UINT> table;
    return table;
}
} // namespace

void CProject::BuildErrorCodeTable()
{
    QHash<quint32, UINT>& table = Table();
    if (!table.isEmpty())
        return;
    for (const CodeEntry& e : kErrorTable)
        table.insert(e.code, e.stringId);
}

int CProject::ErrorCodeTableSize()
{
    return int(Table().size());
}

UINT CProject::ErrorStringId(int code)
{
    BuildErrorCodeTable();
    const auto it = Table().constFind(quint32(code));
    if (code == 0 || it == Table().constEnd())
        return 0;
    return *it;
}

std::unique_ptr<CQuorError> CProject::CreateErrorFromCode(int code)
{
    const UINT id = ErrorStringId(code);
    if (id == 0)
        return nullptr;
    return std::make_unique<CQuorError>(LoadQuorString(id));
}

QString CProject::GetErrorText(int code)
{
    const UINT id = ErrorStringId(code);
    if (id == 0)
        return {};
    return LoadQuorString(id);
}
