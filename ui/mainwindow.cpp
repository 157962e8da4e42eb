#include "ui/mainwindow.h"

#include "engine/catalogues.h"
#include "engine/palette.h"
#include "form/number_text.h"
#include "form/qt_text.h"
#include "ui/check_indicator_style.h"
#include "ui/no_scroll_combo_box.h"
#include "ui/result_groups.h"
#include "ui/theme.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <vector>

namespace ostrevo {

using namespace Qt::Literals::StringLiterals;

namespace {

// The grid of an input or result group box; the stretched column takes the spare width.
QGridLayout* group_grid(QGroupBox* box, int vertical_spacing, int stretched_column) {
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 12, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(vertical_spacing);
    grid->setColumnStretch(stretched_column, 1);
    return grid;
}

QString fixed(double value, int decimals) {
    return to_qstring(fixed_text(value, decimals));
}

// The text of a value label without a value, and of a form field that is read as empty.
const QString PLACEHOLDER = u"\u2014"_s;

const QString K_LENS_TYPE = u"Lens Type"_s;
const QString K_MAGNIFICATION = u"Object Magnification (i.e. 10:1)"_s;
const QString K_EXTENSION = u"Extension Distance (mm)"_s;
const QString K_CAMERA_MOUNT = u"Camera Mount"_s;
const QString K_MOUNT_REGISTER = u"Mount Register (mm)"_s;
const QString K_STACKING_MODE = u"Stacking Mode"_s;
const QString K_STACKING_DRIVER = u"Stacking Driver"_s;
const QString K_STEP_OVERLAP = u"Step Overlap (%)"_s;
const QString K_STEP_SIZE = u"Step Size (\u00B5m)"_s;
const QString K_FRAME_COUNT = u"Frame Count"_s;

// The label of "Extension Distance (mm)" for camera lenses and for objectives.
const std::array<QString, 2> EXTENSION_LABELS{u"Extension Distance (mm):"_s,
                                              u"Bellows/Ext to Raynox (mm):"_s};

const QString DEFAULT_STACKING_MODE = u"Motorised Rail"_s;
const QString DEFAULT_DRIVER = u"DOF (auto)"_s;

// The fields that "Single Shot" disables, in the order they are refreshed.
const std::array<QString, 5> STACKING_FIELDS{K_STACKING_DRIVER, K_STEP_OVERLAP, K_STEP_SIZE,
                                             K_FRAME_COUNT, u"Object Scale (mm)"_s};

// Editing a stacking value field makes the matching item the driver of the plan.
struct StackValueField {
    QString key;
    QString tag;
    QString driver_item;
};
const std::array<StackValueField, 3> STACK_VALUE_FIELDS{{
    {K_STEP_OVERLAP, u"Overlap"_s, u"DOF (auto)"_s},
    {K_STEP_SIZE, u"Step"_s, u"Step Size"_s},
    {K_FRAME_COUNT, u"Frame"_s, u"Frame Count"_s},
}};

const StackValueField* stack_value_field_for_key(const QString& key) {
    for (const auto& field : STACK_VALUE_FIELDS)
        if (field.key == key)
            return &field;
    return nullptr;
}

const StackValueField* stack_value_field_for_tag(const QString& tag) {
    for (const auto& field : STACK_VALUE_FIELDS)
        if (field.tag == tag)
            return &field;
    return nullptr;
}

QString mnemonic_free(std::string_view title) {
    return to_qstring(title).replace(u"&"_s, u"&&"_s);
}

// Fallbacks replace an absent reading and zero, never a negative number.
double or_fallback(std::optional<double> value, double fallback) {
    return (!value || *value == 0.0) ? fallback : *value;
}

std::string to_std(const QString& text) {
    return text.toStdString();
}

// Replaces a widget's whole style. Setting a style re-polishes the widget, the dearest part of a
// calculation cycle, so an unchanged style text is not set again: the outcome is the same.
void restyle(QWidget* widget, const QString& style) {
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

} // namespace

MainWindow::MainWindow() {
    _positioned_once = false;
    _auto_calc = true;
    _syncing = false;

    _calc_timer = new QTimer(this);
    _calc_timer->setSingleShot(true);
    _calc_timer->setInterval(180);
    connect(_calc_timer, &QTimer::timeout, this, &MainWindow::calculate);

    setWindowTitle(u"ru_rerev_odide - Ostrevo  v"_s + to_qstring(VERSION));
    _build_ui();
    _on_lens_type_change();

    const int h = minimumSizeHint().height();
    setMinimumSize(WIN_W, h);
    resize(WIN_W, std::max(h + 60, BASE_H));
}

const InputField* MainWindow::_field_spec(const QString& key) {
    return find_input_field(to_std(key));
}

// ---- building -------------------------------------------------------------------------------

void MainWindow::_build_ui() {
    _build_menu();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(8);

    auto* header = new QFrame(central);
    header->setFixedHeight(44);
    header->setStyleSheet(HEADER_FRAME_STYLE);
    auto* header_row = new QHBoxLayout(header);
    header_row->setContentsMargins(12, 4, 12, 4);
    auto* title = new QLabel(u"Ostrevo"_s, header);
    title->setStyleSheet(HEADER_TITLE_STYLE);
    auto* subtitle = new QLabel(
        u"magnification \u00B7 FoV \u00B7 DOF \u00B7 diffraction \u00B7 focus stacking"_s, header);
    subtitle->setStyleSheet(SUBTITLE_STYLE);
    auto* badge = new QLabel(u"v"_s + to_qstring(VERSION), header);
    badge->setStyleSheet(VERSION_BADGE_STYLE);
    header_row->addWidget(title);
    header_row->addSpacing(10);
    header_row->addWidget(subtitle);
    header_row->addStretch();
    header_row->addWidget(badge);
    layout->addWidget(header);

    auto* scroll = new QScrollArea(central);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(10);
    QWidget* input_column = _build_input_column();
    QWidget* result_column = _build_result_column();
    columns->addWidget(input_column, 5);
    columns->addWidget(result_column, 4);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);

