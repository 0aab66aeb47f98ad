/*
 * Turns a series type name into a new, empty system object of the matching class. The name is
 * folded to upper case and compared with one literal after another, and a name that equals none of
 * them ends in null. Ownership passes to the caller, who must test for null before the first use.
 */
#include "systems/SystemFactory.h"
#include "systems/SystemDLV.h"
#include "systems/SystemDOA.h"
#include "systems/SystemGuHu.h"
#include "systems/SystemHOLV.h"
#include "systems/SystemLF.h"
#include "systems/SystemLH.h"
#include "systems/SystemNN.h"
#include "systems/SystemQ3.h"
#include "systems/SystemTu.h"
#include "systems/SystemWK.h"
#include "systems/SystemWQ3.h"
#include "systems/SystemZV.h"
#include "systems/SystemZVQ3.h"

std::unique_ptr<CSystem> CreateSystemOfType(const QString& typeName)
{
    // The literals below have to stay in upper case: "GuHu" becomes "GUHU" and matches, while a
    // literal in mixed case could not match.
    const QString t = typeName.toUpper();
    if (t == QLatin1String("K")) return std::make_unique<CSystem>();
    if (t == QLatin1String("N")) return std::make_unique<CSystemNN>();
    if (t == QLatin1String("Q3")) return std::make_unique<CSystemQ3>();
    if (t == QLatin1String("WQ3")) return std::make_unique<CSystemWQ3>();
    if (t == QLatin1String("WK")) return std::make_unique<CSystemWK>();
    if (t == QLatin1String("ZV")) return std::make_unique<CSystemZV>();
    if (t == QLatin1String("ZVQ3")) return std::make_unique<CSystemZVQ3>();
    if (t == QLatin1String("DLV")) return std::make_unique<CSystemDLV>();
    if (t == QLatin1String("GUHU")) return std::make_unique<CSystemGuHu>(1);
    if (t == QLatin1String("TU")) return std::make_unique<CSystemTu>(1);
    if (t == QLatin1String("LH")) return std::make_unique<CSystemLH>();
    if (t == QLatin1String("LF")) return std::make_unique<CSystemLF>();
    if (t == QLatin1String("DOA")) return std::make_unique<CSystemDOA>();
    // "HVN" is also what CSystemHOLV::GetTypeName returns, so a name read from such a system leads
    // back to its class.
    if (t == QLatin1String("HVN")) return std::make_unique<CSystemHOLV>();
    return nullptr;
}
