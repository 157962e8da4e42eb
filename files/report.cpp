#include "files/report.h"

#include "engine/catalogues.h"
#include "files/text_file.h"
#include "form/qt_text.h"

#include <QString>

namespace ostrevo {

namespace {

// The text a value label shows when there is no value.
constexpr char16_t PLACEHOLDER[] = u"\u2014";

} // namespace

QByteArray report_text(const ResultTexts& results, const InputMap& inputs) {
    const QString eol = to_qstring(NATIVE_EOL);
    QString text;
    const auto line = [&](const QString& content) { text += content + eol; };

    line(QStringLiteral("ru_rerev_odide Ostrevo v") + to_qstring(VERSION));
    line(QStringLiteral("Magnification & Stacking Results"));
    line(QString(48, u'='));
    line({});
    for (const auto& [label, shown] : results)
        if (!shown.isEmpty() && shown != QStringView(PLACEHOLDER))
            line(label + QStringLiteral(": ") + shown);
    line({});
    line(QStringLiteral("Inputs:"));
    for (const auto& [key, widget] : inputs)
        line(QStringLiteral("  ") + key + QStringLiteral(": ") + field_text(widget));
    return text.toUtf8();
}

} // namespace ostrevo