    setCentralWidget(central);
}

void MainWindow::_build_menu() {
    QMenu* file = menuBar()->addMenu(u"&File"_s);
    connect(file->addAction(u"Load Profile..."_s), &QAction::triggered, this,
            &MainWindow::load_profile);
    connect(file->addAction(u"Save Profile..."_s), &QAction::triggered, this,
            &MainWindow::save_profile);
    file->addSeparator();
    connect(file->addAction(u"Save Results..."_s), &QAction::triggered, this,
            &MainWindow::save_results);
    file->addSeparator();
    connect(file->addAction(u"Exit"_s), &QAction::triggered, this, &QWidget::close);

    QMenu* tools = menuBar()->addMenu(u"&Tools"_s);
    connect(tools->addAction(u"Aperture Chart..."_s), &QAction::triggered, this,
            &MainWindow::_open_aperture_chart);
    connect(tools->addAction(u"Focus Positions..."_s), &QAction::triggered, this,
            &MainWindow::_open_focus_positions);

    QMenu* help = menuBar()->addMenu(u"&Help"_s);
    connect(help->addAction(u"User Manual"_s), &QAction::triggered, this,
            &MainWindow::_open_manual);
    help->addSeparator();
    connect(help->addAction(u"About"_s), &QAction::triggered, this, &MainWindow::_about);
}

QWidget* MainWindow::_build_input_column() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    QWidget* previous_in_tab_order = nullptr;
    std::vector<QGridLayout*> grids;
    for (const InputGroup& group : INPUT_GROUPS) {
        auto* box = new QGroupBox(mnemonic_free(group.title), column);
        // The widget column takes the spare width.
        QGridLayout* grid = group_grid(box, 5, 1);

        int row = 0;
        for (std::string_view key_text : group.keys) {
            const QString key = to_qstring(key_text);
            const InputField* field = _field_spec(key);
            if (!field)
                continue;
            const QString label_text = to_qstring(field->label);
            const QString tip = to_qstring(tooltip_for(key_text));

            auto* label = new QLabel(label_text + u':', box);
            label->setMinimumHeight(22);
            grid->addWidget(label, row, 0, Qt::AlignLeft);
            input_labels.insert(key, label);
            if (!tip.isEmpty())
                label->setToolTip(tip);

            QWidget* widget = nullptr;
            if (field->is_selector()) {
                auto* combo = new NoScrollComboBox(box);
                for (std::string_view item : field->items)
                    combo->addItem(to_qstring(item));
                const int index = combo->findText(to_qstring(field->default_value));
                if (index >= 0)
                    combo->setCurrentIndex(index);
                combo->setMinimumHeight(26);
                _connect_selector(key, combo);
                widget = combo;
            } else {
                auto* edit = new QLineEdit(to_qstring(field->default_value), box);
                edit->setMinimumHeight(26);
                _connect_text_field(key, edit);
                widget = edit;
            }
            widget->setObjectName(key);
            widget->setAccessibleName(label_text);
            label->setBuddy(widget);
            inputs.insert(key, widget);
            if (!tip.isEmpty())
                widget->setToolTip(tip);
            grid->addWidget(widget, row, 1);
            ++row;

            if (previous_in_tab_order)
                setTabOrder(previous_in_tab_order, widget);
            previous_in_tab_order = widget;
        }
        layout->addWidget(box);
        grids.push_back(grid);
    }
    _align_label_columns(grids);

