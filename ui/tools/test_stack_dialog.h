// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/session_budget.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ostrevo {

// "Test Stack...": plans a fine stack a quarter of the depth of field apart over a travel the
// user picks. After stacking every k-th frame of it, the user enters the largest k that shows
// no banding, and "Use Step" hands k x the fine step on as the stack's step.
class TestStackDialog : public QDialog {
    Q_OBJECT

public:
    TestStackDialog(std::optional<double> dof_um, QWidget* parent = nullptr);

    QLineEdit* travel_edit() const { return travel_edit_; }
    QSpinBox* k_box() const { return k_box_; }
    QPushButton* use_button() const { return use_button_; }
    QString plan_text() const;
    const std::optional<TestStack>& stack() const { return stack_; }

signals:
    // k x the fine step, in µm.
    void step_chosen(double step_um);

private:
    void _replan();

    std::optional<double> dof_um_;
    std::optional<TestStack> stack_;
    QLineEdit* travel_edit_ = nullptr;
    QSpinBox* k_box_ = nullptr;
    QLabel* plan_ = nullptr;
    QLabel* step_ = nullptr;
    QPushButton* use_button_ = nullptr;
};

} // namespace ostrevo
