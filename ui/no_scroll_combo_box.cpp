#include "ui/no_scroll_combo_box.h"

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

} // namespace ostrevo
