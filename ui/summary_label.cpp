// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/summary_label.h"

#include "form/qt_text.h"
#include "model/presentation.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace ostrevo {

QString SummaryLabel::display_text(const QString& text) {
    const qsizetype end = text.indexOf(u'\n');
    QString first = text.left(end < 0 ? text.size() : end);
    const QString separator = to_qstring(SUMMARY_SEPARATOR);
    QStringList parts = first.split(separator);
    for (QString& part : parts)
        part.replace(u' ', QChar(0x00A0));
    return parts.join(separator) + (end < 0 ? QString() : text.mid(end));
}

int SummaryLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int text_width = std::max(1, width - margins.left() - margins.right() - 2 * margin());
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, text_width, 1 << 20),
                                                    Qt::TextWordWrap, display_text(text()));
    return std::max(minimumHeight(),
                    bounds.height() + margins.top() + margins.bottom() + 2 * margin());
}

void SummaryLabel::paintEvent(QPaintEvent* event) {
    // The box (background, border) as the style sheet draws it; the text drawn here.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.drawText(area, static_cast<int>(alignment()) | Qt::TextWordWrap, display_text(text()));
}

} // namespace ostrevo
