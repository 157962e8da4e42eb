#include "files/testing/catalogue_form.h"

#include "files/text_file.h"
#include "form/catalogue.h"
#include "form/qt_text.h"

#include <QComboBox>
#include <QLineEdit>

namespace ostrevo {

namespace {} // namespace

CatalogueForm::CatalogueForm()
    : root_(std::make_unique<QWidget>()) {
    for (const std::string_view key : form_order()) {
        const InputField* field = find_input_field(key);
        QWidget* widget = nullptr;
        if (field->is_selector()) {
            auto* combo = new QComboBox(root_.get());
            for (const std::string_view item : field->items)
                combo->addItem(to_qstring(item));
            widget = combo;
        } else
            widget = new QLineEdit(root_.get());
        inputs.insert(to_qstring(key), widget);
    }
    reset_to_defaults();
}

void CatalogueForm::reset_to_defaults() {
    for (const auto& [key, widget] : inputs) {
        const QString value = to_qstring(find_input_field(key.toStdString())->default_value);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setCurrentIndex(combo->findText(value));
        else if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->setText(value);
    }
}

QStringList CatalogueForm::texts() const {
    QStringList shown;
    for (const auto& [key, widget] : inputs)
        shown.append(field_text(widget));
    return shown;
}

} // namespace ostrevo
