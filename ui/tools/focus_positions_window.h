#pragma once

#include "engine/focus_positions.h"
#include "ui/save_flow.h"

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ostrevo {

class PositionsModel;

// A non-modal window: the rail positions of the current focus-stack plan, one row per frame,
// with the rail resolution and the backlash lead-in as settings of its own (not part of
// profiles, not remembered). It shows what the last call of refresh() gave it and knows nothing
// of the window that calls it.
class FocusPositionsWindow : public QWidget {
    Q_OBJECT

public:
    explicit FocusPositionsWindow(QWidget* parent = nullptr);
    ~FocusPositionsWindow() override;

    // Call after every successful calculation; between calls (and after a failed calculation,
    // when it is not called) the window keeps its content.
    void refresh(const OpticsInputs& inputs, const OpticsResult& result);

    // "Export CSV...": the positions through the save rules of the file commands.
    void export_csv();
    void set_save_path_asker(SavePathAsker ask) { ask_ = std::move(ask); }

    // What the window shows.
    const FocusPlan& plan() const { return plan_; }
    FocusSettings settings() const;
    QLineEdit* rail_resolution_edit() const { return rail_edit_; }
    QLineEdit* lead_in_edit() const { return lead_in_edit_; }
    QTableView* table() const { return table_; }
    QString headline_text() const;
    QString rounding_text() const;
    QString warning_text() const;
    // The CSV file as written: positions_csv with the platform's line endings.
    QByteArray csv_bytes() const;

private:
    void _replan();

    std::optional<OpticsData> last_;
    FocusPlan plan_;
    QLabel* headline_ = nullptr;
    QLabel* rounding_ = nullptr;
    QLabel* warning_ = nullptr;
    QLineEdit* rail_edit_ = nullptr;
    QLineEdit* lead_in_edit_ = nullptr;
    QTableView* table_ = nullptr;
    PositionsModel* model_ = nullptr;
    QPushButton* export_button_ = nullptr;
    SavePathAsker ask_ = file_dialog_asker();
};

} // namespace ostrevo
