#include "ui/tools/focus_positions_window.h"

#include "engine/palette.h"
#include "files/text_file.h"
#include "form/number_text.h"
#include "form/qt_text.h"
#include "ui/tools/positions_text.h"
#include "ui/tools/tool_look.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ostrevo {

namespace {

// Empty text is no setting; so is text that is not a plain decimal number.
std::optional<double> setting_value(const QLineEdit* edit) {
    const QByteArray text = edit->text().trimmed().toUtf8();
    if (text.isEmpty())
        return std::nullopt;
    return parse_decimal(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

bool setting_is_valid(const QLineEdit* edit) {
    return edit->text().trimmed().isEmpty() || setting_value(edit).has_value();
}

QString label_style(std::string_view color, bool bold) {
    return QStringLiteral("color:%1;%2")
        .arg(to_qstring(color), bold ? QStringLiteral(" font-weight:bold;") : QString());
}

} // namespace

// The rows of a plan as the table shows them: the same cell texts as the CSV file, "—" where
// the CSV field is empty.
class PositionsModel : public QAbstractTableModel {
public:
    explicit PositionsModel(QObject* parent)
        : QAbstractTableModel(parent) {}

    void set_plan(const FocusPlan* plan) {
        beginResetModel();
        plan_ = plan;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !plan_ ? 0 : static_cast<int>(plan_->rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(POSITION_COLUMNS.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!plan_ || !index.isValid())
            return {};
        const FocusPosition& row = plan_->rows[static_cast<std::size_t>(index.row())];
        const auto column = static_cast<std::size_t>(index.column());
        switch (role) {
        case Qt::DisplayRole: {
            const auto text = position_cell_text(row, column);
            return text ? to_qstring(*text) : QStringLiteral("\u2014");
        }
        case Qt::TextAlignmentRole:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (row.frame == 0)
                return QBrush(palette_color(C_DIM));
            if (column >= 5 && row.overlap_next_um && *row.overlap_next_um < 0.0)
                return QBrush(palette_color(C_RED));
            return QBrush(palette_color(C_TEXT));
        case Qt::ToolTipRole:
            if (row.frame == 0)
                return QStringLiteral("Backlash lead-in: the approach move before frame 1");
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= static_cast<int>(POSITION_COLUMNS.size()))
            return {};
        return two_line_header(to_qstring(POSITION_COLUMNS[static_cast<std::size_t>(section)]));
    }

private:
    const FocusPlan* plan_ = nullptr;
};

FocusPositionsWindow::FocusPositionsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Focus Positions"));
    install_close_keys(this);
    resize(1000, 680);

    headline_ = new QLabel(QStringLiteral("Waiting for a calculation in the main window."));
    headline_->setStyleSheet(QStringLiteral("color:%1; font-size:13px;").arg(to_qstring(C_TEXT)));
    headline_->setWordWrap(true);
    rounding_ = new QLabel;
    rounding_->setStyleSheet(label_style(C_DIM, false));
    rounding_->setWordWrap(true);
    warning_ = new QLabel;
    warning_->setStyleSheet(label_style(C_RED, true));
    warning_->setWordWrap(true);

    rail_edit_ = new QLineEdit;
    rail_edit_->setPlaceholderText(QStringLiteral("no rounding"));
    rail_edit_->setToolTip(
        QStringLiteral("Smallest move of the rail. Positions are rounded to multiples of it."));
    lead_in_edit_ = new QLineEdit;
    lead_in_edit_->setPlaceholderText(QStringLiteral("none"));
    lead_in_edit_->setToolTip(QStringLiteral(
        "Extra approach move before frame 1, listed as frame 0 at minus this distance, so the "
        "rail reaches frame 1 moving in the stacking direction and backlash is taken up."));
    for (QLineEdit* edit : {rail_edit_, lead_in_edit_}) {
        edit->setMaximumWidth(140);
        connect(edit, &QLineEdit::textChanged, this, [this] { _replan(); });
    }

    auto* settings = new QGridLayout;
    settings->setHorizontalSpacing(10);
    auto* rail_label = new QLabel(QStringLiteral("Rail resolution (\u00B5m)"));
    auto* lead_label = new QLabel(QStringLiteral("Backlash lead-in (\u00B5m)"));
    rail_label->setBuddy(rail_edit_);
    lead_label->setBuddy(lead_in_edit_);
    settings->addWidget(rail_label, 0, 0);
    settings->addWidget(rail_edit_, 0, 1);
    settings->addWidget(lead_label, 0, 2);
    settings->addWidget(lead_in_edit_, 0, 3);
    settings->setColumnStretch(4, 1);

    model_ = new PositionsModel(this);
    model_->set_plan(&plan_);
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("positionsTable"));
    table_->setModel(model_);
    table_->setStyleSheet(tool_table_style());
    table_->setAlternatingRowColors(true);
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(24);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    export_button_ = new QPushButton(QStringLiteral("Export CSV..."));
    export_button_->setEnabled(false);
    connect(export_button_, &QPushButton::clicked, this, [this] { export_csv(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(export_button_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    layout->addWidget(headline_);
    layout->addLayout(settings);
    layout->addWidget(rounding_);
    layout->addWidget(warning_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    rounding_->hide();
    warning_->hide();
}

FocusPositionsWindow::~FocusPositionsWindow() = default;

void FocusPositionsWindow::refresh(const OpticsInputs& /*inputs*/, const OpticsResult& result) {
    last_ = result.data;
    _replan();
}

FocusSettings FocusPositionsWindow::settings() const {
    FocusSettings s;
    s.rail_resolution_um = setting_value(rail_edit_);
    s.lead_in_um = setting_value(lead_in_edit_);
    return s;
}

void FocusPositionsWindow::_replan() {
    for (QLineEdit* edit : {rail_edit_, lead_in_edit_})
        edit->setStyleSheet(setting_is_valid(edit)
                                ? QString()
                                : QStringLiteral("border-color: %1;").arg(to_qstring(C_RED)));
    if (!last_)
        return;
    model_->set_plan(nullptr);
    plan_ = focus_positions(*last_, settings());
    model_->set_plan(&plan_);

    headline_->setText(to_qstring(plan_headline(plan_)));
    const std::string rounding = rounding_summary(plan_);
    rounding_->setText(to_qstring(rounding));
    rounding_->setVisible(!rounding.empty());
    const std::string warning = plan_warning(plan_);
    warning_->setText(to_qstring(warning));
    warning_->setVisible(!warning.empty());
    export_button_->setEnabled(!plan_.rows.empty());
}

QString FocusPositionsWindow::headline_text() const {
    return headline_->text();
}

QString FocusPositionsWindow::rounding_text() const {
    return rounding_->text();
}

QString FocusPositionsWindow::warning_text() const {
    return warning_->text();
}

QByteArray FocusPositionsWindow::csv_bytes() const {
    return QByteArray::fromStdString(positions_csv(plan_, NATIVE_EOL));
}

void FocusPositionsWindow::export_csv() {
    if (plan_.rows.empty())
        return;
    save_through_dialog(this,
                        {QStringLiteral("Export CSV"), QStringLiteral("CSV files (*.csv)"),
                         QStringLiteral(".csv"), QStringLiteral("Focus positions saved to:\n")},
                        ask_, [this] { return csv_bytes(); });
}

} // namespace ostrevo
