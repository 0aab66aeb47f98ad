#pragma once
#include "app/ui/HistoryComboBox.h"

// The description box of the ventilation-unit dialog: the input history of
// ventilation units ("aerwyn.histories").
class CAerwynHistoryComboBox : public CHistoryComboBox {
public:
    explicit CAerwynHistoryComboBox(QWidget* parent = nullptr)
        : CHistoryComboBox(CInputHistory::kVentilationUnit, parent)
    {
    }
};