    auto* buttons = new QHBoxLayout();
    auto* load = new QPushButton(u"Load Profile"_s, column);
    connect(load, &QPushButton::clicked, this, &MainWindow::load_profile);
    auto* save = new QPushButton(u"Save Profile"_s, column);
    connect(save, &QPushButton::clicked, this, &MainWindow::save_profile);
    _auto_chk = new QCheckBox(u"Auto-calculate"_s, column);
    auto* indicator_style = new CheckIndicatorStyle();
    indicator_style->setParent(_auto_chk);
    _auto_chk->setStyle(indicator_style);
    _auto_chk->setChecked(true);
    _auto_chk->setToolTip(u"Recalculate live as you change any value. Turn off to calculate "
                          u"only when you click Calculate."_s);
    connect(_auto_chk, &QCheckBox::toggled, this, &MainWindow::_on_auto_toggled);
    auto* calc = new QPushButton(u"Calculate"_s, column);
    calc->setObjectName(u"accent"_s);
    calc->setMinimumHeight(34);
    connect(calc, &QPushButton::clicked, this, &MainWindow::calculate);
    buttons->addWidget(load);
    buttons->addWidget(save);
    buttons->addWidget(_auto_chk);
    buttons->addStretch();
    buttons->addWidget(calc);
    for (QWidget* next : {static_cast<QWidget*>(load), static_cast<QWidget*>(save),
                          static_cast<QWidget*>(_auto_chk), static_cast<QWidget*>(calc)}) {
        if (previous_in_tab_order)
            setTabOrder(previous_in_tab_order, next);
        previous_in_tab_order = next;
    }

    layout->addLayout(buttons);
    layout->addStretch();
    return column;
}

// Each group has a grid of its own; one label-column width for all of them lines the fields up
// across the groups. The extension label's two lens-type texts are measured as well.
void MainWindow::_align_label_columns(const std::vector<QGridLayout*>& grids) {
    int width = 0;
    for (const auto& [key, label] : input_labels) {
        label->ensurePolished();
        width = std::max(width, label->sizeHint().width());
        if (key == K_EXTENSION)
            for (const QString& text : EXTENSION_LABELS)
                width = std::max(width, label->fontMetrics().horizontalAdvance(text) +
                                            label->sizeHint().width() -
                                            label->fontMetrics().horizontalAdvance(label->text()));
    }
    for (QGridLayout* grid : grids)
        grid->setColumnMinimumWidth(0, width);
}

// Connections are made after the widget holds its default, so building the form runs no handler.
void MainWindow::_connect_selector(const QString& key, QComboBox* combo) {
    const auto changed = &QComboBox::currentIndexChanged;
    if (key == K_LENS_TYPE)
        connect(combo, changed, this, [this] { _on_lens_type_change(); });
    else if (key == K_CAMERA_MOUNT)
        connect(combo, changed, this, [this] { _on_mount_change(); });
    else if (key == u"Raynox Lens"_s || key == u"Raynox Use Mode"_s)
        connect(combo, changed, this, [this] {
            _on_optics_change();
            _schedule_calc();
        });
    else if (key == u"Diffraction Criterion"_s)
        connect(combo, changed, this, [this] { calculate(); });
    else if (key == K_STACKING_MODE || key == K_STACKING_DRIVER)
        connect(combo, changed, this, [this] { _on_stacking_change(); });
    else // "Numerical Aperture (NA)"
        connect(combo, changed, this, [this] { _schedule_calc(); });
}

