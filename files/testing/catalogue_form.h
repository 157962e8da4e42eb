#pragma once

#include "form/form_fields.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace ostrevo {

// A bare form for tests and fuzzers: one QComboBox or QLineEdit per catalogue field, holding the
// catalogue default, keyed in form order. No window and no handlers.
class CatalogueForm {
public:
    CatalogueForm();

    InputMap inputs;

    // Every widget back to its catalogue default.
    void reset_to_defaults();
    // The shown text of every field, in form order.
    QStringList texts() const;

private:
    std::unique_ptr<QWidget> root_;
};

} // namespace ostrevo
