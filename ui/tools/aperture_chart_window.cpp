#include "ui/tools/aperture_chart_window.h"

#include "engine/palette.h"
#include "form/number_text.h"
#include "form/qt_text.h"
#include "ui/tools/tool_look.h"

#include <QAreaSeries>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace ostrevo {

namespace {

// The f-number axis spans the third stops f/1.4 to f/64 with a little room on either side.
constexpr double FSTOP_AXIS_MIN = 1.25;
constexpr double FSTOP_AXIS_MAX = 72.0;
// Vertical marker lines and the red band reach far beyond any axis range; the plot clips them.
constexpr double BEYOND_FACTOR = 1000.0;
constexpr std::string_view SEPARATOR = "   |   ";

QString um_text(double v, int decimals) {
    return to_qstring(fixed_text(v, decimals)) + QStringLiteral(" \u00B5m");
}

QPen chart_pen(std::string_view color, qreal width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(palette_color(color), width, style);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

QChart* make_chart() {
    auto* chart = new QChart;
    chart->setBackgroundBrush(palette_color(C_BG));
    chart->setBackgroundRoundness(0);
    chart->setPlotAreaBackgroundBrush(palette_color(C_PANEL));
    chart->setPlotAreaBackgroundVisible(true);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(6, 6, 6, 6));
    QLegend* legend = chart->legend();
    legend->setAlignment(Qt::AlignBottom);
    legend->setLabelColor(palette_color(C_TEXT));
    QFont font = legend->font();
    font.setPixelSize(12);
    legend->setFont(font);
    return chart;
}

void style_axis(QAbstractAxis* axis, const QString& title) {
    axis->setTitleText(title);
    axis->setTitleBrush(palette_color(C_DIM));
    QFont title_font = axis->titleFont();
    title_font.setPixelSize(12);
    title_font.setBold(false);
    axis->setTitleFont(title_font);
    axis->setLabelsColor(palette_color(C_TEXT));
    QFont label_font = axis->labelsFont();
    label_font.setPixelSize(12);
    axis->setLabelsFont(label_font);
    axis->setGridLineColor(palette_color(C_BORDER));
    axis->setMinorGridLineColor(palette_color(C_BORDER, 110));
    axis->setLinePenColor(palette_color(C_OUTLINE));
}

template <typename Series>
Series* add_series(QChart* chart, const QString& name, const QString& id) {
    auto* series = new Series(chart);
    series->setName(name);
    series->setObjectName(id);
    chart->addSeries(series);
    return series;
}

void attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    series->attachAxis(x);
    series->attachAxis(y);
}

void hide_from_legend(QChart* chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

QScatterSeries* add_marker(QChart* chart, const QString& name, const QString& id,
                           std::string_view fill, QScatterSeries::MarkerShape shape, qreal size) {
    auto* marker = add_series<QScatterSeries>(chart, name, id);
    marker->setMarkerShape(shape);
    marker->setMarkerSize(size);
    marker->setColor(palette_color(fill));
    marker->setBorderColor(QColor(0x11, 0x11, 0x11));
    return marker;
}

QAreaSeries* add_band(QChart* chart, const QString& name, const QString& id, QLineSeries* low,
                      QLineSeries* high, const QColor& fill) {
    auto* band = new QAreaSeries(high, low);
    band->setParent(chart);
    band->setName(name);
    band->setObjectName(id);
    band->setColor(fill);
    band->setBorderColor(Qt::transparent);
    band->setPen(QPen(Qt::transparent));
    chart->addSeries(band);
    return band;
}

QList<QPointF> to_points(const std::vector<CurvePoint>& curve) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(curve.size()));
    for (const CurvePoint& p : curve)
        points.append(QPointF(p.x, p.y));
    return points;
}

void horizontal(QLineSeries* line, double y, double x_min, double x_max) {
    line->replace(QList<QPointF>{{x_min, y}, {x_max, y}});
}

// A vertical marker line through the marker point, or none.
void vertical(QLineSeries* line, const std::optional<CurvePoint>& at, double y_min, double y_max) {
    if (!at) {
        line->clear();
        return;
    }
    line->replace(QList<QPointF>{{at->x, y_min}, {at->x, y_max}});
}