void MainWindow::_connect_text_field(const QString& key, QLineEdit* edit) {
    if (const StackValueField* field = stack_value_field_for_key(key)) {
        const QString tag = field->tag;
        connect(edit, &QLineEdit::textChanged, this, [this, tag] { _on_stack_field_edited(tag); });
    } else {
        connect(edit, &QLineEdit::textChanged, this, [this] { _schedule_calc(); });
    }
}

QWidget* MainWindow::_build_result_column() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    for (const ResultGroup& group : RESULT_GROUPS) {
        auto* box = new QGroupBox(mnemonic_free(group.title), column);
        // Here the label column takes the spare width.
        QGridLayout* grid = group_grid(box, 4, 0);

        int row = 0;
        for (std::string_view label_text : group.labels) {
            const QString label = to_qstring(label_text);
            auto* row_label = new QLabel(label + u':', box);
            row_label->setStyleSheet(RESULT_ROW_LABEL_STYLE);
            grid->addWidget(row_label, row, 0, Qt::AlignLeft);

            auto* value = new QLabel(PLACEHOLDER, box);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setStyleSheet(RESULT_VALUE_BASE_STYLE);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            value->setObjectName(label);
            value->setAccessibleName(label);
            grid->addWidget(value, row, 1);
            results.insert(label, value);
            ++row;
        }
        layout->addWidget(box);
    }

    summary = new QLabel(u"Press Calculate to evaluate the rig."_s, column);
    summary->setWordWrap(true);
    summary->setStyleSheet(summary_style(C_DIM));
    summary->setMinimumHeight(48);
    layout->addWidget(summary);
    layout->addStretch();
    return column;
}

// ---- reading the form -----------------------------------------------------------------------

QString MainWindow::_get(const QString& key, const QString& fallback) const {
    QWidget* widget = inputs.value(key);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString text = edit->text().trimmed();
        return text.isEmpty() ? fallback : text;
    }
    return fallback;
}

std::optional<double> MainWindow::_f(const QString& key) const {
    const QString text = _get(key);
    if (text.isEmpty() || text == PLACEHOLDER)
        return std::nullopt;
    return parse_decimal(to_std(text));
}

std::optional<std::int64_t> MainWindow::_i(const QString& key) const {
    const std::optional<double> value = _f(key);
    if (!value)
        return std::nullopt;
    return truncate_to_int64(*value);
}

OpticsInputs MainWindow::_collect_inputs() const {
    const bool camera = _get(K_LENS_TYPE).startsWith(u"Camera"_s);
    OpticsInputs inp{std::string(camera ? CAMERA : OBJECTIVE)};
    inp.M_spec = or_fallback(_f(K_MAGNIFICATION), camera ? 1.0 : 10.0);
    inp.focal_mm = _f(u"Focal Length (mm)"_s);
    inp.ext_mm = or_fallback(_f(K_EXTENSION), 0.0);
    inp.fstop = _f(u"F-stop"_s);
    inp.pupil_mag = or_fallback(_f(u"Pupil Magnification"_s), 1.0);
    inp.NA = _f(u"Numerical Aperture (NA)"_s);
    inp.tube_f = _f(u"Tube Lens Focal Length (mm)"_s);
    inp.ri = or_fallback(_f(u"Refractive Index (n)"_s), 1.0);
    inp.raynox = to_std(_get(u"Raynox Lens"_s, u"None"_s));
    inp.raynox_role = to_std(_get(u"Raynox Use Mode"_s, u"Auto"_s));
    inp.mount = to_std(_get(K_CAMERA_MOUNT, u"Nikon F"_s));
    inp.mount_register = _f(K_MOUNT_REGISTER);
    inp.sensor_w = or_fallback(_f(u"Sensor Width (mm)"_s), 23.5);
    inp.sensor_h = or_fallback(_f(u"Sensor Height (mm)"_s), 15.7);
    inp.crop = or_fallback(_f(u"Crop Factor"_s), 1.5);
    inp.pixel_um = or_fallback(_f(u"Pixel Size (\u00B5m)"_s), 4.22);
    inp.coc_factor = or_fallback(_f(u"CoC Factor (\u00D7 pixel) (optional)"_s), 2.0);
    inp.wavelength_nm = or_fallback(_f(u"Wavelength (nm)"_s), 550.0);
    inp.res_w = _i(u"Resolution Width (px)"_s);
    inp.res_h = _i(u"Resolution Height (px)"_s);
    inp.working_distance = _f(u"Working Distance (mm)"_s);
    inp.overlap_pct = or_fallback(_f(K_STEP_OVERLAP), 30.0);
    inp.rail_fstop = _f(u"Rail F-stop"_s);
    inp.object_scale_mm = _f(u"Object Scale (mm)"_s);
    inp.diff_criterion = to_std(_get(u"Diffraction Criterion"_s, u"Standard (CoC)"_s));
    inp.stack_mode = to_std(_get(K_STACKING_MODE, DEFAULT_STACKING_MODE));
    inp.stack_driver = to_std(_get(K_STACKING_DRIVER, DEFAULT_DRIVER));
    inp.step_um_in = _f(K_STEP_SIZE);
    inp.frames_in = _i(K_FRAME_COUNT);
    return inp;
}

