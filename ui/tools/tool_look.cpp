#include "ui/tools/tool_look.h"

#include "engine/palette.h"
#include "form/qt_text.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <cstdlib>

namespace ostrevo {

QColor palette_color(std::string_view hex, int alpha) {
    QColor color(to_qstring(hex));
    color.setAlpha(alpha);
    return color;
}

QString two_line_header(const QString& header) {
    if (header.size() <= 10)
        return header;
    const qsizetype middle = header.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < header.size(); ++i)
        if (header[i] == u' ' && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    if (best < 0)
        return header;
    return header.left(best) + u'\n' + header.mid(best + 1);
}

void install_close_keys(QWidget* window) {
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape)};
    keys += QKeySequence::keyBindings(QKeySequence::Close);
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

QString tool_table_style() {
    return QStringLiteral(
               "QTableView { background: %1; alternate-background-color: %2; color: %3; "
               "gridline-color: %4; border: 1px solid %4; selection-background-color: %5; "
               "selection-color: #111; }"
               "QHeaderView::section { background: %6; color: %7; border: none; "
               "border-right: 1px solid %4; border-bottom: 1px solid %4; padding: 4px 6px; "
               "font-weight: bold; }"
               "QTableCornerButton::section { background: %6; border: none; }")
        .arg(to_qstring(C_INPUT), QStringLiteral("#262626"), to_qstring(C_TEXT),
             to_qstring(C_BORDER), to_qstring(C_AMBER), to_qstring(C_PANEL), to_qstring(C_DIM));
}

} // namespace ostrevo
