// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

class QPaintEvent;
class QWheelEvent;

namespace ostrevo {

// The selector of every choice field. It takes focus by tab and click, and a wheel turned over
// it without focus goes on to the scroll area instead of stepping the selection. The theme's
// drop-down rule removes the platform arrow, so the box draws a chevron of its own.
class NoScrollComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit NoScrollComboBox(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ostrevo