// ---- the calculation cycle ------------------------------------------------------------------

void MainWindow::calculate() {
    bool complete = false;
    try {
        OpticsInputs in = _collect_inputs();
        OpticsResult result = compute_optics(in);
        _show_results(result.data);
        _show_summary(result);
        _sync_stack_inputs(result.data);
        _last_good = GoodCycle{std::move(in), std::move(result)};
        complete = true;
    } catch (...) {
        // Any failure while reading, computing, writing or writing back ends the cycle here.
        summary->setText(u"Enter valid numbers to calculate."_s);
        restyle(summary, summary_style(C_DIM));
    }
    if (complete) {
        try {
            emit result_ready(_last_good->inputs, _last_good->result);
        } catch (...) {
            // A window that follows the results keeps its last content; the cycle stays complete.
        }
    }
    emit calculated();
}

void MainWindow::_show_results(const OpticsData& r) {
    const auto f_number = [](std::optional<double> v) -> std::optional<QString> {
        if (!v)
            return std::nullopt;
        return u"f/"_s + fixed(*v, 1);
    };
    const auto integer = [](std::optional<std::int64_t> v) -> std::optional<QString> {
        if (!v)
            return std::nullopt;
        return QString::number(*v);
    };
    const auto verdict_text = [](const std::optional<Verdict>& v) -> std::optional<QString> {
        if (!v)
            return std::nullopt;
        return to_qstring(v->text);
    };
    const auto verdict_color = [](const std::optional<Verdict>& v) {
        return v ? std::optional<std::string_view>(v->color) : std::nullopt;
    };

    _set(u"Physical Magnification"_s, _fmt(r.M_phys, 4));
    _set(u"Equivalent Mag (\u00D7 crop)"_s, _fmt(r.M_equiv, 4));
    _set(u"Extension-based Mag (camera)"_s, _fmt(r.m_ext, 4));
    _set(u"Tube/Projection Focal Used (mm)"_s, _fmt(r.tube_used, 2));
    _set(u"Raynox Req. Mount Ext (mm)"_s, _fmt(r.raynox_req_ext, 2));
    std::optional<QString> delta;
    if (r.raynox_delta) {
        // The sign follows the number's sign bit, so -0.001 shows "-0.00" and 0.0 "+0.00".
        delta = fixed(*r.raynox_delta, 2);
        if (!delta->startsWith(u'-'))
            delta->prepend(u'+');
    }
    _set(u"Raynox Ext Delta (mm)"_s, delta);

    _set(u"Field of View W (mm)"_s, _fmt(r.fov_w_mm, 4));
    _set(u"Field of View H (mm)"_s, _fmt(r.fov_h_mm, 4));
    _set(u"Field of View W (\u00B5m)"_s, _fmt(r.fov_w_um, 1));
    _set(u"Field of View H (\u00B5m)"_s, _fmt(r.fov_h_um, 1));
    _set(u"Sensor Diagonal (mm)"_s, _fmt(r.diag_mm, 3));
    _set(u"Object Pixel Size (\u00B5m)"_s, _fmt(r.obj_px_um, 4));
    std::optional<QString> coverage;
    if (r.res_w && r.res_h && *r.res_w != 0 && *r.res_h != 0)
        coverage = QString::number(*r.res_w) + u" x "_s + QString::number(*r.res_h);
    _set(u"Pixel Coverage (px)"_s, coverage);

    std::optional<double> dof_um;
    if (r.dof_mm)
        dof_um = *r.dof_mm * 1000.0;
    _set(u"Depth of Field (mm)"_s, _fmt(r.dof_mm, 6));
    _set(u"Depth of Field (\u00B5m)"_s, _fmt(dof_um, 3));
    _set(u"Focus Step Size (mm)"_s, _fmt(r.step_mm, 6));
    _set(u"Focus Step Size (\u00B5m)"_s, _fmt(r.step_um, 2));
    _set(u"Frames / Focus Steps"_s, integer(r.frames));
    std::optional<std::string_view> overlap_color;
    if (r.eff_overlap_pct && *r.eff_overlap_pct < 0.0)
        overlap_color = C_RED;
    _set(u"Effective Overlap (%)"_s,
         r.eff_overlap_pct ? std::optional<QString>(fixed(*r.eff_overlap_pct, 1)) : std::nullopt,
         overlap_color);
    _set(u"Total Focus Travel (mm)"_s, _fmt(r.object_scale_mm, 3));

    _set(u"Effective f-number"_s, f_number(r.N_eff));
    _set(u"Light Loss (stops)"_s, _fmt(r.light_loss, 2));
    _set(u"Airy Disk \u00D8 (\u00B5m)"_s, _fmt(r.airy_um, 3));
    _set(u"Diffraction"_s, verdict_text(r.diffraction_verdict),
         verdict_color(r.diffraction_verdict));
    _set(u"Diffraction Sweet Spot (f/)"_s, f_number(r.diff_sweet_fstop));
    _set(u"Objective Resolution (\u00B5m)"_s, _fmt(r.res_spec_um, 3));
    _set(u"Resolution at Sensor (\u00B5m)"_s, _fmt(r.res_sensor_um, 3));
    _set(u"Sampling"_s, verdict_text(r.sampling_verdict), verdict_color(r.sampling_verdict));
}

