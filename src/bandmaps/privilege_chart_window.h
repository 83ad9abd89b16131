#pragma once
// The licence-class privilege chart: for one class at a time a bar per band
// the class may use, with its Morse (blue) and phone (green) sub-bands laid
// over the bar, drawn from "BandPlan.txt". The window fills the work area;
// it reads the file each time it loads and opens on the Extra class. The
// band-plan table outlives the window: a file that cannot be read leaves the
// class buttons drawing the table of the last opening.
#include "bandmaps/privilege_chart_rules.h"
#include "platform/widgets/design_form.h"

class QLabel;
class QPushButton;

class frmBandPlan : public DesignForm {
    Q_OBJECT
public:
    frmBandPlan();

    // The class buttons, Novice to Extra, and Done.
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QLabel* Label1 = nullptr;  // the effective date
    QLabel* Label2 = nullptr;  // the chart title
    QLabel* Label3 = nullptr;  // legend "CW"
    QLabel* Label4 = nullptr;  // legend "Phone"
    DesignControl* Line1 = nullptr;  // the rule under the header

    // Removes the chart shown and draws the chart of a class code.
    void DrawPrivileges(const QString& classCode);
    // Class button i (0 to 5, Novice to Extra): its title, then its chart.
    void ClassButton_Click(int index);
    void Command7_Click();

protected:
    void Form_Load() override;

private:
    void ReadBandPlanFile();
    void RemoveChart();
    QLabel* AddChartLabel(const QString& name, const ChartLabel& geometry,
                          const DesignProps& look);
};

class frmBandPlan& frmBandPlan();
class frmBandPlan* frmBandPlanIfLoaded();
