// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared pieces of the main-window suites: a fresh window per test, a guard against modal
// dialogs, field access by key and the reference tables under data/.

#include "ui/mainwindow.h"
#include "ui/no_scroll_combo_box.h"
#include "ui/tests/modal_watchdog.h"
#include "ui/tests/tested_window.h"
#include "ui/tests/widget_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>

namespace ostrevo::testing {

using namespace Qt::Literals::StringLiterals;

// Field settings applied in order: a selector by item text, a text field by its text.
using Settings = QList<QPair<QString, QString>>;

// Formatting must not follow the user's locale; a comma-decimal default locale shows it.
inline void pin_comma_locale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

inline QLineEdit* line_edit(const TestedWindow& window, const QString& key) {
    return qobject_cast<QLineEdit*>(window.inputs.value(key));
}

inline QComboBox* selector(const TestedWindow& window, const QString& key) {
    return qobject_cast<QComboBox*>(window.inputs.value(key));
}

// Returns false when a key names no widget or a selector lacks the item.
inline bool set_fields(TestedWindow& window, const Settings& settings) {
    for (const auto& [key, text] : settings) {
        if (QComboBox* combo = selector(window, key)) {
            const int index = combo->findText(text);
            if (index < 0)
                return false;
            combo->setCurrentIndex(index);
        } else if (QLineEdit* edit = line_edit(window, key)) {
            edit->setText(text);
        } else {
            return false;
        }
    }
    return true;
}

inline QString shown(const TestedWindow& window, const QString& label) {
    const QLabel* value = window.results.value(label);
    return value ? value->text() : u"<no value label>"_s;
}

inline QString style_of(const TestedWindow& window, const QString& label) {
    const QLabel* value = window.results.value(label);
    return value ? value->styleSheet() : u"<no value label>"_s;
}

// The rows of a tab-separated reference table; lines starting with '#' are comments.
inline QList<QStringList> read_table(const QString& name) {
    QList<QStringList> rows;
    QFile file(QStringLiteral(OSTREVO_UI_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        rows << QString::fromUtf8(line).split(u'\t');
    }
    return rows;
}

inline const QString EM_DASH = u"\u2014"_s;
inline const QString PLAIN_STYLE =
    u"font-family: Consolas, 'Courier New', monospace; color:#CCCCCC;"_s;
inline QString bold_style(const QString& color) {
    return u"font-family: Consolas, 'Courier New', monospace; color:"_s + color +
           u"; font-weight:bold;"_s;
}
inline QString summary_style_with(const QString& color) {
    return u"color:"_s + color +
           u"; background:#000000; border:1px solid #333333; border-radius:4px; padding:8px;"_s;
}

// A suite on a fresh window per test, under a comma-decimal locale, that fails any test which
// meets a modal dialog.
class WindowSuite : public QObject {
    Q_OBJECT

protected:
    ModalWatchdog watchdog_;
    std::unique_ptr<TestedWindow> window_;

private slots:
    void initTestCase() { pin_comma_locale(); }
    void init() { window_ = std::make_unique<TestedWindow>(); }
    void cleanup() {
        window_.reset();
        QVERIFY2(watchdog_.seen().isEmpty(), qPrintable(watchdog_.seen().join(u", "_s)));
    }
};

} // namespace ostrevo::testing