void MainWindow::_show_summary(const OpticsResult& result) {
    const OpticsData& r = result.data;
    QStringList parts{u"M = "_s + fixed(r.M_phys, 3) + u'x'};
    if (r.dof_mm)
        parts << u"DOF = "_s + fixed(*r.dof_mm * 1000.0, 2) + u" um"_s;
    if (r.stack_mode.starts_with("Single")) {
        parts << u"single shot"_s;
    } else {
        if (r.step_um)
            parts << u"step = "_s + fixed(*r.step_um, 2) + u" um"_s;
        if (r.frames)
            parts << QString::number(*r.frames) + u" frames"_s;
        if (r.eff_overlap_pct)
            parts << u"overlap "_s + fixed(*r.eff_overlap_pct, 0) + u'%';
    }
    QString text = parts.join(u"   |   "_s);

    std::string_view color = C_DIM;
    const std::optional<Verdict>& verdict =
        r.diffraction_verdict ? r.diffraction_verdict : r.sampling_verdict;
    if (verdict) {
        text += u'\n' + to_qstring(verdict->text);
        color = verdict->color;
    }
    // A note turns a quiet or good summary into a caution; it never softens a warning.
    for (const std::string& note : result.notes) {
        text += u"\nNote: "_s + to_qstring(note);
        if (color == C_DIM || color == C_GREEN)
            color = C_AMBER;
    }
    summary->setText(text);
    restyle(summary, summary_style(color));
}

void MainWindow::_set(const QString& label, const std::optional<QString>& value,
                      std::optional<std::string_view> color) {
    QLabel* target = results.value(label);
    if (!target)
        return;
    target->setText(value ? *value : PLACEHOLDER);
    restyle(target, result_value_style(value ? color : std::nullopt));
}

std::optional<QString> MainWindow::_fmt(std::optional<double> x, int nd) {
    if (!x)
        return std::nullopt;
    return fixed(*x, nd);
}

std::optional<QString> MainWindow::_fmt(const QString& x, int nd) {
    if (const std::optional<double> number = parse_decimal(to_std(x.trimmed())))
        return fixed(*number, nd);
    return x;
}

ResultTexts MainWindow::result_texts() const {
    ResultTexts texts;
    texts.reserve(results.size());
    for (const auto& [label, value] : results)
        texts.emplace_back(label, value->text());
    return texts;
}

// ---- live recalculation and field coupling --------------------------------------------------