void single_point(QScatterSeries* marker, const std::optional<CurvePoint>& at) {
    if (!at) {
        marker->clear();
        return;
    }
    marker->replace(QList<QPointF>{{at->x, at->y}});
}

// The point (x, y) when both are known.
std::optional<CurvePoint> point_at(const std::optional<CurvePoint>& x_from,
                                   const std::optional<double>& y) {
    std::optional<CurvePoint> point;
    if (x_from && y)
        point = CurvePoint{x_from->x, *y};
    return point;
}

// A log axis range that holds every value with some room; [1, 10] when there is none.
std::pair<double, double> log_range(std::initializer_list<const std::vector<CurvePoint>*> curves,
                                    double room) {
    double lo = 0.0;
    double hi = 0.0;
    for (const auto* curve : curves)
        for (const CurvePoint& p : *curve) {
            if (!(p.y > 0.0) || !std::isfinite(p.y))
                continue;
            lo = lo > 0.0 ? std::min(lo, p.y) : p.y;
            hi = std::max(hi, p.y);
        }
    if (!(lo > 0.0))
        return {1.0, 10.0};
    return {lo / room, hi * room};
}

// Where a numerical aperture sits on the preset axis: the index of its preset, or between the
// neighbouring presets on a logarithmic scale.
double na_axis_position(double na, const std::array<double, NA_PRESETS.size()>& presets) {
    const std::size_t n = presets.size();
    for (std::size_t i = 0; i < n; ++i)
        if (std::abs(na - presets[i]) <= 1e-9)
            return static_cast<double>(i);
    if (na < presets.front())
        return -0.5;
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (na < presets[i + 1]) {
            const double t = std::log(na / presets[i]) / std::log(presets[i + 1] / presets[i]);
            return static_cast<double>(i) + t;
        }
    return static_cast<double>(n) - 0.5;
}

// 1, 2 or 5 times a power of ten, at least `rough`.
double nice_interval(double rough) {
    if (!(rough > 0.0) || !std::isfinite(rough))
        return 1.0;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double step : {1.0, 2.0, 5.0})
        if (step * decade >= rough)
            return step * decade;
    return 10.0 * decade;
}

// Renames a series only when its name changes: every rename lays the legend out again.
void rename(QAbstractSeries* series, const QString& name) {
    if (series->name() != name)
        series->setName(name);
}

QString threshold_name(const char* what, double um, bool chosen) {
    QString name = QString::fromUtf8(what) + QStringLiteral(" ") + um_text(um, 2);
    if (chosen)
        name += QStringLiteral(" (criterion)");
    return name;
}

} // namespace

