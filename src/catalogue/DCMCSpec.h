#pragma once
#include "catalogue/GeneralSpec.h"

// PI, AI or DIDO controller ("dcmc" rows, columns 8 to 30; their meanings
// are named in catalogue/ControlColumns.h).
class QUORENGINE_API CDCMCSpec final : public CGeneralSpec {
public:
    explicit CDCMCSpec(const CCsvRow& row);

    int ReadClassValue() const override { return m_classValue; }
    QString GetAdapterModel() const { return m_adapterModel; }

    QString m_text8;        // 8
    QString m_adapterModel; // 9: the external I/O adapter the controller needs
    int m_classValue = 0;   // 10
};
