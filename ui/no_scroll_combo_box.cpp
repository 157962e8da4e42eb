// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/no_scroll_combo_box.h"

#include "engine/palette.h"
#include "form/qt_text.h"
#include "ui/palette_color.h"

#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace ostrevo {

NoScrollComboBox::NoScrollComboBox(QWidget* parent)
    : QComboBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void NoScrollComboBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void NoScrollComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto color = isEnabled() ? C_TEXT : C_DIM;
    QPen pen(palette_color(color));
    pen.setWidthF(1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // A 8 x 4 px chevron centred in the 20 px drop-down strip at the right edge.
    const QPointF centre(width() - 11.0, height() / 2.0);
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-4.0, -2.0));
    chevron.lineTo(centre + QPointF(0.0, 2.0));
    chevron.lineTo(centre + QPointF(4.0, -2.0));
    painter.drawPath(chevron);
}

} // namespace ostrevo
