#include "files/testing/catalogue_form.h"

#include "files/text_file.h"
#include "form/catalogue.h"

#include <QComboBox>
#include <QLineEdit>

namespace ostrevo {

namespace {

QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

CatalogueForm::CatalogueForm()
    : root_(std::make_unique<QWidget>()) {
    for (const std::string_view key : form_order()) {
        const FieldSpec* spec = find_field_spec(key);
        QWidget* widget = nullptr;
        if (spec->is_selector()) {
            auto* combo = new QComboBox(root_.get());
            for (const std::string_view item : spec->items)
                combo->addItem(qtext(item));
            widget = combo;
        } else
            widget = new QLineEdit(root_.get());
        inputs.insert(qtext(key), widget);
    }
    reset_to_defaults();
}

void CatalogueForm::reset_to_defaults() {
    for (const auto& [key, widget] : inputs) {
        const QString value = qtext(find_field_spec(key.toStdString())->default_value);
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
