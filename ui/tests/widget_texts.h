// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/mainwindow.h"

#include <QComboBox>
#include <QLineEdit>

namespace ostrevo::testing {

// Every field's key and the text its widget shows, in the order of the window's field map.
inline FieldTexts widget_texts(const MainWindow& window) {
    FieldTexts texts;
    for (const auto& [key, widget] : window.inputs) {
        if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            texts.emplace_back(key, combo->currentText());
        else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            texts.emplace_back(key, edit->text());
    }
    return texts;
}

} // namespace ostrevo::testing
