#pragma once
#include <QString>
#include "EngineExport.h"
#include "framework/Object.h"

// The header data of a project: date, contract, customer, comments, mains
// frequency, refrigerant, LAN connection and which comment lines go into the
// drawing. The calculation library compiles this declaration and reads the
// fields directly: their order is fixed.
class QUORENGINE_API CProjectProperty : public CObject {
    QUOR_DECLARE_SERIAL(CProjectProperty)
public:
    static constexpr int kSchema = 4;
    static constexpr int kRefrigerantCurrent = 3; // R410A
    static constexpr int kRefrigerantOlder = 0;   // R22

    CProjectProperty();
    ~CProjectProperty() override;
    CProjectProperty(const CProjectProperty&) = delete;
    CProjectProperty& operator=(const CProjectProperty&) = delete;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CProjectProperty& other);

    QString GetDate() const { return m_date; }
    QString GetContractNumber() const { return m_contractNo; }
    QString GetCustomerName1() const { return m_customerName1; }
    QString GetCustomerName2() const { return m_customerName2; }
    QString GetComment1() const { return m_comment1; }
    QString GetComment2() const { return m_comment2; }
    QString GetComment3() const { return m_comment3; }
    QString GetComment4() const { return m_comment4; }
    QString GetComment5() const { return m_comment5; }
    QString GetComment6() const { return m_comment6; }
    QString GetIntroducer1() const { return m_introducer1; }
    QString GetIntroducer2() const { return m_introducer2; }
    void SetDate(const QString& s) { m_date = s; }
    void SetContractNumber(const QString& s) { m_contractNo = s; }
    void SetCustomerName1(const QString& s) { m_customerName1 = s; }
    void SetCustomerName2(const QString& s) { m_customerName2 = s; }
    void SetComment1(const QString& s) { m_comment1 = s; }
    void SetComment2(const QString& s) { m_comment2 = s; }
    void SetComment3(const QString& s) { m_comment3 = s; }
    void SetComment4(const QString& s) { m_comment4 = s; }
    void SetComment5(const QString& s) { m_comment5 = s; }
    void SetComment6(const QString& s) { m_comment6 = s; }
    void SetIntroducer1(const QString& s) { m_introducer1 = s; }
    void SetIntroducer2(const QString& s) { m_introducer2 = s; }

    // Comment line i (1..6) and its drawing flag, for loops over the six lines.
    QString GetComment(int i) const;
    void SetComment(int i, const QString& text);
    int GetCadOutput(int i) const;
    void SetCadOutput(int i, int flag);

    // What a record older than the introducer lines leaves in them.
    static const char* DefaultIntroducer1() { return "OMBRELIS AIR SYSTEMS"; }
    static const char* DefaultIntroducer2() { return "CORPORATION"; }

    QString m_date;
    QString m_contractNo;
    QString m_customerName1;
    QString m_comment1;
    QString m_comment2;
    int m_frequency = 50;
    int m_refrigerant = kRefrigerantCurrent;
    QString m_introducer1;
    QString m_introducer2;
    QString m_customerName2;
    QString m_comment3;
    QString m_comment4;
    QString m_comment5;
    QString m_comment6;
    int m_lanConnection = 0;
    int m_cadOutput1 = 0;
    int m_cadOutput2 = 0;
    int m_cadOutput3 = 0;
    int m_cadOutput4 = 0;
    int m_cadOutput5 = 0;
    int m_cadOutput6 = 0;

private:
    QString* CommentSlot(int i);
    int* CadSlot(int i);
};