void MainWindow::_schedule_calc() {
    if (_syncing || !_auto_calc)
        return;
    _calc_timer->start();
}

void MainWindow::_on_auto_toggled(bool on) {
    _auto_calc = on;
    if (on)
        calculate();
}

void MainWindow::_on_lens_type_change() {
    const bool camera = _get(K_LENS_TYPE).startsWith(u"Camera"_s);
    const std::string_view lens_type = camera ? CAMERA : OBJECTIVE;

    if (auto* magnification = qobject_cast<QLineEdit*>(inputs.value(K_MAGNIFICATION))) {
        const QString text = magnification->text().trimmed();
        if (text.isEmpty() || text == u"1"_s || text == u"10"_s)
            magnification->setText(camera ? u"1"_s : u"10"_s);
    }

    for (const auto& [key, widget] : inputs) {
        const InputField* field = _field_spec(key);
        if (!field)
            continue;
        const bool enabled =
            field->modes.empty() ||
            std::find(field->modes.begin(), field->modes.end(), lens_type) != field->modes.end();
        widget->setEnabled(enabled);
        if (QLabel* label = input_labels.value(key))
            label->setEnabled(enabled);
    }

    if (QLabel* label = input_labels.value(K_EXTENSION)) {
        const QString& text = EXTENSION_LABELS[camera ? 0 : 1];
        label->setText(text);
        if (QWidget* widget = inputs.value(K_EXTENSION))
            widget->setAccessibleName(text.chopped(1));
    }

    if (!camera)
        _on_mount_change();
    _refresh_stacking_enabled();
    calculate();
}

void MainWindow::_on_mount_change() {
    const std::optional<double> register_mm = mount_register(to_std(_get(K_CAMERA_MOUNT)));
    if (auto* field = qobject_cast<QLineEdit*>(inputs.value(K_MOUNT_REGISTER))) {
        if (register_mm) {
            field->setText(to_qstring(shortest_text(*register_mm)));
            field->setEnabled(false);
        } else {
            field->setEnabled(true);
        }
    }
    _on_optics_change();
}

// A change of the Raynox lens or of its role needs nothing beyond the scheduled recalculation.
void MainWindow::_on_optics_change() {}

void MainWindow::_refresh_stacking_enabled() {
    const bool single = _get(K_STACKING_MODE, DEFAULT_STACKING_MODE).startsWith(u"Single"_s);
    for (const QString& key : STACKING_FIELDS) {
        if (QWidget* widget = inputs.value(key))
            widget->setEnabled(!single);
        if (QLabel* label = input_labels.value(key))
            label->setEnabled(!single);
    }
}

void MainWindow::_on_stacking_change() {
    _refresh_stacking_enabled();
    calculate();
}

void MainWindow::_on_stack_field_edited(const QString& tag) {
    if (_syncing || _get(K_STACKING_MODE, DEFAULT_STACKING_MODE).startsWith(u"Single"_s)) {
        _schedule_calc();
        return;
    }
    const StackValueField* field = stack_value_field_for_tag(tag);
    auto* driver = qobject_cast<QComboBox*>(inputs.value(K_STACKING_DRIVER));
    if (field && driver && driver->currentText() != field->driver_item) {
        // Blocked, so the selection does not count as a change of stacking mode or driver.
        const int index = driver->findText(field->driver_item);
        const QSignalBlocker blocker(driver);
        if (index >= 0)
            driver->setCurrentIndex(index);
    }
    _schedule_calc();
}

void MainWindow::_sync_stack_inputs(const OpticsData& r) {
    const QString driver = _get(K_STACKING_DRIVER, DEFAULT_DRIVER);
    _syncing = true;
    const auto clear_syncing = qScopeGuard([this] { _syncing = false; });

    // A field the user is typing into is never overwritten.
    auto* step = qobject_cast<QLineEdit*>(inputs.value(K_STEP_SIZE));
    if (step && !driver.startsWith(u"Step"_s) && !step->hasFocus())
        step->setText(r.step_um ? fixed(*r.step_um, 2) : QString());
    auto* frames = qobject_cast<QLineEdit*>(inputs.value(K_FRAME_COUNT));
    if (frames && !driver.startsWith(u"Frame"_s) && !frames->hasFocus())
        frames->setText(r.frames ? QString::number(*r.frames) : QString());
}

} // namespace ostrevo
