#pragma once

#include "engine/aperture_sweep.h"
#include "ui/save_flow.h"
#include "ui/tools/aperture_table.h"

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class QAreaSeries;
class QGraphicsSimpleTextItem;
class QCategoryAxis;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QLogValueAxis;
class QPushButton;
class QScatterSeries;
class QStackedWidget;
class QTableWidget;
class QValueAxis;

namespace ostrevo {

// A non-modal window: the aperture trade-off of the current rig as a chart (Airy disk and depth
// of field over the marked f-numbers for a camera lens; depth of field and resolution over the
// NA presets for an objective) with the aperture table below it. It shows what the last call
// of refresh() gave it and knows nothing of the window that calls it.
class ApertureChartWindow : public QWidget {
    Q_OBJECT

public:
    explicit ApertureChartWindow(QWidget* parent = nullptr);

    // Call after every successful calculation with the inputs and their result; between calls
    // (and after a failed calculation, when it is not called) the window keeps its content.
    void refresh(const OpticsInputs& inputs, const OpticsResult& result);

    // "Copy as CSV": the aperture table as CSV text on the clipboard.
    void copy_csv() const;
    // "Save Chart as PNG...": the chart shown, through the save rules of the file commands.
    void save_chart_png();
    void set_save_path_asker(SavePathAsker ask) { ask_ = std::move(ask); }

    // What the window shows.
    bool showing_camera() const { return camera_model_; }
    bool has_content() const { return has_content_; }
    QChart* camera_chart() const { return camera_.chart; }
    QChart* objective_chart() const { return objective_.chart; }
    QTableWidget* table() const { return table_; }
    QString caption_text() const;
    const ApertureTable& table_data() const { return table_data_; }
    const std::optional<CameraChartData>& camera_data() const { return camera_data_; }
    const std::optional<ObjectiveChartData>& objective_data() const { return objective_data_; }
    QString csv_text() const;
    QByteArray chart_png() const;

private:
    struct CameraChart {
        QChart* chart = nullptr;
        QChartView* view = nullptr;
        QLogValueAxis* x = nullptr;
        QValueAxis* y_airy = nullptr;
        QLogValueAxis* y_dof = nullptr;
        QLineSeries* airy = nullptr;
        QLineSeries* dof = nullptr;
        QLineSeries* pixel_line = nullptr;
        QLineSeries* coc_line = nullptr;
        QLineSeries* twice_coc_line = nullptr;
        // Each threshold line is named at its right end, inside the plot.
        std::array<QGraphicsSimpleTextItem*, 3> line_labels{};
        QLineSeries* amber_low = nullptr;
        QLineSeries* amber_high = nullptr;
        QLineSeries* red_low = nullptr;
        QLineSeries* red_high = nullptr;
        QAreaSeries* amber_band = nullptr;
        QAreaSeries* red_band = nullptr;
        QLineSeries* working_line = nullptr;
        QScatterSeries* working = nullptr;
        QScatterSeries* working_dof = nullptr;
        QLineSeries* sweet_line = nullptr;
        QScatterSeries* sweet_spot = nullptr;
    };
    struct ObjectiveChart {
        QChart* chart = nullptr;
        QChartView* view = nullptr;
        QCategoryAxis* x = nullptr;
        QLogValueAxis* y = nullptr;
        QLineSeries* dof = nullptr;
        QLineSeries* resolution = nullptr;
        std::vector<QAreaSeries*> regions; // one band per preset, in its sampling colour
        QLineSeries* chosen_line = nullptr;
        QScatterSeries* chosen_dof = nullptr;
        QScatterSeries* chosen_resolution = nullptr;
    };

    void _build_camera_chart();
    void _build_objective_chart();
    void _show_camera(const OpticsInputs& inputs, const OpticsResult& result);
    void _show_objective(const OpticsInputs& inputs, const OpticsResult& result);
    void _show_table(const std::optional<double>& marked_value);
    void _place_line_labels();

    CameraChart camera_;
    ObjectiveChart objective_;
    QLabel* caption_ = nullptr;
    QStackedWidget* charts_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* copy_button_ = nullptr;
    QPushButton* png_button_ = nullptr;
    ApertureTable table_data_;
    std::optional<CameraChartData> camera_data_;
    std::optional<ObjectiveChartData> objective_data_;
    bool camera_model_ = true;
    bool has_content_ = false;
    SavePathAsker ask_ = file_dialog_asker();
};

} // namespace ostrevo
