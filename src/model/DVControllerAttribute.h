#pragma once
#include "model/JointAttribute.h"

// Attribute of the branch controllers: the joint attribute and a Ref. text.
class QUORENGINE_API CDVControllerAttribute : public CJointAttribute {
    QUOR_DECLARE_SERIAL(CDVControllerAttribute)
public:
    static constexpr UINT kSchema = 3;
    CDVControllerAttribute() = default;
    ~CDVControllerAttribute() override;
    void Serialize(CArchive& ar) override;
    CDeviceAttribute* Clone() const override;

    void GetRefText(QString& text) const { text = m_strRefText; }
    void SetRefText(const QString& text) { m_strRefText = text; }

    QString m_strRefText;
};
