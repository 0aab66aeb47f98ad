#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "control/AcValidator.h"
#include "document/ControlNetwork.h"
#include "document/ControlCheckCodes.h"

class CDevice;
class CObject;
class CProject;

// Checks the Q-BUS addresses of one centralized-control system against the
// network's address rules. The checks run in a fixed order; the first that
// fails adds its code and ends the run.
class QUORENGINE_API CAcAddressValidator : public CAcValidator {
public:
    static constexpr int kUnitCount = int(kCheckUnitsAndAerwynsWithinFifty);
    static constexpr int kOutdoorAndDVCount = int(kCheckOutdoorAndDvCount);
    static constexpr int kMainBeforeSubDV = int(kCheckMainBeforeSubDv);
    static constexpr int kSubDVOrder = int(kCheckSubDvOrder);
    static constexpr int kKABeforeKE = int(kCheckKaBeforeKe);
    static constexpr int kAddressRange = int(kCheckAddressRange);
    static constexpr int kAddressRule = int(kCheckAddressRule);
    static constexpr int kGroupController = int(kCheckGroupControllerAddress);
    static constexpr int kRefrigerantAddress = int(kCheckRefrigerantAddress);
    static constexpr int kDuplicate = int(kCheckDuplicateAddress);
    static constexpr int kCloseControlOdd = int(kCheckCloseControlOddAddress);

    CAcAddressValidator();
    ~CAcAddressValidator() override;

    // Renumbers the indoor units, then runs the checks.
    int Validate(CProject* project) override;

    // Each check: 1 when it holds; none changes anything.
    int CheckUnitCount(CProject* project);
    int CheckOutdoorAndDVCount(CProject* project);
    int AreAllAddressesUnset(CProject* project);
    int CheckMainBeforeSubDV(CProject* project);
    int CheckSubDVOrder(CProject* project);
    int CheckKABeforeKE(CProject* project);
    int CheckRemoteControllerAddresses(CProject* project);
    int CheckGroupSystemControllers(CProject* project);
    int CheckSubDVAddresses(CProject* project);
    int CheckAddressRanges(CProject* project);
    int CheckDuplicateAddresses(CProject* project);

    // Every holder of network addresses the duplicate check counts, in its
    // order, with the lowest address that counts for it (0 or 1); the walk
    // ends when visit answers false, and the result is false then.
    using HolderVisit = std::function<bool(const CObject* holder, const std::vector<int>& addresses, int lowest)>;
    bool ForEachAddressHolder(CProject* project, const HolderVisit& visit);
    // The first of addresses that a holder other than the item itself
    // (isItself true) holds, as the duplicate check counts them; -1 when
    // none is taken. A dialog asks this before it sets an address.
    int FindAddressTakenBesides(CProject* project, const std::vector<int>& addresses,
                                const std::function<bool(const CObject*)>& isItself);
    int CheckRefrigerantAddresses(CProject* project);
    int CheckCloseControlOddAddresses(CProject* project);

    // The lowest address above 0 of the indoor units below the device; -1
    // when there is none.
    static int GetMinIndoorAddressUnder(CDevice* device);
    // The highest address of the indoor units the depth-first walk below the
    // device meets before its first sub controller; -1 when there is none.
    static int GetMaxIndoorAddressBefore(CDevice* device);

    CErrorCodeList m_errors;
    int m_allUnset = 0;
    std::uint8_t m_skipDuplicateCheck = 0;

private:
    // The systems of the run in progress; gathered afresh when empty.
    const std::vector<CNetworkSystem>& Systems(CProject* project);
    std::vector<CNetworkSystem> m_systems;
    bool m_running = false;
};
