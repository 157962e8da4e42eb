// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/form_fields.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace ostrevo {

// A named snapshot of the form, kept by "Compare Rigs..." between runs.
struct PinnedRig {
    QString name;
    FieldTexts fields;
    friend bool operator==(const PinnedRig&, const PinnedRig&) = default;
};

// "pinned-rigs.json" in the user's application data folder.
QString pinned_rigs_path();

// {"rigs": [{"name": ..., "fields": {key: text, ...}}, ...]}, fields in form order.
QByteArray pinned_rigs_json(const std::vector<PinnedRig>& rigs);

struct PinnedRigsLoad {
    std::vector<PinnedRig> rigs;
    // Why the file could not be read; it has then been renamed to `kept_as`.
    std::optional<QString> problem;
    QString kept_as;
};

// The rigs of the file; none when it does not exist. A file that cannot be read as pinned rigs
// is renamed aside (".corrupt" appended, replacing an older one), so it is reported once and
// the next save starts afresh.
PinnedRigsLoad load_pinned_rigs(const QString& path);

// Writes the rigs atomically, creating the folder; the system's description of a failure.
std::optional<QString> save_pinned_rigs(const QString& path, const std::vector<PinnedRig>& rigs);

} // namespace ostrevo