ApertureChartWindow::ApertureChartWindow(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Aperture Chart"));
    install_close_keys(this);
    resize(1100, 880);

    caption_ = new QLabel(QStringLiteral("Waiting for a calculation in the main window."));
    caption_->setWordWrap(true);
    caption_->setStyleSheet(QStringLiteral("color:%1; font-size:13px; padding:2px 2px 4px 2px;")
                                .arg(to_qstring(C_TEXT)));

    _build_camera_chart();
    _build_objective_chart();
    charts_ = new QStackedWidget;
    charts_->addWidget(camera_.view);
    charts_->addWidget(objective_.view);
    charts_->setMinimumHeight(430);

    table_ = new QTableWidget;
    table_->setObjectName(QStringLiteral("apertureTable"));
    table_->setStyleSheet(tool_table_style());
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(24);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    copy_button_ = new QPushButton(QStringLiteral("Copy as CSV"));
    png_button_ = new QPushButton(QStringLiteral("Save Chart as PNG..."));
    copy_button_->setEnabled(false);
    png_button_->setEnabled(false);
    connect(copy_button_, &QPushButton::clicked, this, [this] { copy_csv(); });
    connect(png_button_, &QPushButton::clicked, this, [this] { save_chart_png(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy_button_);
    buttons->addWidget(png_button_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(caption_);
    layout->addWidget(charts_, 1);
    layout->addWidget(table_);
    layout->addLayout(buttons);
}

void ApertureChartWindow::_build_camera_chart() {
    CameraChart& c = camera_;
    c.chart = make_chart();
    QChart* chart = c.chart;

    c.x = new QLogValueAxis(chart);
    c.x->setBase(2.0);
    c.x->setLabelFormat(QStringLiteral("f/%g"));
    c.x->setRange(FSTOP_AXIS_MIN, FSTOP_AXIS_MAX);
    c.x->setMinorTickCount(2);
    style_axis(c.x, QStringLiteral("Marked f-number (working f-stop), third stops"));
    c.y_airy = new QValueAxis(chart);
    c.y_airy->setLabelFormat(QStringLiteral("%g"));
    c.y_airy->setTickType(QValueAxis::TicksDynamic);
    c.y_airy->setTickAnchor(0.0);
    style_axis(c.y_airy, QStringLiteral("Airy disk at the sensor (\u00B5m)"));
    c.y_dof = new QLogValueAxis(chart);
    c.y_dof->setBase(10.0);
    c.y_dof->setMinorTickCount(8);
    c.y_dof->setLabelFormat(QStringLiteral("%g"));
    style_axis(c.y_dof, QStringLiteral("Depth of field (\u00B5m, log scale)"));
    c.y_dof->setLabelsColor(palette_color(CHART_DOF_COLOR));
    chart->addAxis(c.x, Qt::AlignBottom);
    chart->addAxis(c.y_airy, Qt::AlignLeft);
    chart->addAxis(c.y_dof, Qt::AlignRight);

    c.amber_low = new QLineSeries(chart);
    c.amber_high = new QLineSeries(chart);
    c.red_low = new QLineSeries(chart);
    c.red_high = new QLineSeries(chart);
    c.amber_band = add_band(chart, QStringLiteral("Mild softening (up to 1.5\u00D7 criterion)"),
                            QStringLiteral("amber_band"), c.amber_low, c.amber_high,
                            palette_color(C_AMBER, 70));
    c.red_band = add_band(chart, QStringLiteral("Diffraction-limited"), QStringLiteral("red_band"),
                          c.red_low, c.red_high, palette_color(C_RED, 55));

    c.pixel_line = add_series<QLineSeries>(chart, {}, QStringLiteral("threshold_pixel"));
    c.coc_line = add_series<QLineSeries>(chart, {}, QStringLiteral("threshold_coc"));
    c.twice_coc_line = add_series<QLineSeries>(chart, {}, QStringLiteral("threshold_twice_coc"));

    for (auto& label : c.line_labels) {
        label = new QGraphicsSimpleTextItem(chart);
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        label->setZValue(20);
    }
    connect(chart, &QChart::plotAreaChanged, this, [this] { _place_line_labels(); });

    c.dof = add_series<QLineSeries>(chart, QStringLiteral("Depth of field"), QStringLiteral("dof"));
    c.dof->setPen(chart_pen(CHART_DOF_COLOR, 2.5));
    c.dof->setPointsVisible(true);
    c.airy = add_series<QLineSeries>(chart, QStringLiteral("Airy disk"), QStringLiteral("airy"));
    c.airy->setPen(chart_pen(C_TEXT, 2.5));
    c.airy->setPointsVisible(true);

    c.sweet_line = add_series<QLineSeries>(chart, {}, QStringLiteral("sweet_spot_line"));
    c.sweet_line->setPen(chart_pen(C_GREEN, 1.5, Qt::DashLine));
    c.working_line = add_series<QLineSeries>(chart, {}, QStringLiteral("working_line"));
    c.working_line->setPen(chart_pen(C_AMBER, 1.5, Qt::DashLine));
    c.sweet_spot = add_marker(chart, QStringLiteral("Sweet spot"), QStringLiteral("sweet_spot"),
                              C_GREEN, QScatterSeries::MarkerShapeRotatedRectangle, 15);
    c.working = add_marker(chart, QStringLiteral("Working f-stop"), QStringLiteral("working"),
                           C_AMBER, QScatterSeries::MarkerShapeCircle, 13);
    c.working_dof = add_marker(chart, {}, QStringLiteral("working_dof"), CHART_DOF_COLOR,
                               QScatterSeries::MarkerShapeCircle, 11);

    for (QAbstractSeries* s : chart->series())
        attach(s, c.x,
               s == c.dof || s == c.working_dof ? static_cast<QAbstractAxis*>(c.y_dof)
                                                : static_cast<QAbstractAxis*>(c.y_airy));
    hide_from_legend(chart, c.pixel_line);
    hide_from_legend(chart, c.coc_line);
    hide_from_legend(chart, c.twice_coc_line);
    hide_from_legend(chart, c.sweet_line);
    hide_from_legend(chart, c.working_line);
    hide_from_legend(chart, c.working_dof);

    c.view = new QChartView(chart);
    c.view->setRenderHint(QPainter::Antialiasing);
    c.view->setBackgroundBrush(palette_color(C_BG));
}

void ApertureChartWindow::_build_objective_chart() {
    ObjectiveChart& o = objective_;
    o.chart = make_chart();
    QChart* chart = o.chart;

    o.x = new QCategoryAxis(chart);
    o.x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (std::size_t i = 0; i < NA_PRESETS.size(); ++i)
        o.x->append(to_qstring(NA_PRESETS[i]), static_cast<qreal>(i));
    o.x->setRange(-0.5, static_cast<qreal>(NA_PRESETS.size()) - 0.5);
    o.x->setStartValue(-0.5);
    style_axis(o.x, QStringLiteral("Numerical aperture (NA presets)"));
    o.y = new QLogValueAxis(chart);
    o.y->setBase(10.0);
    o.y->setMinorTickCount(8);
    o.y->setLabelFormat(QStringLiteral("%g"));
    style_axis(o.y, QStringLiteral("\u00B5m at the object (log scale)"));
    chart->addAxis(o.x, Qt::AlignBottom);
    chart->addAxis(o.y, Qt::AlignLeft);

    for (std::size_t i = 0; i < NA_PRESETS.size(); ++i) {
        auto* low = new QLineSeries(chart);
        auto* high = new QLineSeries(chart);
        o.regions.push_back(
            add_band(chart, {}, QStringLiteral("region_%1").arg(i), low, high, Qt::transparent));
    }
    o.dof = add_series<QLineSeries>(chart, QStringLiteral("Depth of field"), QStringLiteral("dof"));
    o.dof->setPen(chart_pen(CHART_DOF_COLOR, 2.5));
    o.dof->setPointsVisible(true);
    o.resolution = add_series<QLineSeries>(chart, QStringLiteral("Lateral resolution"),
                                           QStringLiteral("resolution"));
    o.resolution->setPen(chart_pen(C_TEXT, 2.5));
    o.resolution->setPointsVisible(true);
    o.chosen_line = add_series<QLineSeries>(chart, {}, QStringLiteral("chosen_line"));
    o.chosen_line->setPen(chart_pen(C_AMBER, 1.5, Qt::DashLine));
    o.chosen_dof = add_marker(chart, QStringLiteral("Chosen NA"), QStringLiteral("chosen_dof"),
                              C_AMBER, QScatterSeries::MarkerShapeCircle, 13);
    o.chosen_resolution = add_marker(chart, {}, QStringLiteral("chosen_resolution"), C_AMBER,
                                     QScatterSeries::MarkerShapeCircle, 13);

    for (QAbstractSeries* s : chart->series())
        attach(s, o.x, o.y);
    hide_from_legend(chart, o.chosen_line);
    hide_from_legend(chart, o.chosen_resolution);

    o.view = new QChartView(chart);
    o.view->setRenderHint(QPainter::Antialiasing);
    o.view->setBackgroundBrush(palette_color(C_BG));
}

void ApertureChartWindow::refresh(const OpticsInputs& inputs, const OpticsResult& result) {
    camera_model_ = camera_model(inputs);
    if (camera_model_) {
        objective_data_.reset();
        _show_camera(inputs, result);
        charts_->setCurrentWidget(camera_.view);
    } else {
        camera_data_.reset();
        _show_objective(inputs, result);
        charts_->setCurrentWidget(objective_.view);
    }
    table_data_ = aperture_table(inputs);
    _show_table(camera_model_ ? working_fstop(inputs)
                              : (inputs.NA && *inputs.NA > 0.0 ? inputs.NA : std::nullopt));
    has_content_ = true;
    copy_button_->setEnabled(true);
    png_button_->setEnabled(true);
}

void ApertureChartWindow::_show_camera(const OpticsInputs& inputs, const OpticsResult& result) {
    camera_data_ = camera_chart_data(inputs, result);
    const CameraChartData& d = *camera_data_;
    CameraChart& c = camera_;
    const CriterionThresholds& t = d.thresholds;

    c.airy->replace(to_points(d.airy_um));
    c.dof->replace(to_points(d.dof_um));

    // The Airy axis shows the thresholds with room above the largest, and the working point.
    double y_max = 1.6 * std::max({t.pixel_um, t.coc_um, t.twice_coc_um, 0.0});
    if (d.working)
        y_max = std::max(y_max, 1.15 * d.working->y);
    if (!(y_max > 0.0))
        for (const CurvePoint& p : d.airy_um)
            y_max = std::max(y_max, 1.05 * p.y);
    if (!(y_max > 0.0) || !std::isfinite(y_max))
        y_max = 1.0;
    // Ticks at a round interval; the range itself follows the rig.
    c.y_airy->setTickInterval(nice_interval(y_max / 4.0));
    c.y_airy->setRange(0.0, y_max);
    const double beyond = y_max * BEYOND_FACTOR;

    const struct {
        QLineSeries* line;
        const char* what;
        ThresholdLine kind;
    } lines[] = {{c.pixel_line, "1 pixel", ThresholdLine::Pixel},
                 {c.coc_line, "CoC", ThresholdLine::Coc},
                 {c.twice_coc_line, "2\u00D7 CoC", ThresholdLine::TwiceCoc}};
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        const auto& l = lines[i];
        const bool chosen = l.kind == t.chosen_line;
        horizontal(l.line, threshold_um(t, l.kind), FSTOP_AXIS_MIN, FSTOP_AXIS_MAX);
        rename(l.line, threshold_name(l.what, threshold_um(t, l.kind), chosen));
        l.line->setPen(chosen ? chart_pen(C_AMBER, 2.0) : chart_pen(C_DIM, 1.2, Qt::DashLine));
        if (c.line_labels[i]->text() != l.line->name())
            c.line_labels[i]->setText(l.line->name());
        c.line_labels[i]->setBrush(palette_color(chosen ? C_AMBER : C_TEXT));
    }

    _place_line_labels();

    const bool bands = t.chosen_um > 0.0;
    c.amber_band->setVisible(bands);
    c.red_band->setVisible(bands);
    if (bands) {
        horizontal(c.amber_low, t.chosen_um, FSTOP_AXIS_MIN, FSTOP_AXIS_MAX);
        horizontal(c.amber_high, 1.5 * t.chosen_um, FSTOP_AXIS_MIN, FSTOP_AXIS_MAX);
        horizontal(c.red_low, 1.5 * t.chosen_um, FSTOP_AXIS_MIN, FSTOP_AXIS_MAX);
        horizontal(c.red_high, beyond, FSTOP_AXIS_MIN, FSTOP_AXIS_MAX);
    }

    const auto [dof_lo, dof_hi] = log_range({&d.dof_um}, 1.6);
    c.y_dof->setRange(dof_lo, dof_hi);

    single_point(c.working, d.working);
    vertical(c.working_line, d.working, 0.0, beyond);
    std::optional<double> working_dof_um;
    if (result.data.dof_mm && *result.data.dof_mm > 0.0)
        working_dof_um = *result.data.dof_mm * 1000.0;
    single_point(c.working_dof, point_at(d.working, working_dof_um));
    single_point(c.sweet_spot, d.sweet_spot);
    vertical(c.sweet_line, d.sweet_spot, 0.0, beyond);

    rename(c.working,
           d.working ? QStringLiteral("Working f/") + to_qstring(marked_fnumber_text(d.working->x))
                     : QStringLiteral("No working f-stop"));
    rename(c.sweet_spot, d.sweet_spot ? QStringLiteral("Sweet spot f/") +
                                            to_qstring(fixed_text(d.sweet_spot->x, 1))
                                      : QStringLiteral("No sweet spot"));

    QString caption = QStringLiteral("Camera lens") + to_qstring(SEPARATOR) +
                      QStringLiteral("M = ") + to_qstring(fixed_text(result.data.M_phys, 3)) +
                      QStringLiteral("x") + to_qstring(SEPARATOR) +
                      to_qstring(inputs.diff_criterion.empty() ? std::string("Standard (CoC)")
                                                               : inputs.diff_criterion) +
                      QStringLiteral(": Airy disk up to ") + um_text(t.chosen_um, 2);
    if (d.working && result.data.N_eff)
        caption += to_qstring(SEPARATOR) + QStringLiteral("working f/") +
                   to_qstring(marked_fnumber_text(d.working->x)) +
                   QStringLiteral(" (effective f/") +
                   to_qstring(fixed_text(*result.data.N_eff, 1)) + QStringLiteral(")");
    if (d.sweet_spot) {
        const double sweet = d.sweet_spot->x;
        caption += to_qstring(SEPARATOR) + QStringLiteral("sweet spot f/") +
                   to_qstring(fixed_text(sweet, 1));
        if (sweet < FSTOP_AXIS_MIN || sweet > FSTOP_AXIS_MAX)
            caption += QStringLiteral(" (off the scale)");
    }
    caption_->setText(caption);
}

void ApertureChartWindow::_place_line_labels() {
    const CameraChart& c = camera_;
    const QRectF plot = c.chart->plotArea();
    QLineSeries* const lines[] = {c.pixel_line, c.coc_line, c.twice_coc_line};
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        QGraphicsSimpleTextItem* label = c.line_labels[i];
        if (lines[i]->count() == 0) {
            label->hide();
            continue;
        }
        const QPointF end = c.chart->mapToPosition(lines[i]->at(1), lines[i]);
        const QRectF box = label->boundingRect();
        label->setPos(end.x() - box.width() - 6, end.y() - box.height() - 1);
        label->setVisible(plot.contains(end.x() - 1, end.y()));
    }
}

void ApertureChartWindow::_show_objective(const OpticsInputs& inputs, const OpticsResult& result) {
    objective_data_ = objective_chart_data(inputs, result);
    const ObjectiveChartData& d = *objective_data_;
    ObjectiveChart& o = objective_;
    const auto presets = na_preset_values();

    const auto on_axis = [&](const std::vector<CurvePoint>& curve) {
        QList<QPointF> points;
        for (const CurvePoint& p : curve)
            points.append(QPointF(na_axis_position(p.x, presets), p.y));
        return points;
    };
    o.dof->replace(on_axis(d.dof_um));
    o.resolution->replace(on_axis(d.resolution_um));

    const auto [y_lo, y_hi] = log_range({&d.dof_um, &d.resolution_um}, 1.8);
    o.y->setRange(y_lo, y_hi);

    // One band per preset in the colour of its sampling verdict; the legend names each verdict
    // once.
    std::vector<std::string_view> named;
    for (std::size_t i = 0; i < o.regions.size(); ++i) {
        QAreaSeries* band = o.regions[i];
        const double x0 = static_cast<double>(i) - 0.5;
        const double x1 = static_cast<double>(i) + 0.5;
        band->lowerSeries()->replace(QList<QPointF>{{x0, y_lo}, {x1, y_lo}});
        band->upperSeries()->replace(QList<QPointF>{{x0, y_hi}, {x1, y_hi}});
        const std::optional<Verdict>& verdict =
            i < d.sampling.size() ? d.sampling[i] : std::nullopt;
        band->setColor(verdict ? palette_color(verdict->color, 48) : QColor(Qt::transparent));
        rename(band, verdict ? to_qstring(verdict->text) : QString());
        const bool first =
            verdict && std::find(named.begin(), named.end(), verdict->text) == named.end();
        if (first)
            named.push_back(verdict->text);
        for (QLegendMarker* marker : o.chart->legend()->markers(band))
            marker->setVisible(first);
    }

    std::optional<CurvePoint> chosen;
    if (d.chosen_na)
        chosen = CurvePoint{na_axis_position(*d.chosen_na, presets), 0.0};
    vertical(o.chosen_line, chosen, y_lo, y_hi);
    single_point(o.chosen_dof, point_at(chosen, d.chosen_dof_um));
    single_point(o.chosen_resolution, point_at(chosen, d.chosen_resolution_um));
    rename(o.chosen_dof,
           d.chosen_na ? QStringLiteral("Chosen NA ") + to_qstring(fixed_text(*d.chosen_na, 2))
                       : QStringLiteral("No NA chosen"));

    QString caption = QStringLiteral("Microscope objective") + to_qstring(SEPARATOR) +
                      QStringLiteral("M = ") + to_qstring(fixed_text(result.data.M_phys, 3)) +
                      QStringLiteral("x") + to_qstring(SEPARATOR) + QStringLiteral("pixel ") +
                      um_text(inputs.pixel_um, 2);
    if (d.chosen_na) {
        caption +=
            to_qstring(SEPARATOR) + QStringLiteral("NA ") + to_qstring(fixed_text(*d.chosen_na, 2));
        if (result.data.sampling_verdict)
            caption += QStringLiteral(": ") + to_qstring(result.data.sampling_verdict->text);
        if (result.data.res_sensor_um)
            caption += QStringLiteral(" (") + um_text(*result.data.res_sensor_um, 3) +
                       QStringLiteral(" at the sensor)");
    }
    caption_->setText(caption);
}

void ApertureChartWindow::_show_table(const std::optional<double>& marked_value) {
    const ApertureTable& t = table_data_;
    const int columns = static_cast<int>(t.header.size());
    const int rows = static_cast<int>(t.rows.size());
    if (table_->columnCount() != columns || table_->rowCount() != rows) {
        table_->setColumnCount(columns);
        table_->setRowCount(rows);
        // The verdict column takes the room the numbers leave.
        table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table_->horizontalHeader()->setSectionResizeMode(static_cast<int>(t.verdict_column),
                                                         QHeaderView::Stretch);
    }
    QStringList header;
    for (const std::string& h : t.header)
        header << two_line_header(to_qstring(h));
    bool same_header = true;
    for (int col = 0; col < columns && same_header; ++col) {
        const QTableWidgetItem* h = table_->horizontalHeaderItem(col);
        same_header = h && h->text() == header[col];
    }
    if (!same_header)
        table_->setHorizontalHeaderLabels(header);
    // Every row shows without scrolling.
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                           rows * table_->verticalHeader()->defaultSectionSize() +
                           2 * table_->frameWidth() + 2);

    const QBrush highlight(palette_color(C_AMBER, 45));
    for (int r = 0; r < rows; ++r) {
        const bool marked = marked_value && t.values[static_cast<std::size_t>(r)] == *marked_value;
        for (int col = 0; col < columns; ++col) {
            const TableCell& cell =
                t.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
            QTableWidgetItem* item = table_->item(r, col);
            if (!item) {
                item = new QTableWidgetItem;
                table_->setItem(r, col, item);
            }
            const QString text = to_qstring(cell.text);
            if (item->text() != text)
                item->setText(text);
            item->setTextAlignment(static_cast<std::size_t>(col) == t.verdict_column
                                       ? Qt::AlignLeft | Qt::AlignVCenter
                                       : Qt::AlignRight | Qt::AlignVCenter);
            item->setForeground(cell.color ? QBrush(palette_color(*cell.color))
                                           : QBrush(palette_color(C_TEXT)));
            QFont font = item->font();
            font.setBold(cell.color.has_value() || (marked && col == 0));
            item->setFont(font);
            item->setBackground(marked ? highlight : QBrush());
        }
    }
}

QString ApertureChartWindow::caption_text() const {
    return caption_->text();
}

QString ApertureChartWindow::csv_text() const {
    return to_qstring(table_csv(table_data_));
}

void ApertureChartWindow::copy_csv() const {
    if (!has_content_)
        return;
    QGuiApplication::clipboard()->setText(csv_text());
}

QByteArray ApertureChartWindow::chart_png() const {
    QChartView* view = camera_model_ ? camera_.view : objective_.view;
    const QPixmap picture = view->grab();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

void ApertureChartWindow::save_chart_png() {
    if (!has_content_)
        return;
    save_through_dialog(this,
                        {QStringLiteral("Save Chart as PNG"), QStringLiteral("PNG images (*.png)"),
                         QStringLiteral(".png"), QStringLiteral("Chart saved to:\n")},
                        ask_, [this] { return chart_png(); });
}

} // namespace ostrevo
