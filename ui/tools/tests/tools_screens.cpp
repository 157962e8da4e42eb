// Draws both tool windows for a camera rig and an objective rig into PNG files, for looking at
// them under Xvfb: tools_screens OUTPUT_DIR. A developer's aid; not installed, not a test.

#include "engine/testing/sample_rigs.h"
#include "ui/theme.h"
#include "ui/tools/aperture_chart_window.h"
#include "ui/tools/focus_positions_window.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

namespace {

using namespace ostrevo;

// A 3:1 macro lens stopped down to f/16 against the relaxed criterion: the sweet spot lies
// below f/1.4, off the scale.
OpticsInputs camera_edge_rig() {
    OpticsInputs in = samples::camera_rig_b();
    in.M_spec = 3.0;
    in.ext_mm = 0.0;
    in.fstop = 16.0;
    in.diff_criterion = "Practical (relaxed)";
    in.stack_driver = "Step Size";
    in.step_um_in = 400.0;
    return in;
}

void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void shoot(QWidget& window, const QString& path) {
    settle();
    window.grab().save(path);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setStyleSheet(STYLESHEET);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

    ApertureChartWindow chart;
    FocusPositionsWindow positions;
    chart.show();
    positions.show();

    const struct {
        const char* name;
        OpticsInputs inputs;
        const char* rail;
        const char* lead_in;
    } rigs[] = {{"camera", samples::camera_rig_b(), "", ""},
                {"objective", samples::default_objective_rig(), "7", "20"},
                {"camera_edge", camera_edge_rig(), "100", "250"}};
    for (const auto& rig : rigs) {
        const OpticsResult result = compute_optics(rig.inputs);
        chart.refresh(rig.inputs, result);
        positions.rail_resolution_edit()->setText(QString::fromUtf8(rig.rail));
        positions.lead_in_edit()->setText(QString::fromUtf8(rig.lead_in));
        positions.refresh(rig.inputs, result);
        const QString name = QString::fromUtf8(rig.name);
        shoot(chart, dir + QStringLiteral("/aperture_chart_") + name + QStringLiteral(".png"));
        shoot(positions, dir + QStringLiteral("/focus_positions_") + name + QStringLiteral(".png"));
    }
    return 0;
}
