#pragma once
#include <cstdint>
#include <vector>
#include <QHash>
#include <QString>
#include <QStringList>
#include "EngineExport.h"
#include "catalogue/DeviceSpec.h"

// Every device record of the main catalogue file, filed into four lists by
// refrigerant code (3 or 0) and mains frequency (50 or 60). The two
// selectors pick the active list that the look-ups walk; the document sets
// them from the project properties. The catalogue owns its records once,
// however many lists hold them. The lists grow as needed.
class QUORENGINE_API CDeviceSpecCatalogue {
public:
    using SpecList = std::vector<CDeviceSpec*>;

    CDeviceSpecCatalogue();
    ~CDeviceSpecCatalogue();
    CDeviceSpecCatalogue(const CDeviceSpecCatalogue&) = delete;
    CDeviceSpecCatalogue& operator=(const CDeviceSpecCatalogue&) = delete;

    int GetFrequency() const { return m_frequency; }
    int GetRefrigerant() const { return m_refrigerant; }
    void SetFrequency(int hz)
    {
        m_frequency = hz;
        ++s_generation;
    }
    void SetRefrigerant(int code)
    {
        m_refrigerant = code;
        ++s_generation;
    }
    // Moves whenever any catalogue is made, destroyed, filled, sorted or
    // switched to another list: a look-up's answer kept from an earlier
    // generation may be stale.
    static std::uint64_t Generation() { return s_generation; }

    // --- filling and upkeep ---
    // Files the record by its refrigerant text (decimal, no digits = 0) and
    // frequency text ("50", "60", anything else both).
    void AddSpec(const QString& refrigerant, const QString& frequency, DeviceSpecPtr spec);
    // Room for the given number of records more, in every list: one
    // allocation each instead of the steps of growth.
    void Reserve(std::size_t records);
    void SortAll();
    // Marks the records whose model equals a listed name exactly.
    void ApplyNonReleaseList(const QStringList& models);
    void MarkNotReleased(CDeviceSpec* spec);
    // The release flag by spec kind; 1 for kinds without one (joints, headers).
    static int IsReleased(const CDeviceSpec* spec);

    // --- look-ups by model: the first match of the active list ---
    // Model names compare without regard to case; a record with an empty
    // model name matches nothing. Joints and headers need no availability.
    CDeviceSpec* FindByModel(const QString& model) const;
    CDeviceSpec* FindByModelAndKind(const QString& model, int specKind) const;
    CDeviceSpec* FindByModelAndSeries(const QString& model, const QString& series) const;
    CDeviceSpec* FindByModelKindAndSeries(const QString& model, int specKind, const QString& series) const;
    // The first record whose model name begins the text (case-sensitive).
    CDeviceSpec* FindByModelInText(const QString& text) const;

    // --- range look-ups: every matching record of the active list, in list order ---
    SpecList FindSpecsOfKind(int specKind) const;
    // Series rule: the series itself, or an empty series (for indoor
    // records only when the series is a VRF series other than "HVN").
    SpecList FindSpecsOfSeries(const QString& series, int specKind) const;
    SpecList FindSpecsOfSeriesAndType(const QString& series, int specKind, const QString& typeName) const;
    // The same over the list of the set refrigerant and the given frequency,
    // whichever list is active.
    SpecList FindSpecsOfSeriesAt(const QString& series, int specKind, int frequency) const;
    SpecList FindSpecsOfItemKindAndType(int specKind, const QString& typeName) const;
    // For series "N" with the active list 3-50 only: appends the DLV and the
    // TU indoor records and answers the sizes of both lists together;
    // otherwise 0, lists untouched.
    int FindDlvAndTuIndoorSpecs(const QString& series, SpecList* dlv, SpecList* tu) const;
    int FindDlvAndTuIndoorSpecsOfType(const QString& series, SpecList* dlv, SpecList* tu, const QString& typeName) const;

    // --- questions of the component palette ---
    int HasAvailableSpecOfItemKind(int itemKind) const;
    // Every item kind HasAvailableSpecOfItemKind answers 1 for, ascending,
    // from one walk of the active list: for a palette's many questions.
    std::vector<int> AvailableItemKinds() const;
    int HasAvailableBranchBoxOfSeries(const QString& series) const;
    int HasPackagedIndoorOfItemKind(int itemKind) const;

    // The active list; null when the selectors pick none.
    const SpecList* GetActiveList() const;
    // The list of refrigerant 3 or 0 and 50 or 60 Hz; null for other values.
    const SpecList* GetList(int refrigerant, int frequency) const;
    int GetRecordCount() const { return int(m_records.size()); }

private:
    CDeviceSpec* FindFirst(const QString& model, int specKind, const QString* series) const;
    // Where each model lies in one list, built on the first look-up after a
    // change: a look-up visits only the records of its name, in list order.
    // ASCII names are hashed and compared with A-Z folded, four letters at a
    // time, without a lower-cased copy. One block holds it all: the slots
    // (open addressing, a power of two long, at most half full: the hash's
    // tag, 0 for none, and the first position of the name) and then, per
    // position, the next position of the same name (kNoPosition at the end).
    // Names with a letter outside ASCII are listed apart: Unicode folding
    // can make them equal to an ASCII name (the Kelvin sign and k).
    static constexpr std::uint32_t kNoPosition = UINT32_MAX;
    struct ModelIndex {
        bool built = false;
        std::uint32_t mask = 0;             // slots - 1
        std::vector<std::uint32_t> words;   // 2 per slot, then 1 per position
        std::vector<std::uint32_t> others;  // positions of the names outside ASCII, ascending
    };
    const ModelIndex& IndexOf(const SpecList* list) const;
    static void BuildIndex(const SpecList& list, ModelIndex& index);
    void DropIndexes() const;
    int CollectDlvAndTu(const QString& series, SpecList* dlv, SpecList* tu, const QString* typeName) const;
    int ItemKindOf(const CDeviceSpec* spec) const;

    int m_frequency = 50;
    int m_refrigerant = 3;
    SpecList m_list3_50;
    SpecList m_list3_60;
    SpecList m_list0_50;
    SpecList m_list0_60;
    std::vector<DeviceSpecPtr> m_records;
    // The lists of each record (bits kIn3_50 ... in DeviceSpecCatalogue.cpp), in file order.
    std::vector<unsigned char> m_listBits;
    // Appends the record to the lists its bits name.
    void AddToLists(CDeviceSpec* spec, unsigned char lists);
    // Item kinds of the records, worked out on first use.
    mutable QHash<const CDeviceSpec*, int> m_itemKinds;
    mutable ModelIndex m_index3_50, m_index3_60, m_index0_50, m_index0_60;
    static std::uint64_t s_generation;
};

// The sort order of the catalogue lists; <0, 0 or >0.
QUORENGINE_API int CompareDeviceSpecs(const CDeviceSpec* a, const CDeviceSpec* b);
