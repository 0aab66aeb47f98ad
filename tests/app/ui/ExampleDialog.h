#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"
#include "services/DisplayUnits.h"

namespace Ui {
class ExampleDialog;
}

// A small dialog written the way every dialog of the program is: the layout
// in ExampleDialog.ui, texts from the string table, numeric edits filtered,
// values shown in the user's units and stored metric, rows the data does not
// need collapsed. Used by the dialog groundwork's tests.
struct SExampleData {
    double lengthM = 0.0;
    double temperatureC = 0.0;
    int bends = 0;
    bool water = false;   // shows the water-flow row
    double waterM3h = 0.0;
    double waterMinM3h = 0.0;
    double waterMaxM3h = 0.0;
    bool existing = false; // shows the existing-pipe rows
};

class CExampleDialog : public CQuorDialog {
    Q_OBJECT
public:
    CExampleDialog(SExampleData& data, const CDisplayUnits& units, QWidget* parent = nullptr);
    ~CExampleDialog() override;

    void accept() override;

private:
    std::unique_ptr<Ui::ExampleDialog> m_ui;
    SExampleData& m_data;
    CDisplayUnits m_units;
};
