// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/compare_command.h"

#include "app/cli/json_text.h"
#include "app/cli/loaded_rig.h"
#include "app/cli/window_state.h"
#include "files/text_file.h"
#include "model/compare.h"

#include <memory>
#include <vector>

namespace ostrevo {

namespace {

using namespace Qt::Literals::StringLiterals;

const QString STARTUP_ARGUMENT = u"-"_s;
const QString STARTUP_NAME = u"start-up"_s;

QByteArray load_error(const QString& path, const QString& description) {
    QByteArray text = "Load error: " + path.toUtf8() + ": " + description.toUtf8();
    text.append(NATIVE_EOL.data(), static_cast<qsizetype>(NATIVE_EOL.size()));
    return text;
}

nlohmann::ordered_json rigs_json(const std::vector<std::unique_ptr<LoadedRig>>& rigs,
                                 const QStringList& names) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < rigs.size(); ++i)
        list.push_back({{"name", names.at(static_cast<qsizetype>(i)).toStdString()},
                        {"results", results_json(rigs[i]->model)},
                        {"summary", summary_json(rigs[i]->model)}});
    return {{"rigs", std::move(list)}};
}

} // namespace

CliOutcome compare_outcome(const CliRequest& request) {
    std::vector<std::unique_ptr<LoadedRig>> rigs;
    QStringList names;
    for (const QString& path : request.profiles) {
        auto rig = std::make_unique<LoadedRig>();
        if (path == STARTUP_ARGUMENT) {
            rig->settle();
            names.append(STARTUP_NAME);
        } else if (const std::optional<QString> failure = rig->load(read_profile_file(path))) {
            return {EXIT_LOAD_ERROR, {}, load_error(path, *failure)};
        } else {
            names.append(file_name_of(path));
        }
        rigs.push_back(std::move(rig));
    }
    names = unique_names(names);

    if (request.json)
        return {EXIT_SUCCESS_STATUS, json_text(rigs_json(rigs, names)), {}};
    std::vector<ComparedRig> compared;
    for (std::size_t i = 0; i < rigs.size(); ++i)
        compared.push_back(compared_rig(names.at(static_cast<qsizetype>(i)), rigs[i]->model));
    return {EXIT_SUCCESS_STATUS, QByteArray::fromStdString(compare_csv(compared, NATIVE_EOL)), {}};
}

} // namespace ostrevo
